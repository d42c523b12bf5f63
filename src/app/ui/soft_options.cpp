/*
 * Builds the options dialog with three tab pages: the languages, shown six to a page as a flag and
 * a name; the internet and update-check boxes; and the table-editor boxes. Each showing reloads
 * the language files and copies the settings from App_State into the controls. Picking a language
 * reloads the text table at once, while OK writes the boxes and the chosen language back to
 * App_State. The update check goes through the Version_Checker passed in, and own_query_ makes the
 * result label answer only the checks started from this dialog.
 */
#include "app/ui/soft_options.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/ui/version_check.h"
#include "core/messages.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "session/vendor.h"
#include "texts/language_files.h"
#include "widgets/ui/click_label.h"
#include "widgets/ui/qt_language.h"

namespace ks {

namespace {

// This is both the side of each flag label and the largest size a flag picture may have.
constexpr int Flag_Size = 48;

// A flag as a transparent picture: the colour of its bottom-left pixel
// stands for "no colour".
QPixmap Load_Flag(const std::string& path) {
    QImage img(QString::fromStdString(path));
    // A file Qt cannot read gives an empty pixmap, and Update_Lang_Page hides the flag label for
    // it.
    if (img.isNull()) return {};
    QPixmap pm = QPixmap::fromImage(img);
    const QColor key = img.pixelColor(0, img.height() - 1);
    pm.setMask(pm.createMaskFromColor(key, Qt::MaskInColor));
    // Only pictures larger than Flag_Size are scaled, keeping their proportions. A 96 by 64 flag
    // becomes 48 by 32, while a 32 by 20 flag keeps its size.
    if (pm.width() > Flag_Size || pm.height() > Flag_Size)
        pm = pm.scaled(Flag_Size, Flag_Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pm;
}

}  // namespace

TFSoftOptions::TFSoftOptions(App_State& st, Messages& msg, Version_Checker& check, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use), check_(check) {
    // Only what a dialog never opened needs; the rest on first use.
    setObjectName(QStringLiteral("FSoftOptions"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void TFSoftOptions::Build_Contents() {
    setFixedSize(509, 373);

    // The tab widget fills the body through a layout with no margins, while the controls on each
    // page sit at fixed positions.
    auto* body_lay = new QVBoxLayout(Body());
    body_lay->setContentsMargins(0, 0, 0, 0);
    PC_Options = new QTabWidget(Body());
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    body_lay->addWidget(PC_Options);

    // Language page.
    TS_Language = new QWidget();
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName(QStringLiteral("L_Sel_Lang"));
    L_Sel_Lang->move(12, 11);
    // Slots 0 to 2 form a left column and slots 3 to 5 a right column, with rows 54 pixels apart.
    // Each name sits 56 pixels right of its picture and 16 pixels lower.
    static const QPoint pictures[Slots] = {{24, 40}, {26, 94}, {24, 148}, {254, 40}, {254, 94}, {254, 148}};
    static const QPoint names[Slots] = {{80, 56}, {80, 110}, {80, 164}, {310, 56}, {310, 110}, {310, 164}};
    for (int i = 0; i < Slots; ++i) {
        // k counts slots from 1, as in the object names and as LangClick expects. The picture and
        // the name of a slot both call LangClick with the same k.
        const int k = i + 1;
        I_L[i] = new Click_Label(TS_Language);
        I_L[i]->setObjectName(QStringLiteral("I_L%1").arg(k));
        I_L[i]->setGeometry(QRect(pictures[i], QSize(Flag_Size, Flag_Size)));
        I_L[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        I_L[i]->setCursor(Qt::PointingHandCursor);
        L_L[i] = new Click_Label(TS_Language);
        L_L[i]->setObjectName(QStringLiteral("L_L%1").arg(k));
        L_L[i]->move(names[i]);
        L_L[i]->setCursor(Qt::PointingHandCursor);
        connect(I_L[i], &Click_Label::clicked, this, [this, k] { LangClick(k); });
        connect(L_L[i], &Click_Label::clicked, this, [this, k] { LangClick(k); });
    }
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->move(220, 212);
    Btn_Prev = new QPushButton(TS_Language);
    Btn_Prev->setObjectName(QStringLiteral("Btn_Prev"));
    Btn_Prev->setGeometry(12, 204, 110, 28);
    Btn_Next = new QPushButton(TS_Language);
    Btn_Next->setObjectName(QStringLiteral("Btn_Next"));
    Btn_Next->setGeometry(379, 205, 110, 28);
    // With auto-default off, pressing Enter while either paging button has focus does not click it
    // in place of the dialog's default button.
    for (QPushButton* b : {Btn_Prev, Btn_Next}) b->setAutoDefault(false);
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(false); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(true); });
    PC_Options->addTab(TS_Language, QString());

    // Connection page.
    TS_Con_Options = new QWidget();
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = new QCheckBox(TS_Con_Options);
    CB_En_Con->setObjectName(QStringLiteral("CB_En_Con"));
    CB_En_Con->move(12, 16);
    CB_Update = new QCheckBox(TS_Con_Options);
    CB_Update->setObjectName(QStringLiteral("CB_Update"));
    CB_Update->move(36, 47);
    Btn_Check_Update = new QPushButton(TS_Con_Options);
    Btn_Check_Update->setObjectName(QStringLiteral("Btn_Check_Update"));
    Btn_Check_Update->setGeometry(36, 78, 204, 28);
    Btn_Check_Update->setAutoDefault(false);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->move(40, 120);
    LL_Check_Update->setTextFormat(Qt::RichText);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open links itself. linkActivated passes them to open_url_, and nothing
    // happens when no opener was set.
    LL_Check_Update->setOpenExternalLinks(false);
    LL_Check_Update->hide();
    connect(LL_Check_Update, &QLabel::linkActivated, this, [this](const QString& link) {
        if (open_url_) open_url_(link.toStdString());
    });
    PC_Options->addTab(TS_Con_Options, QString());

    // Table editor page.
    TS_Soft_Settings = new QWidget();
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = new QCheckBox(TS_Soft_Settings);
    CB_Soft_Set_Jump_Table->setObjectName(QStringLiteral("CB_Soft_Set_Jump_Table"));
    CB_Soft_Set_Jump_Table->move(12, 16);
    CB_DoubleClick_Auto_Size = new QCheckBox(TS_Soft_Settings);
    CB_DoubleClick_Auto_Size->setObjectName(QStringLiteral("CB_DoubleClick_Auto_Size"));
    CB_DoubleClick_Auto_Size->move(12, 39);
    PC_Options->addTab(TS_Soft_Settings, QString());

    // Every toggle recomputes which controls are enabled, so the update box and the check button
    // follow the internet box at once.
    for (QCheckBox* cb : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(cb, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    // No second check while one runs, from here or from the main window's timer.
    connect(&check_, &Version_Checker::busyChanged, this, &TFSoftOptions::Update_CheckBox);
    connect(&check_, &Version_Checker::finished, this, &TFSoftOptions::Show_Check_Result);

    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
}

void TFSoftOptions::Set_Lang() {
    if (!Built()) return;  // applied when built
    auto set = [](auto* w, const QString& text) {
        w->setText(text);
        w->adjustSize();
    };
    setWindowTitle(Tx(st_, 300));
    L_SW_Desc->setText(Tx(st_, 301));
    PC_Options->setTabText(0, Tx(st_, 302));
    PC_Options->setTabText(1, Tx(st_, 303));
    PC_Options->setTabText(2, Tx(st_, 319));
    set(L_Sel_Lang, Tx(st_, 304));
    // The page label is rebuilt from Show_Page, because its text puts the numbers between texts
    // 305 and 306.
    Show_Page_Label(Show_Page);
    Btn_Prev->setText(Tx(st_, 307));
    Btn_Next->setText(Tx(st_, 308));
    set(CB_En_Con, Tx(st_, 309));
    set(CB_Update, Tx(st_, 310));
    Btn_Check_Update->setText(Tx(st_, 311));
    Btn_OK->setText(Tx(st_, 312));
    Btn_Cancel->setText(Tx(st_, 313));
    set(CB_Soft_Set_Jump_Table, Tx(st_, 320));
    set(CB_DoubleClick_Auto_Size, Tx(st_, 321));
}

void TFSoftOptions::Layout_Buttons() {
    Btn_OK->move(16, 6);
    Btn_Cancel->move(134, 6);
}

void TFSoftOptions::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    FormShow();
}

void TFSoftOptions::FormShow() {
    // The language the windows show now: a pick cancelled earlier changed the
    // texts, so the dialog says that one is in use (OK commits it).
    Language_In_Use = texts_language_.empty() ? st_.Language_Name : texts_language_;
    Create_Lang_List();
    Update_CheckBox();
    // Each showing starts without a result: the answer to a check asked for
    // in an earlier showing is not shown.
    own_query_ = false;
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(st_.Enable_Internet);
    CB_Update->setChecked(st_.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(st_.Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(st_.Enable_Double_Click_Auto_Size);
    // setChecked emits toggled only when the state actually changes. This second call sets the
    // enabled states even when every box already held its value.
    Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List() {
    SL_Languages = Language_Files(st_.Language_Dir);
    // Every showing returns to the first page.
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
}

// The page count rounds up. For example, 7 language files in 6 slots give (7 + 5) / 6 = 2 pages,
// and no files give 0 pages.
int TFSoftOptions::Page_Count() const { return (static_cast<int>(SL_Languages.size()) + Slots - 1) / Slots; }

void TFSoftOptions::Show_Page_Label(int page) {
    // The page shown of the pages of the listed languages, also after a
    // language change re-applied the texts.
    L_Page_Lang->setText(Tx(st_, 305) + QString::number(page) + Tx(st_, 306) + QString::number(Page_Count()));
    L_Page_Lang->adjustSize();
    // Without a language file there is no page to count.
    L_Page_Lang->setVisible(Page_Count() > 0);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page) {
    const int pages = Page_Count();
    Show_Selected();
    Show_Page_Label(Num_Page);
    // With no language files, both paging buttons are hidden. On page 1 of 2, Prev is hidden and
    // Next is shown.
    Btn_Prev->setVisible(pages > 0 && Num_Page != 1);
    Btn_Next->setVisible(pages > 0 && Num_Page < pages);

    // Slots past the last file are hidden. For example, on page 2 with 7 files, first is 6 and n
    // is 1, so only slot 0 shows.
    const int first = (Num_Page - 1) * Slots;
    const int n = std::min(Slots, static_cast<int>(SL_Languages.size()) - first);
    for (int i = 0; i < Slots; ++i) {
        if (i >= n) {
            I_L[i]->hide();
            L_L[i]->hide();
            continue;
        }
        const std::string name = Language_Of_File(SL_Languages[static_cast<size_t>(first + i)]);
        // Each in its own language: a reader finds his whatever the windows show.
        L_L[i]->setText(QString::fromStdString(Native_Language_Name(name)));
        L_L[i]->adjustSize();
        L_L[i]->show();
        std::string flag = Join_Path(st_.Language_Dir, name + ".bmp");
        // A language without its own flag falls back to DefaultFlag.bmp. When neither file exists,
        // the picture stays empty and its label is hidden.
        if (!Is_File(flag)) flag = Join_Path(st_.Language_Dir, "DefaultFlag.bmp");
        const QPixmap pm = Is_File(flag) ? Load_Flag(flag) : QPixmap();
        I_L[i]->setPixmap(pm);
        I_L[i]->setVisible(!pm.isNull());
    }
}

void TFSoftOptions::Btn_NextClick(bool next) {
    if (next) {
        // Paging stops at the first and the last page, so extra clicks at either end only redraw
        // the same page.
        if (Page_Count() >= Show_Page + 1) ++Show_Page;
    } else {
        if (Show_Page - 1 > 0) --Show_Page;
    }
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int k) {
    // This maps the clicked slot to its file: k = 2 on page 2 gives (2 - 1) * 6 + 2 - 1 = 7. A k
    // outside 1..Slots or an index past the list is ignored.
    const int index = (Show_Page - 1) * Slots + k - 1;
    if (k < 1 || k > Slots || index < 0 || index >= static_cast<int>(SL_Languages.size())) return;
    const std::string name = Language_Of_File(SL_Languages[static_cast<size_t>(index)]);
    // The question puts the native names of the current and the new language between texts 316,
    // 317 and 318. Declining it changes nothing.
    if (!msg_.Confirm(st_.Text(316) + Native_Language_Name(Language_In_Use) + st_.Text(317) +
                      Native_Language_Name(name) + st_.Text(318)))
        return;
    Language_In_Use = name;
    // texts_language_ keeps the pick even after a Cancel, so that FormShow can report it.
    texts_language_ = name;

    // The table takes the new language now; the committed setting changes
    // only with OK.
    const std::string committed = st_.Language_Name;
    // The picked name is placed in st_.Language_Name only for the load, and the committed name is
    // put back right after.
    st_.Language_Name = name;
    Load_Texts(st_.Text_Table, st_.Language_Dir, st_.Language_Name);
    st_.Language_Name = committed;
    // Qt's own texts (Yes, No, the file dialogs) follow too.
    Use_Qt_Language(name);

    // A set language_changed_ callback takes over re-applying the texts. Without one, only this
    // dialog refreshes its own texts.
    if (language_changed_)
        language_changed_();
    else
        Set_Lang();
    // Set_Lang leaves L_Sel_Lang with text 304 alone, so the selected language's name is added
    // again here.
    Show_Selected();
}

void TFSoftOptions::Show_Selected() {
    L_Sel_Lang->setText(Tx(st_, 304) + QString::fromStdString(Native_Language_Name(Language_In_Use)));
    L_Sel_Lang->adjustSize();
}

void TFSoftOptions::Update_CheckBox() {
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // The check button needs the internet box, the update box and an idle checker. With both boxes
    // on but a check already running, it stays disabled.
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked() && !check_.Busy());
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    // Only a check that this dialog actually started marks own_query_, so a check that was refused
    // leaves the flag as it was.
    if (check_.Start()) own_query_ = true;
}

void TFSoftOptions::Show_Check_Result(bool newer) {
    if (!own_query_) return;  // a tick of the main window asked
    own_query_ = false;
    // The label shows rich text, so both the link address and the caption are HTML-escaped before
    // they go into it.
    if (newer) {
        LL_Check_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(QString::fromStdString(Download_Page_Url()).toHtmlEscaped(),
                                          Tx(st_, 314).toHtmlEscaped()));
    } else {
        LL_Check_Update->setText(Tx(st_, 315).toHtmlEscaped());
    }
    LL_Check_Update->adjustSize();
    LL_Check_Update->show();
}

void TFSoftOptions::Btn_OKClick() {
    // Only OK commits the language. After a Cancel, st_.Language_Name keeps the earlier language
    // even though the text table may already show the new one.
    st_.Language_Name = Language_In_Use;
    st_.Enable_Internet = CB_En_Con->isChecked();
    // The checked state counts even while the box is disabled.
    st_.Enable_Update = CB_Update->isChecked();
    // The callback runs after both internet settings are stored, so whatever it reads sees the new
    // values.
    if (timer_rule_) timer_rule_();
    st_.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    st_.Enable_Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

}  // namespace ks
