#include "app/ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "app/startup.h"
#include "app/ui/about.h"
#include "app/ui/new_project.h"
#include "app/ui/open_conf.h"
#include "app/ui/soft_options.h"
#include "app/ui/table_dialogs.h"
#include "core/messages.h"
#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "family/ui/bacnet_dialog.h"
#include "family/ui/bacnet_unit_dialog.h"
#include "family/ui/mqtt_dialog.h"
#include "family/ui/topic_template_dialog.h"
#include "image/compile_facts.h"
#include "image/config_image.h"
#include "image/project_diff.h"
#include "image/sent_snapshots.h"
#include "image/ui/boot_dialog.h"
#include "project/project_files.h"
#include "project/projects.h"
#include "project/recent_projects.h"
#include "session/app_state.h"
#include "session/vendor.h"
#include "tables/data_map.h"
#include "tables/ui/table_editor.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "widgets/ui/click_label.h"
#include "widgets/ui/error_report.h"
#include "widgets/ui/help.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/ks_dialog.h"
#include "widgets/ui/qt_language.h"
#include "widgets/ui/save_guard.h"

namespace ks {

namespace {

constexpr int Client_Width = 694;
constexpr int Step_Left = 80;
constexpr int Step_Top = 112;   // top of the step-1 buttons
constexpr int Step_Pitch = 44;  // steps are this far apart
constexpr int Step_Column_Pitch = 178;
constexpr int Step_Width = 170;
constexpr int Step_Height = 36;
constexpr int Label_Drop = 16;  // a step label stands this far below its button's top
constexpr int Step5_Top = Step_Top + 4 * Step_Pitch;
constexpr int Client_Height = Step5_Top + 152;

constexpr int First_Check_Ms = 60000;   // one minute after start-up
constexpr int Next_Check_Ms = 7200000;  // then every two hours

}  // namespace

TFKeystrelFirmWare::TFKeystrelFirmWare(App_State& st, Messages& msg, const std::string& program_dir,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      st_(st),
      msg_(msg),
      open_url_([](const std::string& url) { Open_Url(url); }) {
    setObjectName(QStringLiteral("FKeystrelFirmWare"));
    Apply_Look(this);
    setFixedSize(Client_Width, Client_Height);

    // Controls of this model.
    L_SW_Code = Label("L_SW_Code", 16, 8, false);
    QFont code_font = font();
    code_font.setPixelSize(32);
    L_SW_Code->setFont(code_font);
    L_SW_Desc = Label("L_SW_Desc", 16, 42, true);

    LL_Update = new QLabel(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    LL_Update->setGeometry(208, 19, 294, 17);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Update->setOpenExternalLinks(false);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this,
            [this](const QString& link) { open_url_(link.toStdString()); });

    Btn_Info = Icon_Button("Btn_Info", 516, Info_Icon());
    Btn_Opz = Icon_Button("Btn_Opz", 574, Options_Icon());
    Btn_Close = Icon_Button("Btn_Close", 632, Close_Icon());

    L_Begin = Label("L_Begin", 16, 84, true);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(80, 70, 348, 36);
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape2->setLineWidth(1);
    Set_Text_Colour(Shape2, QColor(192, 192, 192));  // a plain frame is drawn in the text colour
    L_Name_Conf = Label("L_Name_Conf", 87, 75, false);
    L_Name_Conf_L2 = Label("L_Name_Conf_L2", 87, 88, false);
    for (QLabel* l : {L_Name_Conf, L_Name_Conf_L2}) l->resize(336, 15);

    steps_ = Collect_Steps();
    for (Step& s : steps_) {
        if (!s.place.button) continue;
        s.button = Step_Button(s.place);
        if (s.keep) *s.keep = s.button;
    }

    QLabel** step_labels[] = {&L_Step_1, &L_Step_2, &L_Step_3, &L_Step_4,
                              &L_Step_5, &L_Step_6, &L_Step_7, &L_Step_8};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "L_Step_" + std::to_string(i + 1);
        *step_labels[i] = Label(name.c_str(), 16, Step_Top + i * Step_Pitch + Label_Drop, true, i < 5);
    }

    // Under the steps: the last update of the device from this project.
    L_Last_Update = Label("L_Last_Update", Step_Left, Step5_Top + 62, false, false);

    L_Morvane = new Click_Label(QString::fromLatin1(Vendor_Host), this);
    L_Morvane->setObjectName(QStringLiteral("L_Morvane"));
    Set_Text_Colour(L_Morvane, Label_Grey());
    Set_Bold(L_Morvane);
    L_Morvane->move(565, L_Step_5->y());
    L_Morvane->adjustSize();
    L_Morvane->setCursor(Qt::PointingHandCursor);
    connect(L_Morvane, &Click_Label::clicked, this, [this] { open_url_(Home_Page_Url()); });

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(10, Step5_Top + 51, 674, 1);
    Shape1->setAutoFillBackground(true);
    QPalette line = Shape1->palette();
    line.setColor(QPalette::Window, QColor(192, 192, 192));
    Shape1->setPalette(line);

    // F1 in every window opens the manual in the system's browser.
    Manual_Opener() = [](const std::string& url) { return Open_Page_Url(url); };
    Add_Help_Key(this, [this] { Show_Help(st_, msg_, "FKeystrelFirmWare"); });

    Timer_Update.setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update.setInterval(First_Check_Ms);
    connect(&Timer_Update, &QTimer::timeout, this,
            [this] { Run_Guarded(msg_, [this] { Timer_UpdateTimer(); }); });
    // Only the answer to a tick's own query moves the link; one the options
    // dialog asked for is that dialog's.
    connect(&Version_Check, &Version_Checker::finished, this, [this](bool newer) {
        if (!tick_query_) return;
        tick_query_ = false;
        Run_Guarded(msg_, [&] { Show_Update_Link(newer); });
    });

    // Start-up without windows: folders, settings, texts, remembered project,
    // file paths.
    Startup(st_, program_dir);
    Use_Qt_Language(st_.Language_Name);

    // The remembered project is this copy's only when no other copy has it.
    connect(&project_watch_, &QFileSystemWatcher::directoryChanged, this,
            [this] { Run_Guarded(msg_, [this] { Project_Still_There(); }); });
    Hold_Project();

    Apply_Timer_Rule();
    setWindowTitle(QString::fromLatin1(App_State::Main_Caption));
    L_SW_Code->setText(QString::fromLatin1(App_State::SW_Code));
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(QString::fromLatin1(App_State::SW_Desc));
    L_SW_Desc->adjustSize();
    Set_Lang();
}

TFKeystrelFirmWare::~TFKeystrelFirmWare() = default;

QLabel* TFKeystrelFirmWare::Label(const char* name, int left, int top, bool bold, bool shown) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    Set_Text_Colour(l, Label_Grey());
    Set_Bold(l, bold);
    l->setVisible(shown);
    return l;
}

std::vector<TFKeystrelFirmWare::Step> TFKeystrelFirmWare::Collect_Steps() {
    // The window's own steps: order, button, column, step, shown, caption
    // and hint texts.
    std::vector<Step> steps = {
        {.place = {0, "Btn_New", 0, 1, true, 15, 22}, .keep = &Btn_New},
        {.place = {1, "Btn_Open", 1, 1, true, 16, 23}, .keep = &Btn_Open},
        // Opened by step 5 after the compilation.
        {.place = {3}, .make = [this] { return FBoot = new TFBoot(st_, msg_, this); }},
        {.place = {5, "Btn_Monitor_Bus", 1, 4, true, added_text::Monitor_Menu, added_text::Monitor_Hint},
         .keep = &Btn_Monitor_Bus},
        {.place = {6, "Btn_CreateBin", 0, 5, true, 17, 26}, .keep = &Btn_CreateBin},
        // Opened only from the topic and BACnet dialogs.
        {.place = {19}, .make = [this] { return FTopicTemplate = new TFTopicTemplate(st_, msg_, this); }},
        {.place = {20}, .make = [this] { return FBACnet_Eng_Unit = new TFBACnet_Eng_Unit(st_, msg_, this); }},
        {.place = {24, "Btn_PROFINET_XML", 1, 5, false, 59, 60}, .keep = &Btn_PROFINET_XML},
    };
    for (const Project_File_Entry& f : Project_File_Registry())
        steps.push_back({.place = f.step, .file = &f, .make = [this, &f] {
                             return Make_File_Dialog(f, st_, msg_, this);
                         }});
    for (const Description_Generator& g : Description_Generators())
        if (g.step.button) steps.push_back({.place = g.step, .description = &g});
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.place.order < b.place.order; });
    return steps;
}

QPushButton* TFKeystrelFirmWare::Button(Project_File_Id file) const {
    for (const Step& s : steps_)
        if (s.file && s.file->id == file) return s.button;
    return nullptr;
}

Ks_Dialog* TFKeystrelFirmWare::Dialog(Project_File_Id file) const {
    for (const Step& s : steps_)
        if (s.file && s.file->id == file) return s.dialog;
    return nullptr;
}

QPushButton* TFKeystrelFirmWare::Description_Button(std::string_view kind) const {
    for (const Step& s : steps_)
        if (s.description && kind == s.description->kind) return s.button;
    return nullptr;
}

QPushButton* TFKeystrelFirmWare::Step_Button(const Step_Place& place) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(place.button));
    b->setGeometry(Step_Left + place.column * Step_Column_Pitch, Step_Top + (place.step - 1) * Step_Pitch,
                   Step_Width, Step_Height);
    Set_Text_Colour(b, QColor(0x23, 0x34, 0x4d));
    Set_Bold(b);
    b->setCursor(Qt::PointingHandCursor);
    b->setVisible(place.shown);
    connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

void TFKeystrelFirmWare::Set_Step_Caption(QPushButton* b, const QString& caption) {
    b->setAccessibleName(caption);
    // The sibling models' steps stay hidden in this build: their captions are
    // kept whole, unmeasured (measuring every caption costs start-up time).
    if (b->isHidden()) {
        b->setText(caption);
        return;
    }
    // A centred caption wider than its button would lose both ends: a long
    // translation is cut at its end instead, marked with an ellipsis, and
    // kept whole for screen readers.
    const QStyle* st = b->style();
    const int room = b->width() - 2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                                       st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    b->setText(b->fontMetrics().elidedText(caption, Qt::ElideRight, room));
}

QToolButton* TFKeystrelFirmWare::Icon_Button(const char* name, int left, const QIcon& icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 8, 50, 50);
    b->setIcon(icon);
    b->setIconSize(QSize(40, 40));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QToolButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

void TFKeystrelFirmWare::Create_Dialogs() {
    // Every window is created once, in this order, and lives until the
    // program ends. The text table and the software code are ready by now.
    // Each subsystem adds its dialog at its place in this list.
    // This window is polished before its dialogs exist: polishing a widget
    // polishes all its children, hidden windows included, so the first
    // showing would otherwise polish every dialog too. Each dialog is
    // polished when it is first shown.
    ensurePolished();
    FAbout = Keep(new TFAbout([this](const std::string& url) { open_url_(url); },
                              [this] { Show_Help(st_, msg_, "FAbout"); }, this));
    FNew_Project = Keep(new TFNew_Project(st_, msg_, this));
    FOpenConf = Keep(new TFOpenConf(st_, msg_, this));
    FSoftOptions = Keep(new TFSoftOptions(st_, msg_, Version_Check, this));
    FSoftOptions->Set_Url_Opener([this](const std::string& url) { open_url_(url); });
    FSoftOptions->Set_Language_Changed([this] { Change_Language(); });
    FSoftOptions->Set_Timer_Rule([this] { Apply_Timer_Rule(); });
    for (Step& s : steps_)
        if (s.make)
            if (Ks_Dialog* d = s.make()) s.dialog = Keep(d);
    // The one template dialog and the one unit dialog of the program serve
    // the dialogs that open them.
    if (auto* mqtt = qobject_cast<TFMQTT_Set_Topic*>(Dialog(Project_File_Id::MQTT_Set_Topic)))
        mqtt->Set_Template_Dialog(FTopicTemplate);
    if (auto* bacnet = qobject_cast<TFBACnetSlaveSetAccess*>(Dialog(Project_File_Id::BACnet_Slave)))
        bacnet->Set_Unit_Dialog(FBACnet_Eng_Unit);

    // Every new widget asks to be polished at the next pass of the event
    // loop; for the hidden dialogs that would mean styling them all (style
    // sheets included) before this window is on screen. A dialog is polished
    // when it is first shown or measured instead; this window is already.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

void TFKeystrelFirmWare::Change_Language() {
    Set_Lang();
    // Every dialog in the order of its creation; the information box keeps
    // its English texts and is left out.
    for (QWidget* w : dialogs_)
        if (auto* d = qobject_cast<Ks_Dialog*>(w)) d->Set_Lang();
}

void TFKeystrelFirmWare::Set_Lang() {
    auto tx = [this](int i) { return Tx(st_, i); };
    L_Begin->setText(tx(0));
    QLabel* steps[] = {L_Step_1, L_Step_2, L_Step_3, L_Step_4, L_Step_5, L_Step_6, L_Step_7, L_Step_8};
    for (int i = 0; i < 8; ++i) {
        steps[i]->setText(tx(i + 1));
        steps[i]->adjustSize();
    }
    L_Begin->adjustSize();
    Btn_Info->setToolTip(tx(12));
    Btn_Opz->setToolTip(tx(13));
    Btn_Close->setToolTip(tx(14));

    for (const Step& s : steps_) {
        if (!s.button || s.place.caption == Text_Not_Set) continue;
        Set_Step_Caption(s.button, tx(s.place.caption));
        if (s.place.hint != Text_Not_Set) s.button->setToolTip(tx(s.place.hint));
    }
    if (update_known_) Show_Update_Link(true);
    Update_Project_Labels();
}

void TFKeystrelFirmWare::Update_Project_Labels() {
    if (st_.Project_Open()) {
        L_Name_Conf->setText(Tx(st_, 11));
        L_Name_Conf_L2->setText(QString::fromStdString(
            st_.Project_Read_Only ? Fill_Percent_D(st_.Text(added_text::Read_Only_Label), {st_.Project_Name})
                                  : st_.Project_Name));
    } else {
        L_Name_Conf->setText(Tx(st_, 9));
        L_Name_Conf_L2->setText(vanished_.empty()
                                    ? Tx(st_, 10)
                                    : QString::fromStdString(Fill_Percent_D(
                                          st_.Text(added_text::Project_Vanished_Label), {vanished_})));
    }
    Update_Sent_Label();
}

void TFKeystrelFirmWare::Update_Sent_Label() {
    const std::optional<std::string> sent = st_.Project_Open() ? Last_Sent(st_.Project_Path) : std::nullopt;
    const std::optional<Local_Time> when = sent ? Sent_Time(*sent) : std::nullopt;
    if (!when) {
        L_Last_Update->hide();
        return;
    }
    // A file that cannot be read whole counts as changed: it is not what
    // was sent.
    const Project_Diff d = Diff_Projects(*sent, st_.Project_Path);
    const bool changed = !d.Same() || !d.damage.empty();
    L_Last_Update->setText(QString::fromStdString(
        Fill_Percent_D(st_.Text(added_text::Last_Update), {Date_Time_Text(*when)}) + "\n" +
        st_.Text(changed ? added_text::Changed_Since_Update : added_text::Unchanged_Since_Update)));
    Set_Text_Colour(L_Last_Update, changed ? QColor(176, 64, 0) : Label_Grey());
    L_Last_Update->adjustSize();
    L_Last_Update->show();
}

bool TFKeystrelFirmWare::Save_Setting() {
    const std::vector<Problem> refused = ks::Save_Setting(st_);
    if (refused.empty()) return true;
    msg_.Error(Damage_Text(refused, st_.Text_Table));
    return false;
}

void TFKeystrelFirmWare::Show_Modal(QWidget* dialog) {
    if (auto* d = qobject_cast<QDialog*>(dialog)) d->exec();
    // A step may have changed the project, or updated the device.
    Update_Sent_Label();
}

void TFKeystrelFirmWare::Btn_Click(QAbstractButton* b) {
    if (b == Btn_New) {
        Create_New_Project();
    } else if (b == Btn_Open) {
        Open_Project();
    } else if (b == Btn_Close) {
        close();
    } else if (b == Btn_Info) {
        Show_Modal(FAbout);
    } else if (b == Btn_Opz) {
        if (FSoftOptions && FSoftOptions->exec() == QDialog::Accepted) {
            Save_Setting();
            Apply_Timer_Rule();
        }
    } else if (!st_.Project_Open()) {
        msg_.Error(st_.Text(18));
    } else if (!Project_Still_There()) {
        // Said by the check; no step opens the defaults in its place.
    } else if (b == Btn_CreateBin) {
        // The image files are written into the project.
        if (!Save_Guard::Refuse_Read_Only(st_, msg_)) Update_Device();
    } else if (b == Btn_Monitor_Bus) {
        Monitor_Bus();
    } else {
        for (const Step& s : steps_) {
            if (b != s.button) continue;
            if (s.description) return Make_Description(*s.description);
            if (s.dialog) return Show_Modal(s.dialog);
        }
    }
}

void TFKeystrelFirmWare::Monitor_Bus() {
    auto* knx = qobject_cast<Table_Editor*>(Dialog(Project_File_Id::KNX_SetAccess));
    if (!knx) return;
    // The dialog's own command, once the dialog shows the table's rules.
    QTimer::singleShot(0, knx, [knx] {
        if (QPushButton* b = knx->Command_Button("Btn_Monitor_Bus")) b->click();
    });
    Show_Modal(knx);
}

void TFKeystrelFirmWare::Make_GSD_File() { Make_Description(*Find_Description_Generator("gsd")); }
void TFKeystrelFirmWare::Build_EDS_File() { Make_Description(*Find_Description_Generator("eds")); }
void TFKeystrelFirmWare::Make_MIB_File() { Make_Description(*Find_Description_Generator("mib")); }
void TFKeystrelFirmWare::BACnet_EDE_File() { Make_Description(*Find_Description_Generator("ede")); }

void TFKeystrelFirmWare::Make_Description(const Description_Generator& g) {
    const Description_Source src{st_.Project_Name, st_.Project_Path, clock_};
    if (const std::vector<Problem> missing = Missing_Input(g, src); !missing.empty())
        return msg_.Error(Damage_Text(missing, st_.Text_Table));
    QFileDialog dialog(this);
    dialog.setObjectName(QString::fromLatin1(g.save_dialog));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(QString::fromStdString(st_.Project_Path));
    dialog.setNameFilter(QString::fromLatin1(g.filter));
    // The overwrite question is the program's own, asked for the name the
    // file-name rule makes of the chosen one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = Description_File_Name(g, dialog.selectedFiles().front().toStdString());
    if (g.overwrite_question && Is_File(path) && !msg_.Confirm(st_.Text(g.overwrite_question))) return;
    Run_Guarded(msg_, [&] {
        if (const std::vector<Problem> refused = Write_Description(g, src, path); !refused.empty())
            msg_.Error(Damage_Text(refused, st_.Text_Table));
    });
}

void TFKeystrelFirmWare::Create_New_Project() {
    if (FNew_Project && FNew_Project->exec() == QDialog::Accepted) Hold_Project();
}

void TFKeystrelFirmWare::Open_Project() {
    if (!FOpenConf || FOpenConf->exec() != QDialog::Accepted) return;
    Open_Project_Named(FOpenConf->Name_Conf);
}

void TFKeystrelFirmWare::Open_Project_Named(const std::string& name) {
    // This copy's lock goes with the project it leaves.
    project_lock_.reset();
    if (!ks::Open_Project(st_, name))
        msg_.Error(st_.Text(added_text::Linked_Project) + name);
    else if (!st_.Program_Dir.empty())  // a convenience: a list that cannot be written is given up
        (void)Recent_Projects::Note(Join_Path(st_.Program_Dir, Recent_Projects::File_Name), name);
    Hold_Project();
}

void TFKeystrelFirmWare::Hold_Project() {
    st_.Project_Read_Only = false;
    project_lock_.reset();
    if (st_.Project_Open()) {
        vanished_.clear();
        project_lock_ = std::make_unique<Hold_Lock>(Project_Lock_Path(st_.Projects_Dir, st_.Project_Name));
        // A lock that cannot be taken at all (a PROJECTS folder this user
        // may not write) keeps nobody from opening; another copy's does.
        if (project_lock_->Busy()) {
            project_lock_.reset();
            const int answer =
                msg_.Choose(Fill_Percent_D(st_.Text(added_text::Project_In_Use), {st_.Project_Name}),
                            st_.Text(added_text::Open_Read_Only), st_.Text(added_text::Stay_Without));
            if (answer == 0)
                st_.Project_Read_Only = true;
            else
                ks::Open_Project(st_, "");
        }
    }
    // The folder holding the project's: its list changes when the project's
    // folder goes. A watch on the project's folder itself would keep
    // Windows from deleting or moving it.
    if (!project_watch_.directories().isEmpty()) project_watch_.removePaths(project_watch_.directories());
    if (st_.Project_Open()) project_watch_.addPath(QString::fromStdString(st_.Projects_Dir));
    Update_Project_Labels();
}

bool TFKeystrelFirmWare::Project_Still_There() {
    if (!st_.Project_Open()) return false;
    if (Is_Directory(st_.Project_Path)) return true;
    const std::string name = st_.Project_Name;
    ks::Open_Project(st_, "");
    Hold_Project();
    vanished_ = name;
    Update_Project_Labels();
    msg_.Error(Fill_Percent_D(st_.Text(added_text::Project_Vanished), {name}));
    return false;
}

void TFKeystrelFirmWare::Update_Device() {
    // The data map's warnings first: the banks are written, and the device
    // updated, with them in sight.
    const Data_Map_Load map =
        Load_Data_Map(st_.Path(Project_File_Id::S7_Protocol), st_.Path(Project_File_Id::KNX_SetAccess));
    switch (Ask_About_Map_Warnings(msg_, st_.Text_Table, map.map)) {
        case Map_Warnings_Answer::Go_On:
            break;
        case Map_Warnings_Answer::Show:
            return msg_.Warning(Map_Warnings_Text(map.map, st_.Text_Table));
        case Map_Warnings_Answer::Cancel:
            return;
    }
    // The image files are rewritten on every press, before the update dialog
    // opens. A project that does not compile, or banks that cannot be
    // written, end the step with the error's text.
    bool written = false;
    Compile_Facts facts;
    Run_Guarded(msg_, [&] {
        // A project copied by a version-control or sync tool may have lost
        // its empty bin folder: made again, as the command-line compile does.
        const Compiled_Project project = Compile_And_Save(st_.Project_Path);
        const Compile_Result& compiled = project.result;
        if (!compiled.Ok()) return msg_.Error(compiled.Error_Text(st_.Text_Table));
        if (!project.save_problems.empty())
            return msg_.Error(Damage_Text(project.save_problems, st_.Text_Table));
        // Compiled with the compiler's fallbacks, but not what the dialogs
        // would load: said before the update, which goes on.
        std::string warnings;
        for (const std::string& w : compiled.Warning_Texts(st_.Text_Table))
            warnings += (warnings.empty() ? "" : "\n\n") + w;
        if (!warnings.empty()) msg_.Warning(warnings);
        facts = Facts_Of(compiled, map.map.findings.size());
        written = true;
    });
    if (!written) return;
    if (!FBoot) return;
    FBoot->Form_Type = TFBoot::Ethernet;  // the update over Ethernet
    FBoot->Set_Compiled(facts);
    Show_Modal(FBoot);
}

void TFKeystrelFirmWare::Apply_Timer_Rule() {
    if (st_.Enable_Internet && st_.Enable_Update) {
        if (!Timer_Update.isActive()) Timer_Update.start();
    } else {
        Timer_Update.stop();
    }
}

void TFKeystrelFirmWare::Show_Update_Link(bool newer) {
    update_known_ = newer;
    if (newer) {
        LL_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                               .arg(QString::fromStdString(Download_Page_Url()).toHtmlEscaped(),
                                    Tx(st_, 19).toHtmlEscaped()));
    }
    LL_Update->setVisible(newer);
}

void TFKeystrelFirmWare::Timer_UpdateTimer() {
    Timer_Update.stop();
    // The answer comes later and shows or hides the link. A check started
    // from the options dialog is still running: this tick leaves the link as
    // it is.
    if (Version_Check.Start()) tick_query_ = true;
    Timer_Update.setInterval(Next_Check_Ms);
    Apply_Timer_Rule();
}

void TFKeystrelFirmWare::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (centred_) return;
    centred_ = true;
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TFKeystrelFirmWare::closeEvent(QCloseEvent* e) {
    // A settings file that cannot be written is reported but never keeps the
    // program from closing.
    Save_Setting();
    e->accept();
}

}  // namespace ks
