#include "tables/ui/grid_menu.h"

#include <QFileDialog>
#include <QMenu>

#include "core/conversions.h"
#include "core/messages.h"
#include "core/text_util.h"
#include "core/ui/ks_dialog.h"
#include "platform/safe_save.h"
#include "project/app_state.h"
#include "tables/ui/grid_view.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// Every fault a line; a long list is cut so the box still fits the screen.
std::string Fault_List(const std::vector<std::string>& faults, const TextTable& texts) {
    constexpr size_t kShown = 30;
    std::string s = texts[added_text::Nothing_Imported];
    for (size_t i = 0; i < faults.size() && i < kShown; ++i) s += "\n" + faults[i];
    if (faults.size() > kShown) s += "\n" + texts[added_text::More_Faults] + std::to_string(faults.size() - kShown);
    return s;
}

std::string Caption_Without_Dots(const std::string& caption) {
    std::string_view c = Trim_View(caption);
    while (c.ends_with('.')) c.remove_suffix(1);
    return std::string(c);
}

} // namespace

Grid_Menu::Grid_Menu(QWidget* dialog, AppState& st, Messages& msg, const Table_Access& table,
                     std::vector<TableModel>& grids)
    : QObject(dialog), dialog_(dialog), st_(st), msg_(msg), table_(table), grids_(grids) {
    Choose_File = [this](bool save, const QString& caption, const QString& filter) {
        const QString dir = QString::fromStdString(st_.Project_Path);
        const QString path = save ? QFileDialog::getSaveFileName(dialog_, caption, dir, filter)
                                  : QFileDialog::getOpenFileName(dialog_, caption, dir, filter);
        return path.toStdString();
    };
}

void Grid_Menu::Attach(GridView* grid, int list) {
    if (views_.size() <= static_cast<size_t>(list)) views_.resize(static_cast<size_t>(list) + 1, nullptr);
    views_[static_cast<size_t>(list)] = grid;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, list](const QPoint& at) {
        Build(list)->popup(grid->viewport()->mapToGlobal(at));
    });
}

void Grid_Menu::Add_Entry(int caption, const char* name, std::function<void(int list)> run) {
    entries_.push_back({caption, name, std::move(run)});
}

QMenu* Grid_Menu::Build(int list) {
    auto* menu = new QMenu(dialog_);
    menu->setObjectName(QStringLiteral("Grid_Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    GridView* grid = views_[static_cast<size_t>(list)];
    const auto add = [&](int caption, const char* name, std::function<void()> run) {
        QAction* a = menu->addAction(Tx(st_, caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
    };
    add(added_text::Menu_Copy, "Act_Copy", [grid] { grid->Copy_Selection(); });
    add(added_text::Menu_Paste, "Act_Paste", [grid] {
        if (grid->Commit_Editor()) grid->Paste_Clipboard();
    });
    menu->addSeparator();
    add(added_text::Menu_Export_Csv, "Act_Export_Csv", [this, list] { Export_Csv(list); });
    add(added_text::Menu_Import_Csv, "Act_Import_Csv", [this, list] { Import_Csv(list); });
    for (const Entry& e : entries_) add(e.caption, e.name, [run = e.run, list] { run(list); });
    return menu;
}

void Grid_Menu::Export_Csv(int list) {
    GridView* grid = views_[static_cast<size_t>(list)];
    if (!grid->Commit_Editor()) return;
    const std::string path = Choose_File(true, QString::fromStdString(Caption_Without_Dots(st_.Text(added_text::Menu_Export_Csv))),
                                         Tx(st_, added_text::Csv_Files));
    if (path.empty()) return;
    const std::string err = Write_File_Atomic(path, List_To_Csv(table_.List(list), grid->Table()));
    if (!err.empty()) msg_.Error(err);
}

std::optional<std::string> Grid_Menu::Read_Chosen(const std::string& path) {
    std::optional<std::string> bytes = Read_File(path);
    if (!bytes) msg_.Error(st_.Text(added_text::File_Not_Read) + path);
    return bytes;
}

void Grid_Menu::Import_Csv(int list) {
    // Validation reads every list of the file: an edit open on any page counts.
    for (GridView* g : views_)
        if (g && !g->Commit_Editor()) return;
    const std::string path = Choose_File(false, QString::fromStdString(Caption_Without_Dots(st_.Text(added_text::Menu_Import_Csv))),
                                         Tx(st_, added_text::Csv_Files));
    if (path.empty()) return;
    const std::optional<std::string> bytes = Read_Chosen(path);
    if (!bytes) return;
    const Csv_Rows csv = Csv_To_Rows(table_.List(list), *bytes);
    if (csv.no_header) {
        msg_.Error(st_.Text(added_text::No_Header_Row));
        return;
    }
    Import_Options options;
    options.mode = msg_.Confirm(st_.Text(added_text::Import_Replace_Question)) ? Import_Mode::Replace
                                                                              : Import_Mode::Append;
    if (!Import_Rows(list, csv.rows, options)) return;
    std::string summary = st_.Text(added_text::Rows_Imported) + std::to_string(csv.rows.cells.size());
    for (const std::string& note : Column_Notes(csv, st_.Text_Table)) summary += "\n" + note;
    msg_.Info(summary);
}

bool Grid_Menu::Import_Rows(int list, const Incoming_Rows& rows, const Import_Options& options) {
    GridView* grid = views_[static_cast<size_t>(list)];
    std::vector<TableModel> all = grids_;
    const Import_Result r = Import_Into_Grids(table_, all, list, rows, options, st_.Text_Table, Decimal_Separator());
    if (!r.faults.empty()) {
        msg_.Error(Fault_List(r.faults, st_.Text_Table));
        return false;
    }
    grid->Table() = std::move(all[static_cast<size_t>(list)]);
    grid->Reload();
    if (r.count > 0) grid->Set_Current(1, r.first_row);
    return true;
}

} // namespace ks
