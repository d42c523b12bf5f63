/*
 * Shared look helpers and Ks_Dialog, the common dialog frame. With Build::Now the constructor
 * builds only the frame. With On_First_Use, setVisible calls Ensure_Built, which builds the frame,
 * then the subclass's Build_Contents, then applies texts with Set_Lang. resizeEvent keeps OK and
 * Cancel right-aligned through Layout_Buttons once the bottom panel exists.
 */
#include "widgets/ui/ks_dialog.h"

#include <QScreen>
#include <algorithm>

#include <QResizeEvent>
#include <QVBoxLayout>

#include "session/app_state.h"
#include "texts/manual.h"
#include "widgets/ui/help.h"

namespace ks {

void Centre_On_Screen(QWidget* w) {
    QScreen* scr = w->screen();
    if (!scr) return;
    const QRect avail = scr->availableGeometry();
    // The frame (title bar, borders) counts against the area too.
    const QSize frame = w->frameGeometry().size() - w->size();
    // Take a 900x700 window, an available area of 1280x680 and a frame of 16x39: fit is 900x641,
    // so only the height shrinks.
    const QSize fit = w->size().boundedTo(avail.size() - frame);
    if (fit != w->size()) {
        // The minimum is lowered too, because resize cannot go below the minimum size.
        w->setMinimumSize(w->minimumSize().boundedTo(fit));
        w->resize(fit);
    }
    QRect g = w->frameGeometry();
    g.moveCenter(avail.center());
    // Clamping keeps the frame's left and top edges inside the area even when the frame is wider
    // or taller than it.
    g.moveLeft(std::max(g.left(), avail.left()));
    g.moveTop(std::max(g.top(), avail.top()));
    w->move(g.topLeft());
}

QColor Window_Background() { return QColor(248, 247, 237); }

void Apply_Look(QWidget* w) {
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    w->setFont(f);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Window_Background());
    w->setPalette(pal);
    // Without autoFillBackground the palette's Window colour would not be painted.
    w->setAutoFillBackground(true);
}

void Set_Text_Colour(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

QColor Label_Grey() { return QColor(128, 128, 128); }

void Set_Bold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

QString Tx(const App_State& st, int i) { return QString::fromStdString(st.Text(i)); }

Ks_Dialog::Ks_Dialog(App_State& st, Messages& msg, QWidget* parent, Build when)
    : QDialog(parent), st_(st), msg_(msg) {
    if (when == Build::Now) {
        Build_Frame();
        built_ = true;
    }
}

void Ks_Dialog::Ensure_Built() {
    // A call made while building is already under way returns at once, so nothing is built twice;
    // once built_ is set, later calls do nothing.
    if (built_ || building_) return;
    building_ = true;
    Build_Frame();
    Build_Contents();
    built_ = true;
    building_ = false;
    // Texts are applied only after both flags are settled, so Set_Lang sees a complete dialog.
    Set_Lang();
}

void Ks_Dialog::setVisible(bool visible) {
    // Before the base class shows the children, so that they are shown and
    // laid out with the dialog.
    if (visible) Ensure_Built();
    QDialog::setVisible(visible);
}

void Ks_Dialog::Help() { Show_Help(st_, msg_, Manual_Place(), Help_Column()); }

const Help_Place* Ks_Dialog::Manual_Place() const { return Find_Help_Place(objectName().toStdString()); }

void Ks_Dialog::Build_Frame() {
    Apply_Look(this);
    // Help is called through this, so a subclass's Manual_Place and Help_Column apply.
    Add_Help_Key(this, [this] { Help(); });
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    header_ = new QFrame(this);
    header_->setObjectName(QStringLiteral("P_Header"));
    header_->setFixedHeight(69);
    header_->setAutoFillBackground(true);
    QPalette hp = header_->palette();
    hp.setColor(QPalette::Window, Qt::white);
    header_->setPalette(hp);
    L_SW_Code = new QLabel(QString::fromLatin1(App_State::SW_Code), header_);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont cf = font();
    cf.setPixelSize(32);
    L_SW_Code->setFont(cf);
    Set_Text_Colour(L_SW_Code, Label_Grey());
    L_SW_Code->move(16, 4);
    L_SW_Code->adjustSize();
    L_SW_Desc = new QLabel(header_);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    Set_Text_Colour(L_SW_Desc, Label_Grey());
    L_SW_Desc->setGeometry(16, 44, 600, 17);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("P_Body"));

    bottom_ = new QFrame(this);
    bottom_->setObjectName(QStringLiteral("P_Bottom"));
    bottom_->setFixedHeight(40);
    Btn_OK = new QPushButton(bottom_);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setFixedSize(110, 28);
    // Neither button becomes the default when it receives focus.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel = new QPushButton(bottom_);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setFixedSize(110, 28);
    Btn_Cancel->setAutoDefault(false);
    // Only Cancel is connected here; OK gets its action from each dialog.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    lay->addWidget(header_);
    lay->addWidget(body_, 1);
    lay->addWidget(bottom_);
}

void Ks_Dialog::Layout_Buttons() {
    const int w = bottom_->width();
    // With a bottom panel 500 pixels wide, Cancel is placed at x 374 and OK at x 256, both 6
    // pixels down in the 40-pixel panel.
    Btn_Cancel->move(w - 16 - 110, 6);
    Btn_OK->move(w - 16 - 110 - 8 - 110, 6);
}

void Ks_Dialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // bottom_ is null until the frame is built, for example when a dialog built on first use is
    // resized before it is first shown.
    if (bottom_) Layout_Buttons();
}

}  // namespace ks
