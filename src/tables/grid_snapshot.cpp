/*
 * Copies a table's grids into a Grid_Snapshot and back. Snapshot_Of reads each grid's data cells
 * (rows and columns from 1, leaving out the header row and the row-number column) and its current
 * cell. Snapshot_Fits checks a snapshot against the grids. Write_Snapshot_List then writes one
 * list back and relies on that check having passed.
 */
#include "tables/grid_snapshot.h"

#include <algorithm>

namespace ks {

Grid_Snapshot Snapshot_Of(const std::vector<Table_Model>& grids, int page) {
    Grid_Snapshot s;
    s.lists.reserve(grids.size());
    for (const Table_Model& g : grids) {
        Grid_Snapshot::List& l = s.lists.emplace_back();
        l.rows.resize(static_cast<size_t>(g.Data_Rows()));
        for (int r = 1; r <= g.Data_Rows(); ++r) {
            auto& cells = l.rows[static_cast<size_t>(r - 1)];
            cells.reserve(static_cast<size_t>(g.Col_Count() - 1));
            for (int c = 1; c < g.Col_Count(); ++c) cells.push_back(g.Cell(c, r));
        }
        l.col = g.Col;
        l.row = g.Row;
    }
    // Keeps page a valid list index: page 5 with 3 grids gives 2. With no grids, max(-1, 0) makes
    // it 0.
    s.page = std::clamp(page, 0, std::max(static_cast<int>(grids.size()) - 1, 0));
    return s;
}

bool Snapshot_Fits(const Grid_Snapshot& s, const std::vector<Table_Model>& grids) {
    if (s.lists.size() != grids.size()) return false;
    for (size_t i = 0; i < grids.size(); ++i) {
        const Table_Model& g = grids[i];
        const auto& rows = s.lists[i].rows;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].size() != static_cast<size_t>(g.Col_Count() - 1)) return false;
            // r counts from zero, so grid row r + 1 exists while r < Data_Rows. Only a row past
            // that must be all empty, though its width was still checked above.
            if (static_cast<int>(r) < g.Data_Rows()) continue;
            if (std::any_of(rows[r].begin(), rows[r].end(), [](const std::string& c) { return !c.empty(); }))
                return false;
        }
    }
    return true;
}

void Write_Snapshot_List(const Grid_Snapshot& s, int list, Table_Model& grid) {
    const auto& rows = s.lists[static_cast<size_t>(list)].rows;
    // Writes only the rows both sides have. A 1024-row grid and a 1000-row snapshot leave rows
    // 1001 to 1024 untouched. The column index relies on the width check in Snapshot_Fits.
    const int last = std::min(grid.Data_Rows(), static_cast<int>(rows.size()));
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c < grid.Col_Count(); ++c)
            grid.Set_Cell(c, r, rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
}

}  // namespace ks
