/*
 * Holds the "Save report" dialog, whose contents are built only on first use rather than in the
 * constructor. Build_Contents makes the three title-block fields and the five section boxes,
 * Set_Lang captions them once they exist, and Set_Choices builds them if needed before filling
 * them. Choices reads the same widgets back, so the bit of each box in Report_Options::sections
 * matches its place in CB_Section.
 */
#include "image/ui/report_dialog.h"

#include "core/text_util.h"
#include "session/app_state.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

namespace at = added_text;

// The boxes' captions, in the order of Report_Section: the headings the
// report gives those sections.
constexpr std::array<int, 5> Section_Texts = {at::Report_Settings, 406, 627, at::Map_Title,
                                              at::Report_Section_Changes};

// Names the widget and hands it back, so a widget can be made and named in one expression.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

TFReport::TFReport(App_State& st, Messages& msg, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use) {
    setObjectName(QStringLiteral("FReport"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void TFReport::Build_Contents() {
    setFixedSize(460, 69 + 282 + 40);
    QWidget* b = Body();
    L_Title_Block = Named(new QLabel(b), "L_Title_Block");
    L_Title_Block->move(16, 12);
    Set_Bold(L_Title_Block);
    // Each label sits 3 px below its edit's top, so the texts line up; labels start at x 16 and
    // edits at x 150.
    const auto field = [b](const char* label, const char* edit, int y, QLabel*& l, QLineEdit*& e) {
        l = Named(new QLabel(b), label);
        l->setGeometry(16, y + 3, 130, 16);
        e = Named(new QLineEdit(b), edit);
        e->setGeometry(150, y, 294, 21);
        // The field's name in the text colour: grey read as disabled.
        l->setBuddy(e);
    };
    field("L_Customer", "E_Customer", 36, L_Customer, E_Customer);
    field("L_Site", "E_Site", 64, L_Site, E_Site);
    field("L_Engineer", "E_Engineer", 92, L_Engineer, E_Engineer);
    L_Sections = Named(new QLabel(b), "L_Sections");
    L_Sections->move(16, 130);
    Set_Bold(L_Sections);
    static constexpr const char* names[] = {"CB_Section_Settings", "CB_Section_S7", "CB_Section_KNX",
                                            "CB_Section_Map", "CB_Section_Changes"};
    // The box at index i goes at y = 154 + 24 * i, so the fifth (i = 4) is at 250; names[i]
    // follows the same order.
    for (size_t i = 0; i < CB_Section.size(); ++i) {
        CB_Section[i] = Named(new QCheckBox(b), names[i]);
        CB_Section[i]->setGeometry(16, 154 + 24 * static_cast<int>(i), 428, 20);
    }
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(E_Customer, E_Site);
    setTabOrder(E_Site, E_Engineer);
    setTabOrder(E_Engineer, CB_Section[0]);
    // The tab order runs through the boxes in array order, from the last field to OK.
    for (size_t i = 1; i < CB_Section.size(); ++i) setTabOrder(CB_Section[i - 1], CB_Section[i]);
    setTabOrder(CB_Section.back(), Btn_OK);
    setTabOrder(Btn_OK, Btn_Cancel);
}

void TFReport::Set_Lang() {
    if (!Built()) return;  // applied when built
    // The title is the "Save report..." text with its "..." removed.
    setWindowTitle(Tx(st_, at::Report_Save).remove(QStringLiteral("...")));
    L_SW_Desc->setText(Tx(st_, at::Report_Title));
    L_Title_Block->setText(Tx(st_, at::Report_Title_Block));
    L_Title_Block->adjustSize();
    L_Customer->setText(Tx(st_, at::Report_Customer));
    L_Site->setText(Tx(st_, at::Report_Site));
    L_Engineer->setText(Tx(st_, at::Report_Engineer));
    L_Sections->setText(Tx(st_, at::Report_Sections));
    L_Sections->adjustSize();
    for (size_t i = 0; i < CB_Section.size(); ++i)
        CB_Section[i]->setText(Tx(st_, Section_Texts[i]).trimmed());
    Btn_OK->setText(Tx(st_, 103));
    Btn_Cancel->setText(Tx(st_, 104));
}

void TFReport::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    // The focus goes to the customer field on every showing, after the base class has handled the
    // event.
    E_Customer->setFocus();
}

void TFReport::Set_Choices(const Report_Options& choices) {
    // Building here means the fields exist to be filled, even before the first showing.
    Ensure_Built();
    E_Customer->setText(QString::fromStdString(choices.customer));
    E_Site->setText(QString::fromStdString(choices.site));
    E_Engineer->setText(QString::fromStdString(choices.engineer));
    // Bit i selects box i: sections = 5 (bits 0 and 2) checks the settings and KNX boxes.
    for (size_t i = 0; i < CB_Section.size(); ++i) CB_Section[i]->setChecked(choices.sections & (1u << i));
}

// Reads the widgets directly, so the contents must already be built, by Set_Choices or by a
// showing.
Report_Options TFReport::Choices() const {
    Report_Options o;
    o.customer = Trim(E_Customer->text().toStdString());
    o.site = Trim(E_Site->text().toStdString());
    o.engineer = Trim(E_Engineer->text().toStdString());
    // Starts from zero, so only checked boxes set bits; with none checked the mask is 0.
    o.sections = 0;
    for (size_t i = 0; i < CB_Section.size(); ++i)
        if (CB_Section[i]->isChecked()) o.sections |= 1u << i;
    return o;
}

}  // namespace ks
