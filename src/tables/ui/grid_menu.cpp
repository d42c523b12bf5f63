/*
 * Builds and runs the context menu shared by a dialog's table grids. Attach records each grid
 * under its list number and, on a right click, opens a menu that Build makes anew. That menu has
 * undo and redo when the grid's model has an undo stack, then copy, paste, find, export, import
 * and the entries added through Add_Entry, each bound to the clicked list. Export and import ask
 * for a file through Choose_File, which remembers the folder per direction in App_State. An import
 * reaches the grid only through the session given to Set_Session, via Import_Rows. Paste, undo,
 * redo, export and import first commit the open editor and stop when its entry is refused.
 */
#include "tables/ui/grid_menu.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QUndoStack>

#include "core/messages.h"
#include "core/text_util.h"
#include "platform/decimal_separator.h"
#include "platform/safe_save.h"
#include "session/app_state.h"
#include "session/output_file.h"
#include "tables/edit/edit_session.h"
#include "tables/table_xlsx.h"
#include "tables/ui/grid_view.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

namespace {

// Every fault a line; a long list is cut so the box still fits the screen.
std::string Fault_List(const std::vector<Problem>& faults, const Text_List& texts) {
    // Thirty faults at most: with 45 faults the box shows the heading, 30 fault lines and a last
    // line of the More_Faults text followed by 15.
    constexpr size_t kShown = 30;
    std::string s = texts[added_text::Nothing_Imported];
    for (size_t i = 0; i < faults.size() && i < kShown; ++i) {
        s += '\n';
        s += Problem_Text(faults[i], texts);
    }
    if (faults.size() > kShown) {
        s += '\n';
        s += texts[added_text::More_Faults];
        s += std::to_string(faults.size() - kShown);
    }
    return s;
}

// Trims the caption, then drops every trailing dot, so a menu caption such as "Export table..."
// becomes the dialog title "Export table".
std::string Caption_Without_Dots(const std::string& caption) {
    std::string_view c = Trim_View(caption);
    while (c.ends_with('.')) c.remove_suffix(1);
    return std::string(c);
}

}  // namespace

Grid_Menu::Grid_Menu(QWidget* dialog, App_State& st, Messages& msg, const Table_Access& table)
    : QObject(dialog), dialog_(dialog), st_(st), msg_(msg), table_(table) {
    Choose_File = [this](bool save, const QString& caption, const QString& filter) {
        // Where the last file of the kind was chosen, else the project's folder.
        const Folder_Kind kind = save ? Folder_Kind::Export : Folder_Kind::Import;
        // Start_Folder gives the folder remembered for this kind, so export and import each keep
        // their own.
        const QString dir = QString::fromStdString(st_.Start_Folder(kind));
        // A save dialog opens on the suggested name inside that folder. An open dialog, or a save
        // with no suggestion, opens on the folder alone.
        const QString at = save && !Suggested_Name.isEmpty() ? QDir(dir).filePath(Suggested_Name) : dir;
        QString chosen_filter;
        QString path = save ? QFileDialog::getSaveFileName(dialog_, caption, at, filter, &chosen_filter)
                            : QFileDialog::getOpenFileName(dialog_, caption, dir, filter);
        // A name typed without an extension takes the chosen filter's first.
        const QRegularExpressionMatch ext =
            QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(chosen_filter);
        if (save && !path.isEmpty() && QFileInfo(path).suffix().isEmpty() && ext.hasMatch())
            path += ext.captured(1);
        // Only a chosen path is remembered; a cancelled dialog leaves the folder as it was.
        if (!path.isEmpty()) st_.Note_Folder(kind, QFileInfo(path).absolutePath().toStdString());
        return path.toStdString();
    };
}

void Grid_Menu::Attach(Grid_View* grid, int list) {
    // views_ is indexed by list number and grows on demand, with null in the slots of lists that
    // were never attached. Import_File skips those nulls.
    if (views_.size() <= static_cast<size_t>(list)) views_.resize(static_cast<size_t>(list) + 1, nullptr);
    views_[static_cast<size_t>(list)] = grid;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid, list](const QPoint& at) { Build(list)->popup(grid->viewport()->mapToGlobal(at)); });
}

void Grid_Menu::Add_Entry(int caption, const char* name, std::function<void(int list)> run) {
    entries_.push_back({caption, name, std::move(run)});
}

QMenu* Grid_Menu::Build(int list) {
    // Parented to the dialog and deleted when it closes, so each popup frees itself and menus do
    // not pile up.
    auto* menu = new QMenu(dialog_);
    menu->setObjectName(QStringLiteral("Grid_Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The list must have been attached, since views_ is indexed directly here.
    Grid_View* grid = views_[static_cast<size_t>(list)];
    const auto add = [&](int caption, const char* name, std::function<void()> run) {
        QAction* a = menu->addAction(Tx(st_, caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
    };
    // Undo and Redo appear only when the grid's model has an undo stack; otherwise the menu starts
    // with Copy.
    if (QUndoStack* stack = grid->Grid_Model()->Undo_Stack()) {
        // The actions named: "Undo Paste of 3 x 2 cells".
        const auto step = [&](int caption, const char* name, bool can, const QString& what, bool redo) {
            QAction* a =
                menu->addAction(Tx(st_, caption) + (what.isEmpty() ? QString() : QStringLiteral(" ") + what));
            a->setObjectName(QString::fromLatin1(name));
            a->setEnabled(can);
            // These shortcuts label keys that Grid_View::keyPressEvent handles itself, Ctrl+Y
            // among the redo keys.
            a->setShortcut(redo ? QKeySequence(Qt::CTRL | Qt::Key_Y) : QKeySequence(QKeySequence::Undo));
            connect(a, &QAction::triggered, this, [stack, redo, grid] {
                // The open editor is committed first, so its entry reaches the stack before the
                // stack moves. A refused entry stops the undo or redo.
                if (!grid->Commit_Editor()) return;
                redo ? stack->redo() : stack->undo();
            });
        };
        step(added_text::Menu_Undo, "Act_Undo", stack->canUndo(), stack->undoText(), false);
        step(added_text::Menu_Redo, "Act_Redo", stack->canRedo(), stack->redoText(), true);
        menu->addSeparator();
    }
    add(added_text::Menu_Copy, "Act_Copy", [grid] { grid->Copy_Selection(); });
    add(added_text::Menu_Paste, "Act_Paste", [grid] {
        // A refused entry in the open editor cancels the paste, so the paste does not run over a
        // cell still being corrected.
        if (grid->Commit_Editor()) grid->Paste_Clipboard();
    });
    add(added_text::Menu_Find, "Act_Find", [grid] { emit grid->Find_Requested(); });
    // actions().back() is the Find action just added. The shortcut only labels it; the grid
    // handles the key itself.
    menu->actions().back()->setShortcut(QKeySequence(QKeySequence::Find));
    menu->addSeparator();
    add(added_text::Menu_Export_Table, "Act_Export_Csv", [this, list] { Export_File(list); });
    add(added_text::Menu_Import_Table, "Act_Import_Csv", [this, list] { Import_File(list); });
    // Dialog entries come last, each handed the clicked list number; run is captured by value into
    // the action's slot.
    for (const Entry& e : entries_) add(e.caption, e.name, [run = e.run, list] { run(list); });
    return menu;
}

void Grid_Menu::Export_File(int list) {
    Grid_View* grid = views_[static_cast<size_t>(list)];
    // A refused entry in the open editor stops the export before any file dialog appears.
    if (!grid->Commit_Editor()) return;
    // A workbook first: a spreadsheet program keeps its cells as they are.
    Suggested_Name = QString::fromStdString(Export_File_Name(st_.Project_Name, table_.List(list), ".xlsx"));
    const std::string chosen = Choose_File(
        true, QString::fromStdString(Caption_Without_Dots(st_.Text(added_text::Menu_Export_Table))),
        Tx(st_, added_text::Xlsx_Files) + QStringLiteral(";;") + Tx(st_, added_text::Csv_Files));
    // A cancelled dialog writes nothing.
    if (chosen.empty()) return;
    // The format follows the final path: Is_Xlsx_Path picks the workbook writer, and any other
    // name gets the CSV writer.
    const std::string path = Export_File_Path(chosen, ".xlsx");
    const List_Info& info = table_.List(list);
    const std::vector<Problem> failed = Write_Output_File(
        st_.Project_Path, path,
        Is_Xlsx_Path(path) ? List_To_Xlsx(info, grid->Table()) : List_To_Csv(info, grid->Table()));
    // Write_Output_File reports problems as a list. Any problem gives one damage message; success
    // shows nothing.
    if (!failed.empty()) msg_.Error(Damage_Text(failed, st_.Text_Table));
}

std::optional<std::string> Grid_Menu::Read_Chosen(const std::string& path) {
    std::optional<std::string> bytes = Read_File(path);
    // The message is the File_Not_Read text with the path appended.
    if (!bytes) msg_.Error(st_.Text(added_text::File_Not_Read) + path);
    return bytes;
}

void Grid_Menu::Import_File(int list) {
    // Validation reads every list of the file: an edit open on any page counts.
    for (Grid_View* g : views_)
        if (g && !g->Commit_Editor()) return;
    const QString caption =
        QString::fromStdString(Caption_Without_Dots(st_.Text(added_text::Menu_Import_Table)));
    const std::string path = Choose_File(false, caption,
                                         Tx(st_, added_text::Table_Files) + QStringLiteral(";;") +
                                             Tx(st_, added_text::Xlsx_Files) + QStringLiteral(";;") +
                                             Tx(st_, added_text::Csv_Files));
    if (path.empty()) return;
    const std::optional<std::string> bytes = Read_Chosen(path);
    if (!bytes) return;
    const List_Info& info = table_.List(list);
    // Both readers parse after the list's columns. The path alone picks the reader, as on export.
    const Csv_Rows csv = Is_Xlsx_Path(path) ? Xlsx_To_Rows(info, *bytes) : Csv_To_Rows(info, *bytes);
    // A file without a header row stops before the replace or append question.
    if (csv.no_header) {
        msg_.Error(st_.Text(added_text::No_Header_Row));
        return;
    }
    Import_Options options;
    const int answer = msg_.Choose(st_.Text(added_text::Import_Replace_Question),
                                   st_.Text(added_text::Import_Replace), st_.Text(added_text::Import_Append));
    // Any answer other than the two buttons cancels the import with nothing changed.
    if (answer != 0 && answer != 1) return;
    options.mode = answer == 0 ? Import_Mode::Replace : Import_Mode::Append;
    // Rows after an empty key land too: the grid shows them, and OK asks
    // before a save would drop them.
    options.key_required = false;
    // Rows the list holds already, exactly: offered to be left out, as the
    // ETS import leaves out known group addresses.
    size_t skipped = 0;
    if (options.mode == Import_Mode::Append) {
        // The comparison is against the grid's current rows. Here the rows are only counted; the
        // skipping itself happens in Import_Rows through skip_equal.
        const size_t equal = Rows_Already_In(info, session_->Grid(list), csv.rows).size();
        if (equal > 0 &&
            msg_.Confirm(Fill_Percent_D(st_.Text(added_text::Skip_Equal_Rows), {std::to_string(equal)}))) {
            options.skip_equal = true;
            skipped = equal;
        }
    }
    // On faults Import_Rows has already shown them and changed nothing, so no summary follows.
    if (!Import_Rows(list, csv.rows, options, caption)) return;
    // The count is the file's rows minus the skipped ones; for example, 12 rows with 3 skipped
    // reports 9.
    std::string summary =
        st_.Text(added_text::Rows_Imported) + std::to_string(csv.rows.cells.size() - skipped);
    // Appended piece by piece: "\n" + a temporary trips GCC 12's false
    // -Wrestrict at -O3.
    if (skipped > 0) {
        summary += '\n';
        summary += Fill_Percent_D(st_.Text(added_text::Equal_Rows_Skipped), {std::to_string(skipped)});
    }
    // One extra line for each note Column_Notes derives from the parsed file.
    for (const std::string& note : Column_Notes(csv, st_.Text_Table)) {
        summary += '\n';
        summary += note;
    }
    msg_.Info(summary);
}

bool Grid_Menu::Import_Rows(int list, const Incoming_Rows& rows, const Import_Options& options,
                            const QString& name) {
    Grid_View* grid = views_[static_cast<size_t>(list)];
    // session_ must have been set through Set_Session before any import.
    const Import_Result r = session_->Import_Rows(list, rows, options, name);
    // With any fault nothing has landed, and every fault is listed in one box through Fault_List.
    if (!r.faults.empty()) {
        msg_.Error(Fault_List(r.faults, st_.Text_Table));
        return false;
    }
    // The current cell moves only when rows landed: to first_row in the first shown column, or
    // column 1 when none is shown. Set_Current ignores a position out of range.
    if (r.count > 0)
        grid->Set_Current(grid->Shown_Cols().empty() ? 1 : grid->Shown_Cols().front(), r.first_row);
    // True also when no rows landed, since there were no faults.
    return true;
}

}  // namespace ks
