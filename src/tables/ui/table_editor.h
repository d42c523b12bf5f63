#pragma once
// The one editor dialog of every declared table: one grid per list (pages
// when a file has several) over an Edit_Session, the six buttons of the
// bottom band, the questions the session's verdicts call for, and the
// window's place. A table's dialog is this editor given its declaration
// (whose look names the dialog and its texts).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <functional>
#include <string>
#include <vector>

#include "session/app_state.h"
#include "tables/edit/edit_session.h"
#include "tables/table_access.h"
#include "tables/ui/grid_menu.h"
#include "tables/ui/grid_view.h"
#include "widgets/ui/ks_dialog.h"
#include "widgets/ui/recovery_keeper.h"
#include "widgets/ui/save_guard.h"

namespace ks {

class Table_Editor : public Ks_Dialog {
    Q_OBJECT
public:
    // The dialog of `table` (its look the declaration's) over the project's `file`.
    Table_Editor(App_State& st, Messages& msg, const Table_Access& table, Project_File_Id file,
                 QWidget* parent = nullptr);
    // The grids go before their models: an editor still open commits into
    // its model as it closes.
    ~Table_Editor() override;

    // Null until the dialog is built (first showing or use).
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;

    void Set_Lang() override;
    // F1 opens the manual at the place its declaration's look gives, or,
    // where that place lists its columns, at the current cell's column.
    const Help_Place* Manual_Place() const override { return &look_.help; }
    std::string Help_Column() const override;
    // Loads the open project's file into the grids (every showing).
    void FormShow();
    // Validates, asks about rows that would be dropped, saves and closes.
    virtual void Btn_OKClick();
    virtual void Btn_DelRowClick();
    virtual void Btn_InsRowClick();
    virtual void Btn_CopyRowClick();
    virtual void Btn_PasteRowClick();

    const Table_Access& Table() const { return table_; }
    Grid_View* Grid(int list) const {
        return list < static_cast<int>(views_.size()) ? views_[list] : nullptr;
    }
    // The grid of the page shown.
    Grid_View* Shown_Grid();
    int Shown_List() const;
    // The page control when the table has several lists, else null.
    QTabWidget* Tabs() const { return tabs_; }
    QWidget* Page(int list) const { return list < static_cast<int>(pages_.size()) ? pages_[list] : nullptr; }
    // The grids, their edits and verdicts: null until the dialog is built.
    Edit_Session* Session() const { return session_; }
    // Whether Copied_Row holds a row copied from this list in this showing.
    bool Copied_Flag(int list) const { return session_ && session_->Copied_Flag(list); }
    // The grids; none until the dialog is built.
    const std::vector<Table_Model>& Grids() const;
    // The header hints of a list's columns, in the language shown.
    const std::vector<std::string>& Hints(int list) const { return session_->Hints(list); }
    // Whether the grids differ from what the last showing loaded or the
    // last OK saved: the undo stack is not at its clean state.
    bool Has_Changes() const { return session_ && session_->Has_Changes(); }
    // Every change of the grids, one step per user action; emptied at each
    // showing and when the dialog closes. Null until the dialog is built.
    QUndoStack* Undo_Stack() const { return session_ ? session_->Undo_Stack() : nullptr; }

    // Keeps the unsaved edits in the project's recovery file while the
    // dialog is open, and offers them again after a kill (table_recovery.cpp).
    Recovery_Keeper& Recovery() { return *recovery_; }

    // The find bar (Ctrl+F in a grid): null until first opened.
    QWidget* Find_Bar() const { return find_bar_; }
    QLineEdit* Find_Edit() const { return find_edit_; }
    void Open_Find();
    // Moves to the next (or previous) cell of the shown list holding the
    // find bar's text; false (and says so in the bar) when none does.
    bool Find_Next(bool forward);

    // The grids' context menu; a dialog adds its own entries to it.
    Grid_Menu& Menu() { return *menu_; }

    // A command of the dialog's own beside the row commands: a button after
    // Paste Row (object name `button`) and an entry at the end of the grid
    // menu (`action`), both running `run` after the open cell's edit is taken.
    void Add_Command(int caption, int hint, const char* button, const char* action,
                     std::function<void()> run);
    // Its button; null until the dialog is built.
    QPushButton* Command_Button(const char* button) const;

    // Shows the page of the list and makes the cell current.
    void Show_Cell(int list, int col, int row);

    // Asked on OK once the table passes its checks and questions, before
    // the save: false keeps the dialog open, unsaved. The S7 and KNX
    // dialogs ask here about the data map's warnings (Add_Data_Map_Entry).
    std::function<bool()> Before_Save;

    // The screen area the dialog must fit in (with its frame) when it
    // opens; by default its screen's available area. Tests give others.
    std::function<QRect()> Available_Area;
    // Rows the dialog shows at its default size where the screen has room.
    static constexpr int Default_Rows = 30;

public slots:
    // Esc and the window's close box: with changes, asks before they are
    // thrown away.
    void reject() override;

signals:
    // Its texts are in the language just chosen (Set_Lang): the windows it
    // owns follow.
    void Texts_Changed();
    // The grids hold the file just read (every showing), before any
    // recovered edits are offered.
    void Loaded();

protected:
    // Edits the text of a cell whose column is edited in a dialog; true
    // when the dialog was confirmed and `text` holds the new text.
    virtual bool Edit_Cell_In_Dialog(int list, int col, int row, std::string& text);
    // Runs on every row Paste Row wrote, within the paste's undo step.
    virtual void After_Paste_Row(int list, Table_Model& grid, int row);
    // The dialog exists from the program's start, its widgets only from its
    // first showing or use (Ensure_Built); until then Grid(i) is null.
    void Build_Contents() override;
    // Writes what an open cell editor holds into its grid; every button and
    // command calls it first, so that nothing typed is lost. False when a
    // typed entry was refused (and reported): the command does not run.
    bool Commit_Edits();
    void Layout_Buttons() override;
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Placed before its first showing, when the window did not exist yet.
    bool placed_before_showing_ = false;
    void Build_Grids();
    // The Tab key's order through the grids, the buttons and the page tabs.
    void Order_Tabs();
    // The hook of the recovery file: the grids' state, whether a recovered
    // state fits the grids, its restore as one undo step.
    Recovery_State Recovery_Snapshot() const;
    bool Recovery_Fits(const Recovery_State& s) const;
    void Restore_Recovered(const Recovery_State& s);
    void Open_Recovery();
    QPushButton* Make_Button(const char* name, QStyle::StandardPixmap icon);
    // The session's header texts and hints into the grids.
    void Apply_Grid_Texts();
    // The caption of button k (0 OK ... 5 Paste Row), for undo steps.
    QString Button_Caption(int k) const;
    void Build_Find_Bar();
    // Opens at the remembered place and size, else at a size showing
    // Default_Rows rows, fitted to the available area either way.
    void Place_Window();
    // Remembers place, size and column widths for the next opening (also
    // in a later run).
    void Remember_Place();
    // Column widths are kept per set of captions (one per language): the
    // name they are kept under, keeping them, and setting those kept for the
    // captions shown (else the declared widths, widened to the captions).
    std::string Columns_Name() const;
    void Remember_Columns();
    void Apply_Columns();
    void Default_Columns(int list);
    QSize Default_Size() const;
    // A double click on a cell of a column edited in a dialog; false for
    // the other columns.
    bool Open_Cell_Dialog(int list, int col, int row);

    const Table_Access& table_;
    Project_File_Id file_;
    Editor_Look look_;
    QTabWidget* tabs_ = nullptr;
    std::vector<QWidget*> pages_;
    std::vector<Grid_View*> views_;
    Edit_Session* session_ = nullptr;
    Grid_Menu* menu_;
    struct Command {
        int caption, hint;
        const char* name;
        std::function<void()> run;
        QPushButton* button = nullptr;
    };
    void Make_Command_Button(Command& c);
    std::vector<Command> commands_;
    Recovery_Keeper* recovery_;
    Save_Guard guard_;
    QWidget* find_bar_ = nullptr;
    QLineEdit* find_edit_ = nullptr;
    QLabel* find_note_ = nullptr;
};

}  // namespace ks
