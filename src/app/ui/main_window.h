#pragma once
// The main window: identity of the build, the open project, the numbered
// configuration steps, the three icon buttons and the update-check timer.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "app/ui/version_check.h"
#include "core/clock.h"
#include "platform/ui/browser.h"

namespace ks {

struct App_State;
class Messages;
class Click_Label;
class Ks_Dialog;
class TFAbout;
class TFNew_Project;
class TFOpenConf;
class TFSoftOptions;
class TFBoot;

// The main window's steps: its step buttons and the dialogs it makes, in the
// order of their making (see Step_Table in main_window.cpp).
enum class Main_Step {
    New,
    Open,
    Par_Gen,
    Boot,
    S7_Protocol,
    KNX_Access,
    Create_Bin,
    PROFIBUS_GSD,
    IEC61850,
    TLS_Certificates,
    CAN_Rec_Frame,
    CAN_Send_Frame,
    PDO_CANopen,
    SDO_Client_CANopen,
    SDO_Server_CANopen,
    CANopen_EDS,
    SNMP_Trap,
    SNMP_MIB,
    MQTT_Set_Topic,
    Topic_Template,
    BACnet_Eng_Unit,
    BACnet_SetAccess,
    BACnet_EDE,
    OPC_UA_Server,
    PROFINET_XML,
    Count
};

class TFKeystrelFirmWare : public QWidget {
    Q_OBJECT
public:
    // Creating the window runs the start-up: folders under `program_dir`,
    // Keystrel.xml, the texts and the remembered project.
    TFKeystrelFirmWare(App_State& st, Messages& msg, const std::string& program_dir,
                       QWidget* parent = nullptr);
    ~TFKeystrelFirmWare() override;

    // Creates every other window once, in the program's fixed order. Called
    // once, right after the main window exists.
    void Create_Dialogs();

    // Captions, hints and the project labels from the text table.
    void Set_Lang();
    // After a language change: this window, then every dialog in order.
    void Change_Language();
    // Writes Keystrel.xml; a failure is reported, never thrown.
    bool Save_Setting();

    // Step 1.
    void Create_New_Project();
    void Open_Project();
    // Step 5: compile the open project and open the update dialog.
    void Update_Device();

    // The device description files of the sibling models, behind their
    // hidden buttons: ask for the file name, then write the file.
    void Make_GSD_File();
    void Build_EDS_File();
    void Make_MIB_File();
    void BACnet_EDE_File();
    // What the four share: the missing-input check, the save dialog in the
    // project folder, the file-name rule, the overwrite question, the write.
    void Make_Description(Main_Step step);
    // The clock that stamps the files written (tests set a fixed one).
    void Set_Clock(Clock clock) { clock_ = std::move(clock); }

    // One tick of Timer_Update: start the version check, whose answer shows or
    // hides LL_Update.
    void Timer_UpdateTimer();
    // Timer_Update runs only while both internet options are on; a running
    // timer is left alone.
    void Apply_Timer_Rule();
    // The two project labels from the open project.
    void Update_Project_Labels();
    // When the device was last updated from the open project, and whether
    // the project changed since; hidden when it never was.
    void Update_Sent_Label();

    // The whole dispatch of the window's buttons.
    void Btn_Click(QAbstractButton* button);

    // How links are opened (tests record them instead of starting a browser).
    void Set_Url_Opener(Url_Open_Function opener) { open_url_ = std::move(opener); }
    const Url_Open_Function& Url_Opener() const { return open_url_; }

    App_State& State() { return st_; }
    Messages& Msg() { return msg_; }

    // Every dialog the window created, in creation order.
    const std::vector<QWidget*>& Dialogs() const { return dialogs_; }

    // Controls.
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* LL_Update;
    QToolButton* Btn_Info;
    QToolButton* Btn_Opz;
    QToolButton* Btn_Close;
    QLabel* L_Begin;
    QFrame* Shape2;
    QLabel* L_Name_Conf;
    QLabel* L_Name_Conf_L2;
    QLabel* L_Last_Update;
    QLabel* L_Step_1;
    QLabel* L_Step_2;
    QLabel* L_Step_3;
    QLabel* L_Step_4;
    QLabel* L_Step_5;
    QLabel* L_Step_6;
    QLabel* L_Step_7;
    QLabel* L_Step_8;
    Click_Label* L_Morvane;
    QFrame* Shape1;

    // The update-check timer and the version check.
    QTimer Timer_Update;
    Version_Checker Version_Check;

    // The step's button (nullptr for a step without one), and its dialog
    // once Create_Dialogs made it (nullptr for a step the window does itself).
    QPushButton* Button(Main_Step s) const { return buttons_[static_cast<size_t>(s)]; }
    Ks_Dialog* Dialog(Main_Step s) const { return step_dialogs_[static_cast<size_t>(s)]; }

    // The dialogs of the window's own icons, created by Create_Dialogs.
    TFAbout* FAbout = nullptr;
    TFNew_Project* FNew_Project = nullptr;
    TFOpenConf* FOpenConf = nullptr;
    TFSoftOptions* FSoftOptions = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Shows `caption` on a step button, cut with an ellipsis when too wide.
    void Set_Step_Caption(QPushButton* b, const QString& caption);
    QPushButton* Step_Button(const char* name, int left, int top, bool shown);
    QToolButton* Icon_Button(const char* name, int left, const QIcon& icon);
    QLabel* Label(const char* name, int left, int top, bool bold, bool shown = true);
    // Shows a step dialog modally when it exists in this build.
    void Show_Modal(QWidget* dialog);
    void Show_Update_Link(bool newer);

    template <class T>
    T* Keep(T* dialog) {
        dialogs_.push_back(dialog);
        return dialog;
    }

    App_State& st_;
    Messages& msg_;
    Url_Open_Function open_url_;
    std::vector<QWidget*> dialogs_;
    static constexpr size_t Step_Count = static_cast<size_t>(Main_Step::Count);
    std::array<QPushButton*, Step_Count> buttons_{};
    std::array<Ks_Dialog*, Step_Count> step_dialogs_{};
    Clock clock_ = Local_Now;
    bool update_known_ = false;
    bool tick_query_ = false;  // the running version query is a tick's
    bool centred_ = false;
};

}  // namespace ks
