#pragma once
// The device update dialog: checks that the converter answers at the address
// typed, writes the update job file and runs the external update tool.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "image/compile_facts.h"
#include "image/reachability.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

class TFBoot : public Ks_Dialog {
    Q_OBJECT
public:
    enum Layout { Serial = 0, Ethernet = 1, Usb = 2 };

    TFBoot(App_State& st, Messages& msg, QWidget* parent = nullptr);
    ~TFBoot() override;

    void Set_Lang() override;

    // Which layout the next showing uses; this model uses Ethernet only.
    int Form_Type = Ethernet;
    // Outcome of the last echo request (see Ping_Result).
    int ping_res = Ping_None;

    // The echo client and clock of the reachability check; tests put
    // stand-ins here. The dialog does not own a client set from outside.
    void Set_Echo_Client(Echo_Client* client) { echo_ = client; }
    void Set_Ping_Clock(Ping_Clock clock) { clock_ = std::move(clock); }
    // How long the dialog waits for the update tool to end (tests shorten it).
    void Set_Tool_Wait_Ms(int ms) { tool_wait_ms_ = ms; }

    // What the compile before this showing made, shown above the options
    // (step 5 sets it before it opens the dialog).
    void Set_Compiled(const Compile_Facts& facts) { compiled_ = facts; }

    // The four octet texts joined with ".", exactly as typed.
    std::string Device_Address() const;
    bool Busy() const { return busy_; }

    // Controls.
    QFrame* P_IP_Address;
    QLabel* L_IP_Address;
    QLineEdit* E_IP1;
    QLineEdit* E_IP2;
    QLineEdit* E_IP3;
    QLineEdit* E_IP4;
    // Under the boxes, when they hold the project's address: where it comes
    // from, and the address used last as the second choice.
    QLabel* L_Address_Note;
    QPushButton* Btn_Last_Address;
    QFrame* P_Eth_Search;
    QLabel* L_List_Device;
    QPushButton* Btn_Search;
    QTableView* ACG_List_Devices;
    QCheckBox* CB_Find_All_Morvane;
    QFrame* P_Serial;
    QLabel* L_COM_Port;
    QComboBox* CB_COM_Port;
    QToolButton* Btn_COM_List;
    QFrame* P_Options;
    QLabel* L_Update_Option;
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QFrame* P_Compiled;
    QLabel* L_Compiled;       // records, warnings, bank sizes and digests
    QPushButton* Btn_Update;  // the frame's OK button under its own name
    // The commissioning report of the project just compiled (the dialog
    // opens only after a successful compile).
    QPushButton* Btn_Save_Report;
    QLabel* L_Status;  // what runs right now (check or tool), a line of its own above the buttons

    // Asks where the report goes, offering `suggested` (the project's
    // folder and Report_File_Name, as a PDF): the chosen path in UTF-8, empty
    // when cancelled. A native dialog by default; tests put their answer here.
    std::function<std::string(const std::string& suggested)> Choose_Report_File;
    // Asks for the earlier version of the project the report compares with
    // (after the user agreed to name one): a folder, empty when cancelled.
    std::function<std::string()> Choose_Compare_Folder;
    // Opens the saved report (after the user agreed): the system's viewer
    // by default; tests put their stand-in here.
    std::function<void(const std::string&)> Open_Report;

public slots:
    void Btn_UpdateClick();
    void Btn_Save_ReportClick();
    void Btn_COM_ListClick();
    // Escape and Cancel; ignored while the check or the tool runs.
    void reject() override;

protected:
    void Build_Contents() override;
    void FormShow();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void Layout_Buttons() override;

private:
    bool Send_Ping();
    bool KeyPress(QLineEdit* box, QChar key);
    void update_ComPort();
    void Update_Ethernet();
    void Set_Busy(const QString& status);
    void Clear_Busy();

    std::unique_ptr<Echo_Client> own_echo_;
    Echo_Client* echo_ = nullptr;
    Ping_Clock clock_;
    // Fills the boxes with an address given as "a.b.c.d".
    void Put_Address(const std::string& address);

    // The note and the second-choice button as the boxes' address asks.
    void Show_Address_Choice();

    std::string project_address_;   // the project's own, "" when it gives none
    std::string last_address_;      // the one used last, "" when none is valid
    bool showing_project_ = false;  // the boxes hold project_address_
    std::optional<Compile_Facts> compiled_;
    std::vector<Problem> ping_problems_;  // why the last check failed
    int tool_wait_ms_ = 150000;
    int64_t tool_pid_ = 0;  // a tool left running after its wait
    bool busy_ = false;
};

}  // namespace ks
