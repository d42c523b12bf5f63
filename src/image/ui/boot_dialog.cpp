/*
 * Dialog that sends a compiled configuration or firmware to a device and writes the commissioning
 * report. Widgets are built on first use by Build_Contents as fixed-height panels stacked
 * vertically. Each show runs FormShow, which picks the panels for Form_Type, chooses between the
 * project's device address and the last one used, sums the panel heights into a fixed window size
 * and restores the saved options. For Ethernet, Update_Ethernet checks the firmware file, pings
 * the device, writes the job and runs the external update tool, then keeps a sent snapshot on
 * success. busy_ is shared by Set_Busy, Clear_Busy, the click handlers and closing, so nothing
 * re-enters while a ping or the tool runs.
 */
#include "image/ui/boot_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/messages.h"
#include "core/text_util.h"
#include "image/compile_facts.h"
#include "image/report.h"
#include "image/sent_snapshots.h"
#include "image/ui/report_dialog.h"
#include "image/ui/report_pdf.h"
#include "image/update_job.h"
#include "platform/decimal_separator.h"
#include "platform/serial_ports.h"
#include "platform/ui/start_program.h"
#include "platform/update_tool.h"
#include "session/app_state.h"
#include "session/project_file_id.h"
#include "tables/conversions.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "widgets/ui/icons.h"

namespace ks {

namespace {

// The window width is fixed; panel widths and FormShow's height sum depend on it.
constexpr int Client_Width = 449;
constexpr int Address_Panel_Height = 49;
constexpr int Address_Choice_Height = 92;  // with the note and the second choice below the boxes
// Room for four lines: a language's longer words wrap the first line.
constexpr int Compiled_Panel_Height = 72;
constexpr int Status_Panel_Height = 40;  // two lines: an update's outcome wraps
// FormShow never shows the search panel, so this height never enters the window height.
constexpr int Search_Panel_Height = 160;
constexpr int Serial_Panel_Height = 49;
constexpr int Options_Panel_Height = 72;
constexpr int Right_Column = 220;  // where the input controls start

// The fixed height lets FormShow compute the window height by adding panel heights.
QFrame* Panel(QWidget* parent, const char* name, int height) {
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFixedHeight(height);
    return p;
}

template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Case-insensitive match against an upper-case extension; the path must be longer than the
// extension, so a path that is only ".pdf" gives false.
bool Has_Extension(const std::string& path, std::string_view upper_extension) {
    return path.size() > upper_extension.size() &&
           Upper_Ascii_Equals(std::string_view(path).substr(path.size() - upper_extension.size()),
                              upper_extension);
}

// Keeps the dot key from moving focus into a hidden or disabled box.
bool Can_Focus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

TFBoot::TFBoot(App_State& st, Messages& msg, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use), clock_(System_Ping_Clock()) {
    // Only what a dialog never opened needs; the rest on first use.
    setObjectName(QStringLiteral("FBoot"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Controls are placed at absolute positions inside each panel; only the panels go through the
// vertical layout.
void TFBoot::Build_Contents() {
    Header()->setObjectName(QStringLiteral("P_Title"));
    Bottom()->setObjectName(QStringLiteral("P_Button"));

    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    // Address: a prompt and four octet boxes separated by dots.
    P_IP_Address = Panel(Body(), "P_IP_Address", Address_Panel_Height);
    L_IP_Address = Named(new QLabel(P_IP_Address), "L_IP_Address");
    L_IP_Address->setGeometry(16, 16, Right_Column - 24, 17);
    // Pointers to the members let one loop both create each box and store it.
    QLineEdit** boxes[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    const char* box_names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        auto* e = Named(new QLineEdit(QStringLiteral("0"), P_IP_Address), box_names[i]);
        e->setGeometry(Right_Column + i * 54, 13, 42, 22);
        e->setAlignment(Qt::AlignCenter);
        // The filter routes key presses to KeyPress, which turns '.' into a jump to the next box.
        e->installEventFilter(this);
        *boxes[i] = e;
        if (i < 3) {
            auto* dot = new QLabel(QStringLiteral("."), P_IP_Address);
            // Each box is 42 wide at a 54 step, so the dot sits at +44 in the 12-pixel gap before
            // the next box.
            dot->setGeometry(Right_Column + i * 54 + 44, 13, 8, 22);
            dot->setAlignment(Qt::AlignCenter);
        }
    }

    // The project's address proposed: said so, and the last one offered.
    L_Address_Note = Named(new QLabel(P_IP_Address), "L_Address_Note");
    L_Address_Note->setGeometry(16, 42, Client_Width - 32, 17);
    Set_Text_Colour(L_Address_Note, Label_Grey());
    Btn_Last_Address = Named(new QPushButton(P_IP_Address), "Btn_Last_Address");
    Btn_Last_Address->setAutoDefault(false);
    Btn_Last_Address->move(16, 62);
    // Flips between the project and the last address; Show_Address_Choice then relabels the button
    // to offer the other one.
    connect(Btn_Last_Address, &QPushButton::clicked, this, [this] {
        showing_project_ = !showing_project_;
        Put_Address(showing_project_ ? project_address_ : last_address_);
        Show_Address_Choice();
    });

    // Device search: carried by the dialog but shown by no layout of this model.
    P_Eth_Search = Panel(Body(), "P_Eth_Search", Search_Panel_Height);
    L_List_Device = Named(new QLabel(P_Eth_Search), "L_List_Device");
    L_List_Device->setGeometry(16, 8, 300, 17);
    Btn_Search = Named(new QPushButton(P_Eth_Search), "Btn_Search");
    Btn_Search->setGeometry(Client_Width - 16 - 110, 4, 110, 28);
    Btn_Search->setAutoDefault(false);
    ACG_List_Devices = Named(new QTableView(P_Eth_Search), "ACG_List_Devices");
    // Two columns; their headers are set in Set_Lang so they follow the language.
    ACG_List_Devices->setModel(new QStandardItemModel(0, 2, ACG_List_Devices));
    ACG_List_Devices->setGeometry(16, 36, Client_Width - 32, 96);
    CB_Find_All_Morvane = Named(new QCheckBox(P_Eth_Search), "CB_Find_All_Morvane");
    CB_Find_All_Morvane->setGeometry(16, 136, 300, 20);

    // Serial port: the COM port list and its refresh button.
    P_Serial = Panel(Body(), "P_Serial", Serial_Panel_Height);
    L_COM_Port = Named(new QLabel(P_Serial), "L_COM_Port");
    L_COM_Port->setGeometry(16, 4, Right_Column - 24, 40);
    L_COM_Port->setWordWrap(true);  // the USB wording takes two lines
    CB_COM_Port = Named(new QComboBox(P_Serial), "CB_COM_Port");
    CB_COM_Port->setGeometry(Right_Column, 13, 180, 22);
    Btn_COM_List = Named(new QToolButton(P_Serial), "Btn_COM_List");
    Btn_COM_List->setIcon(Standard_Icon(QStyle::SP_BrowserReload));
    Btn_COM_List->setGeometry(Right_Column + 188, 12, 24, 24);
    connect(Btn_COM_List, &QToolButton::clicked, this, &TFBoot::Btn_COM_ListClick);

    // Options: what to load and whether to read it back.
    P_Options = Panel(Body(), "P_Options", Options_Panel_Height);
    L_Update_Option = Named(new QLabel(P_Options), "L_Update_Option");
    L_Update_Option->setGeometry(16, 16, Right_Column - 24, 17);
    CB_Update_Options = Named(new QComboBox(P_Options), "CB_Update_Options");
    CB_Update_Options->setGeometry(Right_Column, 13, 212, 22);
    CB_Update_Option_Read_Back = Named(new QCheckBox(P_Options), "CB_Update_Option_Read_Back");
    CB_Update_Option_Read_Back->setGeometry(Right_Column, 42, 212, 20);

    // What the compile made: the facts to check before sending them.
    P_Compiled = Panel(Body(), "P_Compiled", Compiled_Panel_Height);
    L_Compiled = Named(new QLabel(P_Compiled), "L_Compiled");
    L_Compiled->setGeometry(16, 4, Client_Width - 32, Compiled_Panel_Height - 8);
    L_Compiled->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Compiled->setWordWrap(true);
    L_Compiled->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // What runs right now, on a line of its own: the address fits whole.
    auto* status = Panel(Body(), "P_Status", Status_Panel_Height);
    L_Status = Named(new QLabel(status), "L_Status");
    L_Status->setGeometry(16, 2, Client_Width - 32, Status_Panel_Height - 4);
    L_Status->setWordWrap(true);
    Set_Text_Colour(L_Status, Label_Grey());

    body->addWidget(P_IP_Address);
    body->addWidget(P_Eth_Search);
    body->addWidget(P_Serial);
    body->addWidget(P_Options);
    body->addWidget(P_Compiled);
    body->addWidget(status);
    body->addStretch(1);

    // The base dialog's OK button serves as Update.
    Btn_Update = Btn_OK;
    Btn_Update->setObjectName(QStringLiteral("Btn_Update"));
    Btn_Update->setFixedSize(170, 28);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    Btn_Save_Report = Named(new QPushButton(Bottom()), "Btn_Save_Report");
    Btn_Save_Report->setFixedSize(130, 28);
    Btn_Save_Report->setAutoDefault(false);
    connect(Btn_Save_Report, &QPushButton::clicked, this, &TFBoot::Btn_Save_ReportClick);

    // The title stays empty until Set_Lang sets it for the layout.
    setWindowTitle(QString());
}

TFBoot::~TFBoot() = default;

// Right-aligned with 8-pixel gaps: Update, then Cancel to its left, then Save Report; it runs
// again when Save Report is hidden or shown.
void TFBoot::Layout_Buttons() {
    const int w = Bottom()->width();
    Btn_Update->move(w - 16 - Btn_Update->width(), 6);
    Btn_Cancel->move(Btn_Update->x() - 8 - Btn_Cancel->width(), 6);
    Btn_Save_Report->move(Btn_Cancel->x() - 8 - Btn_Save_Report->width(), 6);
}

void TFBoot::Set_Lang() {
    if (!Built()) return;  // applied when built
    auto tx = [this](int i) { return Tx(st_, i); };
    // Clamping keeps the ids within three pairs: layout 1 takes 1002 for the title and 1003 for
    // the description.
    const int layout = std::clamp(Form_Type, 0, 2);
    setWindowTitle(tx(1000 + 2 * layout));
    L_SW_Desc->setText(tx(1001 + 2 * layout));

    L_IP_Address->setText(tx(1006));
    QLineEdit* boxes[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i) boxes[i]->setToolTip(tx(1021 + i));

    L_Update_Option->setText(tx(1014));
    // The options are refilled in the new language and reset to the first; FormShow restores the
    // saved choice afterwards.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({tx(1015), tx(1016), tx(1017)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Options->setToolTip(tx(1032));
    CB_Update_Option_Read_Back->setText(tx(1018));
    CB_Update_Option_Read_Back->setToolTip(tx(1033));
    Btn_Cancel->setText(tx(1019));
    Btn_Cancel->setToolTip(tx(1034));
    Btn_Update->setText(tx(1020));
    Btn_Save_Report->setText(tx(added_text::Report_Save));
    Btn_Update->setToolTip(tx(1035));

    L_List_Device->setText(tx(1009));
    Btn_Search->setText(tx(1010));
    Btn_Search->setToolTip(tx(1029));
    auto* devices = static_cast<QStandardItemModel*>(ACG_List_Devices->model());
    devices->setHorizontalHeaderLabels({tx(1011), tx(1012)});
    ACG_List_Devices->setToolTip(tx(1030));
    CB_Find_All_Morvane->setText(tx(1013));
    CB_Find_All_Morvane->setToolTip(tx(1031));

    if (compiled_) {
        // The label gets the text built with a limit of 24, and the tooltip the full text.
        L_Compiled->setText(QString::fromStdString(Compile_Facts_Text(*compiled_, st_.Text_Table, 24)));
        L_Compiled->setToolTip(QString::fromStdString(Compile_Facts_Text(*compiled_, st_.Text_Table)));
    }
    Show_Address_Choice();

    // The serial panel's prompts: the USB layout has its own wording.
    const bool usb = layout == Usb;
    L_COM_Port->setText(tx(usb ? 1008 : 1007));
    CB_COM_Port->setToolTip(tx(usb ? 1026 : 1025));
    Btn_COM_List->setToolTip(tx(usb ? 1028 : 1027));
}

void TFBoot::showEvent(QShowEvent* e) {
    // FormShow runs before the base showEvent, so size, position and texts are set before the
    // dialog appears.
    FormShow();
    Ks_Dialog::showEvent(e);
}

void TFBoot::FormShow() {
    Set_Lang();
    L_SW_Code->setText(QString::fromLatin1(App_State::SW_Code));

    // Every optional panel is hidden first; only those that suit Form_Type are shown below.
    P_IP_Address->hide();
    P_Eth_Search->hide();
    P_Options->hide();
    P_Serial->hide();
    // The address the project gives first; the one used last (with any
    // project) is the second choice.
    const std::optional<std::string> own = Project_Device_Address(st_.Path(Project_File_Id::ParGen));
    project_address_ = own.value_or("");
    const Ip_Parts last = Check_IP_Text(st_.Last_IP_Address);
    // A valid last address is rebuilt with each part trimmed; an invalid one becomes empty and is
    // never offered.
    last_address_ = last.valid ? Trim(last.parts[0]) + "." + Trim(last.parts[1]) + "." + Trim(last.parts[2]) +
                                     "." + Trim(last.parts[3])
                               : std::string();
    showing_project_ = own.has_value();
    // With a project address the panel grows to hold the note and the second-choice button.
    P_IP_Address->setFixedHeight(showing_project_ ? Address_Choice_Height : Address_Panel_Height);
    P_Compiled->setVisible(compiled_.has_value());
    // Called again because Show_Address_Choice needs the addresses and showing_project_, which are
    // set only after the first call.
    Set_Lang();

    // For Ethernet with compile facts and a project address: header + bottom + 40 + 72 + 92 + 72.
    int height = Header()->height() + Bottom()->height() + Status_Panel_Height;
    if (compiled_) height += Compiled_Panel_Height;
    if (Form_Type == Ethernet) {
        P_IP_Address->show();
        height += P_IP_Address->height();
    } else {
        // Serial and USB: the port list above the options.
        P_Serial->show();
        height += P_Serial->height();
    }
    P_Options->show();
    height += P_Options->height();
    setFixedSize(Client_Width, height);
    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, Btn_Last_Address);
    setTabOrder(Btn_Last_Address, Btn_Search);
    setTabOrder(Btn_Search, CB_Find_All_Morvane);
    setTabOrder(CB_Find_All_Morvane, CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    setTabOrder(CB_Update_Option_Read_Back, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);
    setTabOrder(Btn_Update, CB_COM_Port);
    setTabOrder(CB_COM_Port, Btn_COM_List);

    // The project address comes first; otherwise the last address is used only when it parsed as
    // valid.
    if (showing_project_)
        Put_Address(project_address_);
    else if (!last_address_.empty())
        Put_Address(st_.Last_IP_Address);
    const int option = st_.Update_Option_Index;
    // A saved index outside the list falls back to the first option.
    CB_Update_Options->setCurrentIndex(option >= 0 && option < CB_Update_Options->count() ? option : 0);
    CB_Update_Option_Read_Back->setChecked(st_.Update_Read_Back);

    Btn_Update->setEnabled(Form_Type != Usb);  // the USB layout has no update of its own
    if (Form_Type != Ethernet) update_ComPort();

    // Centred on the parent's screen, or on the primary screen when there is no parent.
    if (const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    if (Form_Type == Ethernet) E_IP1->setFocus();
}

void TFBoot::Put_Address(const std::string& address) {
    // An invalid address leaves the boxes as they were.
    const Ip_Parts parts = Check_IP_Text(address);
    if (!parts.valid) return;
    QLineEdit* boxes[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::fromStdString(parts.parts[i]));
}

void TFBoot::Show_Address_Choice() {
    // Only with a project address: otherwise the boxes hold the last one
    // as they always did, and nothing is to be chosen.
    const bool choice = !project_address_.empty();
    L_Address_Note->setVisible(choice);
    L_Address_Note->setText(showing_project_ ? Tx(st_, added_text::Boot_Project_Address) : QString());
    // The second choice appears only when a valid last address was used and it differs from the
    // project's.
    const bool other =
        choice && st_.Last_IP_Address_Used && !last_address_.empty() && last_address_ != project_address_;
    Btn_Last_Address->setVisible(other);
    Btn_Last_Address->setText(
        showing_project_
            ? Tx(st_, added_text::Boot_Last_Address) + QString::fromStdString(last_address_)
            : Tx(st_, added_text::Boot_Project_Address_Use) + QString::fromStdString(project_address_));
    // The button takes its natural width but never more than the client width less the margins.
    Btn_Last_Address->resize(std::min(Client_Width - 32, Btn_Last_Address->sizeHint().width()), 24);
}

bool TFBoot::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(obj);
        const QString text = static_cast<QKeyEvent*>(e)->text();
        // Only single-character key presses on a box reach KeyPress; true swallows the event.
        if (box && text.size() == 1 && KeyPress(box, text.at(0))) return true;
    }
    return Ks_Dialog::eventFilter(obj, e);
}

bool TFBoot::KeyPress(QLineEdit* box, QChar key) {
    if (key != QLatin1Char('.')) return false;
    // From E_IP4 there is no next box, yet the dot is still swallowed.
    QLineEdit* next = box == E_IP1 ? E_IP2 : box == E_IP2 ? E_IP3 : box == E_IP3 ? E_IP4 : nullptr;
    if (next && Can_Focus(next)) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }
    return true;  // the dot itself is never typed into a box
}

std::string TFBoot::Device_Address() const {
    // The boxes are joined as typed; Send_Ping and the job receive this text without further
    // checks here.
    return (E_IP1->text() + QLatin1Char('.') + E_IP2->text() + QLatin1Char('.') + E_IP3->text() +
            QLatin1Char('.') + E_IP4->text())
        .toStdString();
}

void TFBoot::Set_Busy(const QString& status) {
    // busy_ blocks closing, reject and both buttons' handlers until Clear_Busy.
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Btn_Save_Report->hide();
    Layout_Buttons();
    L_Status->setText(status);
    Body()->setEnabled(false);
    Btn_Update->setEnabled(false);
    Btn_Cancel->setEnabled(false);
    // Paints the status and disabled state before the blocking work begins.
    QCoreApplication::processEvents();
}

void TFBoot::Clear_Busy() {
    // Paint what changed meanwhile; input given during the wait was dropped
    // by Start_Program and reaches nothing.
    QCoreApplication::processEvents();
    Body()->setEnabled(true);
    Btn_Update->setEnabled(Form_Type != Usb);
    Btn_Cancel->setEnabled(true);
    L_Status->clear();
    Btn_Save_Report->show();
    Layout_Buttons();
    QApplication::restoreOverrideCursor();
    busy_ = false;
}

bool TFBoot::Send_Ping() {
    Echo_Client* client = echo_;
    if (!client) {
        // An injected echo_ takes precedence; otherwise a system client is made once and reused on
        // later pings.
        if (!own_echo_) own_echo_ = Make_System_Echo_Client();
        client = own_echo_.get();
    }
    const std::string address = Device_Address();
    // Reset first, so ping_res never holds an earlier result while the check runs.
    ping_res = Ping_None;
    Set_Busy(Tx(st_, added_text::Status_Checking_Device) + QString::fromStdString(address) +
             QStringLiteral(" ..."));
    const Ping_Report rep = ks::Send_Ping(
        *client, address, [] { QCoreApplication::processEvents(); }, clock_);
    Clear_Busy();
    ping_res = rep.ping_res;
    // The problems are kept for Update_Ethernet to show; this method only reports reachability.
    ping_problems_ = rep.problems;
    return rep.reachable;
}

void TFBoot::Btn_Save_ReportClick() {
    if (busy_) return;
    // The title block and the sections, as last chosen for this project.
    Report_Options options;
    {
        // Scoped so the choice dialog closes before the file dialog opens.
        TFReport choose(st_, msg_, this);
        choose.Set_Choices(Load_Report_Choices(st_.Project_Path));
        if (choose.exec() != QDialog::Accepted) return;
        options = choose.Choices();
    }
    const std::vector<Problem> kept = Save_Report_Choices(st_.Project_Path, options);
    // A failure to save the choices only warns; the report is still written.
    if (!kept.empty()) msg_.Warning(Damage_Text(kept, st_.Text_Table));  // the report can still be written

    // In the folder of the last report, else the project's.
    const std::string suggested = Join_Path(st_.Start_Folder(Folder_Kind::Report),
                                            Report_File_Name(st_.Project_Path, Local_Now()) + ".pdf");
    std::string path;
    // A hook set by the caller replaces the file dialog.
    if (Choose_Report_File) {
        path = Choose_Report_File(suggested);
    } else {
        const QString caption = Tx(st_, added_text::Report_Save).remove(QStringLiteral("..."));
        const QString html = Tx(st_, added_text::Report_Files), pdf = Tx(st_, added_text::Report_Pdf_Files);
        QString chosen_filter;
        path = QFileDialog::getSaveFileName(this, caption, QString::fromStdString(suggested),
                                            pdf + QStringLiteral(";;") + html, &chosen_filter)
                   .toStdString();
        // A name typed without its extension takes the chosen type's.
        if (!path.empty() && chosen_filter == pdf && !Has_Extension(path, ".PDF")) path += ".pdf";
    }
    if (path.empty()) return;
    st_.Note_Folder(Folder_Kind::Report, Parent_Folder(path));
    const bool as_pdf = Has_Extension(path, ".PDF");
    // "site" becomes "site.html", while "site.PDF" stays as it is and is written as PDF.
    if (!as_pdf && !Has_Extension(path, ".HTML")) path += ".html";

    // The usual question on site: what differs from what the device holds.
    const std::optional<std::string> sent = Last_Sent(st_.Project_Path);
    const std::optional<Local_Time> sent_time = sent ? Sent_Time(*sent) : std::nullopt;
    if (!(options.sections & Section_Changes)) {
        // No changes section chosen: nothing to compare with.
    } else if (sent && sent_time &&
               msg_.Confirm(
                   Fill_Percent_D(st_.Text(added_text::Report_Compare_Sent), {Date_Time_Text(*sent_time)}))) {
        options.compare_with = *sent;
    } else if ((sent && sent_time) || msg_.Confirm(st_.Text(added_text::Report_Compare_Question))) {
        // "No" to the sent copy already asked for another version: one
        // question, then the folder. A folder not chosen leaves the report
        // without the comparison, not unwritten.
        if (Choose_Compare_Folder) {
            options.compare_with = Choose_Compare_Folder();
        } else {
            // Versions of a project usually lie side by side.
            const QString start = QString::fromStdString(Parent_Folder(st_.Project_Path));
            options.compare_with =
                QFileDialog::getExistingDirectory(this, Tx(st_, added_text::Report_Compare_Folder), start)
                    .toStdString();
        }
    }
    // The wait cursor covers the writing, and is restored before any message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string date = Report_Date(Local_Now());
    const std::vector<Problem> failed =
        as_pdf ? Save_Report_Pdf(st_.Project_Path, path, date, st_.Text_Table, Decimal_Separator(), options)
               : Save_Commissioning_Report(st_.Project_Path, path, date, st_.Text_Table, Decimal_Separator(),
                                           options);
    QApplication::restoreOverrideCursor();
    if (!failed.empty()) {
        msg_.Error(Damage_Text(failed, st_.Text_Table));
        return;
    }
    // Asked only after the report was written without failures.
    if (msg_.Confirm(Fill_Percent_D(st_.Text(added_text::Report_Open_Question), {path}))) {
        if (Open_Report)
            Open_Report(path);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
}

void TFBoot::Btn_UpdateClick() {
    // Ignored while busy or hidden, so a queued click cannot start a second run.
    if (busy_ || !isVisible()) return;
    switch (Form_Type) {
        case Ethernet:
            Update_Ethernet();
            break;
        case Serial:
            // No transfer over the serial port in this model: only the choice is kept.
            st_.Update_Option_Index = CB_Update_Options->currentIndex();
            st_.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();
            break;
        default:
            break;
    }
}

void TFBoot::Update_Ethernet() {
    // Two tools at once would both talk to the converter's boot loader.
    if (tool_pid_ != 0 && Program_Still_Running(tool_pid_)) {
        msg_.Error(st_.Text(added_text::Update_Tool_Busy));
        return;
    }
    // A pid whose program has ended is forgotten.
    tool_pid_ = 0;
    // Said before the device is even asked: a job naming a firmware file
    // that is not there makes the tool fail on site without a word.
    if (const std::string firmware = Firmware_Path(st_.Master_Dir);
        Sends_Firmware(CB_Update_Options->currentIndex()) && !Is_File(firmware)) {
        // Firmware alone with no file is refused; other firmware-sending options ask whether to
        // continue and then switch to configuration only.
        if (CB_Update_Options->currentIndex() == Update_Firmware) {
            msg_.Error(Fill_Percent_D(st_.Text(added_text::Update_Firmware_Missing), {firmware}));
            return;
        }
        if (!msg_.Confirm(Fill_Percent_D(st_.Text(added_text::Update_Configuration_Only), {firmware})))
            return;
        CB_Update_Options->setCurrentIndex(Update_Configuration);
    }
    const std::string address = Device_Address();
    // An unreachable device shows each problem at its own severity and stops the update.
    if (!Send_Ping()) {
        for (const Problem& p : ping_problems_) {
            const std::string text = Problem_Text(p, st_.Text_Table);
            p.kind == Problem_Kind::Warning ? msg_.Warning(text) : msg_.Error(text);
        }
        return;
    }
    // The address and options are saved only once the device answered.
    st_.Last_IP_Address = address;
    st_.Last_IP_Address_Used = true;
    st_.Update_Option_Index = CB_Update_Options->currentIndex();
    st_.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();

    Update_Job job;
    job.Device_Address = address;
    job.Option_Index = st_.Update_Option_Index;
    job.Read_Back = st_.Update_Read_Back;
    job.Master_Dir = st_.Master_Dir;
    job.Project_Path = st_.Project_Path;
    // A refused job stops the update before the tool is looked for.
    if (const std::vector<Problem> refused = Compile_XML_Parameter_New_Boot(job, st_.Program_Dir);
        !refused.empty()) {
        msg_.Error(Damage_Text(refused, st_.Text_Table));
        return;
    }

    const std::string tool = Join_Path(st_.Program_Dir, Update_Tool_Name);
    if (!Is_File(tool)) {
        msg_.Error(st_.Text(added_text::Update_Tool_Not_Found) + tool);
        return;
    }
    // What the tool sends is what lies in the project as it starts; kept
    // only once the tool says it was loaded.
    const bool sends_configuration = job.Option_Index != Update_Firmware;
    // Read before the tool starts, because the snapshot must match what the tool loaded; a
    // firmware-only update sends no configuration, so nothing is read.
    const Sent_Files sent = sends_configuration ? Read_Sent_Files(st_.Project_Path) : Sent_Files{};
    Set_Busy(Tx(st_, added_text::Status_Running_Tool) + QString::fromLatin1(Update_Tool_Name) +
             QStringLiteral(" ..."));
    int exit_code = 0;
    int64_t pid = 0;
    // Started in the program's folder, where its job file lies.
    const Start_Outcome outcome =
        Start_Program(tool, {}, false, tool_wait_ms_, &pid, &exit_code, st_.Program_Dir);
    Clear_Busy();
    switch (outcome) {
        case Start_Outcome::Not_Started:
            msg_.Error(st_.Text(added_text::Update_Tool_Not_Started) + tool);
            break;
        case Start_Outcome::Still_Running:
            // The pid is kept so the next update refuses to start while this tool runs.
            tool_pid_ = pid;
            msg_.Warning(st_.Text(added_text::Update_Tool_Still_Running) + tool);
            break;
        case Start_Outcome::Ended:
            if (exit_code != 0) {
                msg_.Error(st_.Text(added_text::Update_Tool_Exit_Code) + std::to_string(exit_code));
            } else {
                // Said in the dialog, where the engineer looks next; only a
                // snapshot that could not be kept asks for a box.
                L_Status->setText(QString::fromStdString(
                    Fill_Percent_D(st_.Text(added_text::Update_Ended_Well),
                                   {Date_Time_Text(Local_Now(), true).substr(11),
                                    CB_Update_Options->currentText().toStdString(), address})));
                if (!sends_configuration) break;
                // Taken at the moment the tool ended well; a failure here only warns, since the
                // device was already updated.
                const Sent_Kept kept = Keep_Sent(st_.Project_Path, sent, Local_Now());
                if (!kept.problems.empty())
                    msg_.Warning(st_.Text(added_text::Sent_Not_Kept) +
                                 Damage_Text(kept.problems, st_.Text_Table));
            }
            break;
    }
    // The dialog stays open for another update; Cancel closes it.
}

void TFBoot::update_ComPort() {
    CB_COM_Port->clear();
    for (const std::string& port : List_COM_Ports()) CB_COM_Port->addItem(QString::fromStdString(port));
    // An empty port list leaves the combo box with no selection.
    if (CB_COM_Port->count() > 0) CB_COM_Port->setCurrentIndex(0);
}

void TFBoot::Btn_COM_ListClick() { update_ComPort(); }

void TFBoot::closeEvent(QCloseEvent* e) {
    if (busy_) {
        // Closing waits until the ping or the tool has finished.
        e->ignore();  // the check or the tool is still running
        return;
    }
    Ks_Dialog::closeEvent(e);
}

void TFBoot::reject() {
    // Escape and Cancel do nothing while busy.
    if (!busy_) Ks_Dialog::reject();
}

}  // namespace ks
