#pragma once
// A table dialog's grids in its recovery file (session/recovery.h), and
// back: the one place where the recovery file's form of the grids meets the
// grids and the edit session's Grid_Snapshot.
#include <vector>

#include "session/recovery.h"
#include "tables/grid_snapshot.h"
#include "tables/table_model.h"

namespace ks {

// The data cells and current cell of a grid, and back. Restore writes only
// into a grid of the same shape; nothing is written into another.
Recovery_Grid Grid_State(const Table_Model& t);
bool Same_Shape(const Recovery_Grid& g, const Table_Model& t);
void Restore_Grid(const Recovery_Grid& g, Table_Model& t);

// The recovery file's grids and page as a snapshot the edit session puts
// back, and a snapshot as the recovery file's grids and page.
Grid_Snapshot Snapshot_Of(const Recovery_State& s);
void Put_Snapshot(const Grid_Snapshot& snapshot, Recovery_State& s);

// Whether a recovered state belongs to these grids: a table's state (no
// document), as many lists, each of the grid's shape.
bool Recovery_Fits(const Recovery_State& s, const std::vector<Table_Model>& grids);

}  // namespace ks
