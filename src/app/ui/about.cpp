/*
 * Builds the About box, which stays nearly empty until first shown. The constructor sets only
 * window flags, F1 help, look, title and size. The first setVisible(true) creates every label and
 * button through Build_Contents, which fills their values. Each showEvent then runs FormShow,
 * which loads the logo once and refreshes the values. A click on the picture or on the web address
 * goes to Label4Click and the injected URL opener.
 */
#include "app/ui/about.h"

#include "session/app_state.h"
#include "session/vendor.h"
#include "widgets/ui/click_label.h"
#include "widgets/ui/help.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

namespace {
// Shown in Label12 as the document code.
const char* Manual_Code = "UM82411";
}

TFAbout::TFAbout(Url_Open_Function open_url, std::function<void()> help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      open_url_(std::move(open_url)),
      help_(std::move(help)) {
    setObjectName(QStringLiteral("FAbout"));
    Add_Help_Key(this, [this] {
        if (help_) help_();
    });
    Apply_Look(this);
    Set_Text_Colour(this, QColor(0x33, 0x33, 0x33));  // dark grey text
    setWindowTitle(QStringLiteral("About..."));
    // Set_Values applies this size again after it resizes the value labels.
    setFixedSize(425, 148);
}

void TFAbout::setVisible(bool visible) {
    // The box exists from start-up but is rarely opened: its contents come
    // with its first showing.
    if (visible && !Image2) Build_Contents();
    QDialog::setVisible(visible);
}

void TFAbout::Build_Contents() {
    Image2 = new Click_Label(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(32, 24, 81, 81);
    Image2->setScaledContents(true);
    Image2->setCursor(Qt::PointingHandCursor);
    connect(Image2, &Click_Label::clicked, this, &TFAbout::Label4Click);

    Label1 = Text_Label("Label1", 128, 24, QStringLiteral("Software Keystrel "));
    QFont bold = font();
    bold.setPixelSize(13);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->adjustSize();
    Label2 = Text_Label("Label2", 128, 39, QString());
    Label6 = Text_Label("Label6", 128, 62, QStringLiteral("Software Code : "));
    Label9 = Text_Label("Label9", 240, 62, QString());
    Label3 = Text_Label("Label3", 128, 77, QStringLiteral("Version :"));
    Label10 = Text_Label("Label10", 240, 77, QString());
    Label8 = Text_Label("Label8", 128, 93, QStringLiteral("Document Code :"));
    Label12 = Text_Label("Label12", 240, 93, QString());

    Label4 = new Click_Label(QString::fromLatin1(Vendor_Host), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Set_Text_Colour(Label4, Qt::blue);
    QFont link_font = Label4->font();
    link_font.setUnderline(true);
    Label4->setFont(link_font);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->adjustSize();
    // Right-aligned so the whole address stays inside the box.
    Label4->move(std::min(316, 425 - 8 - Label4->width()), 131);
    connect(Label4, &Click_Label::clicked, this, &TFAbout::Label4Click);

    LbButton1 = new QPushButton(QStringLiteral("OK"), this);
    LbButton1->setObjectName(QStringLiteral("LbButton1"));
    LbButton1->setGeometry(32, 115, 81, 22);
    LbButton1->setDefault(true);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);
    // Fixed English, like the rest of the box.
    Btn_Help = new QPushButton(QStringLiteral("Help"), this);
    Btn_Help->setObjectName(QStringLiteral("Btn_Help"));
    Btn_Help->setGeometry(128, 115, 81, 22);
    // Only OK is the default, so Enter accepts the box even when Help has focus.
    Btn_Help->setAutoDefault(false);
    connect(Btn_Help, &QPushButton::clicked, this, [this] {
        if (help_) help_();
    });
    Set_Values();
}

// The label is a child of the dialog, so Qt deletes it with the box; adjustSize fits it to its
// starting text.
QLabel* TFAbout::Text_Label(const char* name, int left, int top, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

void TFAbout::FormShow() {
    // Drawn on the first showing: the box exists from start-up but is rarely opened.
    if (Image2->pixmap().isNull()) Image2->setPixmap(Logo_Pixmap(81));
    // The values are refreshed again on every showing.
    Set_Values();
}

void TFAbout::Set_Values() {
    Label2->setText(QString::fromLatin1(App_State::SW_Desc));
    Label9->setText(QString::fromLatin1(App_State::SW_Code));
    Label10->setText(QString::fromLatin1(Program_Version));
    Label12->setText(QString::fromLatin1(Manual_Code));
    // Each value label is fitted to its new text so that longer texts are not clipped.
    for (QLabel* l : {Label2, Label9, Label10, Label12}) l->adjustSize();
    setFixedSize(425, 148);
}

void TFAbout::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TFAbout::Label4Click() {
    // Does nothing when no opener was given.
    if (open_url_) open_url_(Home_Page_Url());
}

}  // namespace ks
