#pragma once
// The context menu of every table grid (right click and the menu key): the
// spreadsheet clipboard, export and import of the grid's list (.xlsx or CSV), and the
// entries a dialog adds for its own table. Imported rows land in the grid
// only when they pass; nothing is saved until the dialog's OK.
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tables/table_access.h"
#include "tables/table_csv.h"

class QMenu;
class QWidget;

namespace ks {

struct App_State;
class Edit_Session;
class Grid_View;
class Messages;

class Grid_Menu : public QObject {
    Q_OBJECT
public:
    Grid_Menu(QWidget* dialog, App_State& st, Messages& msg, const Table_Access& table);
    // The dialog's grids, whose views the menu is attached to; an import
    // lands through it.
    void Set_Session(Edit_Session* session) { session_ = session; }

    // Gives the grid of list `list` the menu.
    void Attach(Grid_View* grid, int list);

    // An entry after the shared ones: its caption text, object name and what
    // it does for the list whose grid was clicked.
    void Add_Entry(int caption, const char* name, std::function<void(int list)> run);

    // Asks for a file: for saving or for opening, with the dialog's caption
    // and a filter; the chosen path in UTF-8, empty when cancelled. A native
    // dialog by default; tests put their answer in its place.
    std::function<std::string(bool save, const QString& caption, const QString& filter)> Choose_File;
    // The file name a save dialog suggests (set for each export).
    QString Suggested_Name;

    // The menu for the grid of `list`, built anew (actions named Act_...).
    QMenu* Build(int list);

    // The list to or from a file: an .xlsx workbook, or a CSV file when
    // its name says so.
    void Export_File(int list);
    void Import_File(int list);
    // Puts rows into the grid of `list`, or reports every fault and changes
    // nothing. True when they landed (the grid then shows the first of them).
    bool Import_Rows(int list, const Incoming_Rows& rows, const Import_Options& options,
                     const QString& name = {});
    // Reads a chosen file; empty optional (reported) when it cannot be read.
    std::optional<std::string> Read_Chosen(const std::string& path);

private:
    struct Entry {
        int caption;
        const char* name;
        std::function<void(int)> run;
    };

    QWidget* dialog_;
    App_State& st_;
    Messages& msg_;
    const Table_Access& table_;
    Edit_Session* session_ = nullptr;
    std::vector<Grid_View*> views_;
    std::vector<Entry> entries_;
};

}  // namespace ks
