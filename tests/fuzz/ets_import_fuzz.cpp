// Feeds arbitrary bytes to the ETS group-address import. It either appends
// rules the KNX dialog accepts or changes nothing; the rules it appended
// survive an export and a CSV import unchanged, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "tables/conversions.h"
#include "tables/ets_import.h"
#include "tables/knx_table.h"
#include "tables/table_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ks::Table_Access& knx = ks::KNX_SetAccess_Table();
    const ks::List_Info& list = knx.List(0);
    std::vector<ks::Table_Model> grids = ks::Make_Grids(knx, "");
    const std::vector<ks::Table_Model> before = grids;

    const ks::Ets_Export ets = ks::Read_Ets_Export(bytes);
    const ks::Ets_Rules rules = ks::KNX_Rules_From_Ets(ets, "1.1.1", "N");
    ks::Import_Options o;
    o.mode = ks::Import_Mode::Append;
    const ks::Import_Result r = ks::Import_Into_Grids(knx, grids, 0, rules.rows, o, '.');
    if (!r.faults.empty()) {
        if (!ks::Same_Data(grids[0], before[0])) std::abort();
        return 0;
    }
    // Addresses repeated in the export are imported once.
    if (r.count + rules.doubles != static_cast<int>(ets.groups.size()) ||
        ks::List_Length(list, grids[0]) != r.count)
        std::abort();
    for (const ks::Ets_Group& g : ets.groups)
        if (!ks::Check_KNX_Address(g.address, true, false)) std::abort();

    const std::string csv = ks::List_To_Csv(list, grids[0]);
    std::vector<ks::Table_Model> again = ks::Make_Grids(knx, "");
    const ks::Import_Result back =
        ks::Import_Into_Grids(knx, again, 0, ks::Csv_To_Rows(list, csv).rows, {}, '.');
    if (!back.faults.empty() || back.count != r.count) std::abort();
    if (ks::List_To_Csv(list, again[0]) != csv) std::abort();
    return 0;
}
