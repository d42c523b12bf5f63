/*
 * Converts a table's grid to and from a Recovery_Grid, which keeps the data cells flat, row after
 * row, with their row and column counts and the current cell. It also converts a Recovery_State to
 * and from a Grid_Snapshot. Restore_Grid writes only into a grid of the same shape. Recovery_Fits
 * checks that a whole state matches the grids.
 */
#include "tables/recovery_grid.h"

#include <string>
#include <utility>

namespace ks {

Recovery_Grid Grid_State(const Table_Model& t) {
    Recovery_Grid g;
    g.rows = t.Data_Rows();
    // Leaves out the row-number column, so data column c is table column c for c from 1 to cols.
    g.cols = t.Col_Count() - 1;
    g.cells.reserve(static_cast<size_t>(g.rows) * static_cast<size_t>(g.cols));
    for (int r = 1; r <= g.rows; ++r)
        for (int c = 1; c <= g.cols; ++c) g.cells.push_back(t.Cell(c, r));
    g.col = t.Col;
    g.row = t.Row;
    return g;
}

bool Same_Shape(const Recovery_Grid& g, const Table_Model& t) {
    return g.rows == t.Data_Rows() && g.cols == t.Col_Count() - 1;
}

void Restore_Grid(const Recovery_Grid& g, Table_Model& t) {
    // A shape mismatch writes nothing at all, so no grid is left partly restored.
    if (!Same_Shape(g, t)) return;
    for (int r = 1; r <= g.rows; ++r)
        for (int c = 1; c <= g.cols; ++c) t.Set_Cell(c, r, g.Cell(c, r));
}

Grid_Snapshot Snapshot_Of(const Recovery_State& s) {
    Grid_Snapshot snapshot;
    snapshot.page = s.page;
    snapshot.lists.reserve(s.grids.size());
    for (const Recovery_Grid& g : s.grids) {
        Grid_Snapshot::List l;
        l.col = g.col;
        l.row = g.row;
        l.rows.reserve(static_cast<size_t>(g.rows));
        for (int r = 1; r <= g.rows; ++r) {
            std::vector<std::string>& row = l.rows.emplace_back();
            row.reserve(static_cast<size_t>(g.cols));
            for (int c = 1; c <= g.cols; ++c) row.push_back(g.Cell(c, r));
        }
        snapshot.lists.push_back(std::move(l));
    }
    return snapshot;
}

void Put_Snapshot(const Grid_Snapshot& snapshot, Recovery_State& s) {
    s.page = snapshot.page;
    s.grids.clear();
    s.grids.reserve(snapshot.lists.size());
    for (const Grid_Snapshot::List& l : snapshot.lists) {
        Recovery_Grid g;
        g.rows = static_cast<int>(l.rows.size());
        // The width comes from the first row. A list with no rows gets width 0, which is why
        // Recovery_Fits excuses empty lists.
        g.cols = l.rows.empty() ? 0 : static_cast<int>(l.rows.front().size());
        g.cells.reserve(static_cast<size_t>(g.rows) * static_cast<size_t>(g.cols));
        for (const std::vector<std::string>& row : l.rows)
            for (const std::string& cell : row) g.cells.push_back(cell);
        g.col = l.col;
        g.row = l.row;
        s.grids.push_back(std::move(g));
    }
}

bool Recovery_Fits(const Recovery_State& s, const std::vector<Table_Model>& grids) {
    // A state fits only with one grid per table grid and an empty document.
    if (s.grids.size() != grids.size() || !s.document.empty()) return false;
    for (size_t i = 0; i < grids.size(); ++i) {
        // A list without rows keeps no width in a snapshot.
        if (s.grids[i].rows == 0 && grids[i].Data_Rows() == 0) continue;
        // A grid of 1024 data rows and Col_Count 20 needs rows 1024 and cols 19.
        if (!Same_Shape(s.grids[i], grids[i])) return false;
    }
    return true;
}

}  // namespace ks
