#pragma once
// The fuzz check both list imports (CSV and workbook) share: arbitrary bytes
// go to the import of a declared list (the first byte picks the list). An
// import either places rows or changes nothing; what it placed survives a
// write in the same format and a second import unchanged, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "tables/table_csv.h"

namespace ks::test {

// `to_rows(list, bytes, rows)` reads a file into rows as the import does;
// `write(list, grid)` writes a list's rows in the same format.
template <class To_Rows, class Write>
int Import_Round_Trip(const uint8_t* data, size_t size, To_Rows to_rows, Write write) {
    if (size == 0) return 0;
    const List_Target& t = Every_List()[data[0] % Every_List().size()];
    const List_Info& list = t.table->List(t.list);
    const size_t k = static_cast<size_t>(t.list);
    const auto import = [&](std::vector<Table_Model>& grids, std::string_view bytes) {
        Import_Options o;
        o.allow_empty = true;
        o.validate = false;  // the rows as read, whatever the rules say of them
        return Import_Into_Grids(*t.table, grids, t.list, to_rows(list, bytes, grids[k].Data_Rows()).rows, o,
                                 '.');
    };

    std::vector<Table_Model> grids = Make_Grids(*t.table, "");
    const std::vector<Table_Model> before = grids;
    const Import_Result first =
        import(grids, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!first.faults.empty()) {
        if (!Same_Data(grids[k], before[k])) std::abort();  // a refused import changes nothing
        return 0;
    }
    if (List_Length(list, grids[k]) != first.count) std::abort();  // every row placed is one the save keeps

    const std::string file = write(list, grids[k]);
    std::vector<Table_Model> again = Make_Grids(*t.table, "");
    const Import_Result second = import(again, file);
    if (!second.faults.empty() || second.count != first.count) std::abort();
    if (write(list, again[k]) != file) std::abort();
    return 0;
}

}  // namespace ks::test
