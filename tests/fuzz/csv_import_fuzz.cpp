// Feeds arbitrary bytes to the CSV import of a declared list (the first byte
// picks the list). An import either places rows or changes nothing; what it
// placed survives an export and a second import unchanged, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "project/project_files.h"
#include "tables/table_csv.h"
#include "texts/text_table.h"

namespace {

const ks::TextTable& Texts() { return ks::test::Default_Texts(); }

using Target = ks::test::List_Target;

const std::vector<Target>& Targets() { return ks::test::Every_List(); }

ks::Import_Result Import(const Target& t, std::vector<ks::TableModel>& grids, std::string_view bytes) {
    ks::Import_Options o;
    o.allow_empty = true;
    o.validate = false;  // the rows as read, whatever the rules say of them
    return ks::Import_Into_Grids(
        *t.table, grids, t.list,
        ks::Csv_To_Rows(t.table->List(t.list), bytes, grids[static_cast<size_t>(t.list)].Data_Rows()).rows, o,
        Texts(), '.');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Target& t = Targets()[data[0] % Targets().size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ks::List_Info& list = t.table->List(t.list);

    std::vector<ks::TableModel> grids = ks::Make_Grids(*t.table, "");
    const std::vector<ks::TableModel> before = grids;
    const ks::Import_Result first = Import(t, grids, bytes);
    const size_t k = static_cast<size_t>(t.list);
    if (!first.faults.empty()) {
        if (!ks::Same_Data(grids[k], before[k])) std::abort();  // a refused import changes nothing
        return 0;
    }
    if (ks::List_Length(list, grids[k]) != first.count)
        std::abort();  // every row placed is one the save keeps

    const std::string csv = ks::List_To_Csv(list, grids[k]);
    std::vector<ks::TableModel> again = ks::Make_Grids(*t.table, "");
    const ks::Import_Result second = Import(t, again, csv);
    if (!second.faults.empty() || second.count != first.count) std::abort();
    if (ks::List_To_Csv(list, again[k]) != csv) std::abort();
    return 0;
}
