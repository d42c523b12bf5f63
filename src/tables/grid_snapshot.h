#pragma once
// The whole state of a table's grids as plain data: every list's data
// cells and current cell, and the page shown. What an edit session keeps
// aside (to bring unsaved edits back later) and puts back.
#include <string>
#include <vector>

#include "tables/table_model.h"

namespace ks {

struct Grid_Snapshot {
    struct List {
        // rows[row - 1][col - 1]: the data cells, headers and row numbers
        // aside.
        std::vector<std::vector<std::string>> rows;
        int col = 1;  // the current cell
        int row = 1;
        bool operator==(const List&) const = default;
    };
    std::vector<List> lists;
    int page = 0;  // the list shown
    bool operator==(const Grid_Snapshot&) const = default;
};

// The data cells and current cells of `grids`, list `page` shown.
Grid_Snapshot Snapshot_Of(const std::vector<Table_Model>& grids, int page);

// Whether `s` fits `grids`: as many lists, each row as wide as the grid's
// rows, and no row beyond a grid's capacity that holds anything (such a
// row would be lost).
bool Snapshot_Fits(const Grid_Snapshot& s, const std::vector<Table_Model>& grids);

// Writes the cells of list `list` of `s` into `grid`; rows past the
// snapshot's end (a capacity grown since) stay as they are. The snapshot
// must fit.
void Write_Snapshot_List(const Grid_Snapshot& s, int list, Table_Model& grid);

}  // namespace ks
