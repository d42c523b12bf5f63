#pragma once
// The main window: identity of the build, the open project, the numbered
// configuration steps, the three icon buttons and the update-check timer.
// The steps of the project files and of the device descriptions come from
// their registries' rows; the window's own are new, open and update.
#include <QFileSystemWatcher>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/version_check.h"
#include "core/clock.h"
#include "family/ui/bacnet_unit_dialog.h"
#include "family/ui/topic_template_dialog.h"
#include "image/ui/boot_dialog.h"
#include "platform/file_lock.h"
#include "platform/ui/browser.h"
#include "session/project_file_id.h"
#include "session/step_place.h"

namespace ks {

struct App_State;
class Messages;
class Click_Label;
class Ks_Dialog;
class TFAbout;
class TFNew_Project;
class TFOpenConf;
class TFSoftOptions;
struct Description_Generator;
struct Project_File_Entry;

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
    // Opens project `name` as Open does once it is chosen.
    void Open_Project_Named(const std::string& name);
    // After the open project changed: takes its lock (a copy of the
    // program that has it open already is asked about: read-only, or no
    // project), watches its folder and shows it.
    void Hold_Project();
    // Whether the open project's folder is still there; when it went (deleted
    // or moved), no project is open any more and the user is told why.
    bool Project_Still_There();
    // Step 4, beside the KNX access table: the group monitor, over that
    // table's dialog, whose rules it shows the telegrams by.
    void Monitor_Bus();
    // Step 5: compile the open project and open the update dialog.
    void Update_Device();

    // The device description files of the sibling models, behind their
    // hidden buttons: ask for the file name, then write the file.
    void Make_GSD_File();
    void Build_EDS_File();
    void Make_MIB_File();
    void BACnet_EDE_File();
    // What every description step does: the missing-input check, the save
    // dialog in the project folder, the file-name rule, the overwrite
    // question, the write.
    void Make_Description(const Description_Generator& g);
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

    // The window's own step buttons.
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_CreateBin = nullptr;
    QPushButton* Btn_Monitor_Bus = nullptr;
    QPushButton* Btn_PROFINET_XML = nullptr;  // a sibling model's, hidden and idle

    // A project file's step button, and its dialog once Create_Dialogs
    // made it; nullptr when the file's registry row has none.
    QPushButton* Button(Project_File_Id file) const;
    Ks_Dialog* Dialog(Project_File_Id file) const;
    // The step button of the description of that kind; nullptr for none.
    QPushButton* Description_Button(std::string_view kind) const;

    // The dialogs of the window's own icons and steps, created by
    // Create_Dialogs: the update of step 5, and the template and unit
    // dialogs that the topic and BACnet dialogs share.
    TFAbout* FAbout = nullptr;
    TFNew_Project* FNew_Project = nullptr;
    TFOpenConf* FOpenConf = nullptr;
    TFSoftOptions* FSoftOptions = nullptr;
    TFBoot* FBoot = nullptr;
    TFTopicTemplate* FTopicTemplate = nullptr;
    TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Shows `caption` on a step button, cut with an ellipsis when too wide.
    void Set_Step_Caption(QPushButton* b, const QString& caption);
    QPushButton* Step_Button(const Step_Place& place);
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

    // One step of the window, its own or a registry row's, in the order
    // of Step_Place::order.
    struct Step {
        Step_Place place;
        const Project_File_Entry* file = nullptr;
        const Description_Generator* description = nullptr;
        // Makes the step's dialog; empty for a step without one.
        std::function<Ks_Dialog*()> make = nullptr;
        // The window's member that holds an own step's button.
        QPushButton** keep = nullptr;
        QPushButton* button = nullptr;
        Ks_Dialog* dialog = nullptr;
    };
    // The window's own steps and the registries' rows, ordered.
    std::vector<Step> Collect_Steps();

    App_State& st_;
    Messages& msg_;
    Url_Open_Function open_url_;
    std::vector<QWidget*> dialogs_;
    std::vector<Step> steps_;
    Clock clock_ = Local_Now;
    bool update_known_ = false;
    bool tick_query_ = false;  // the running version query is a tick's
    bool centred_ = false;
    // The open project's lock, while this copy has it.
    std::unique_ptr<Hold_Lock> project_lock_;
    // The folder holding the open project's, whose list shows a move or a
    // delete of it.
    QFileSystemWatcher project_watch_;
    // The project whose folder went while it was open; empty otherwise.
    std::string vanished_;
};

}  // namespace ks
