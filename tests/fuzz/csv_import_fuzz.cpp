// Feeds arbitrary bytes to the CSV import of a declared list; see
// import_round_trip.h for what must hold.
#include <cstddef>
#include <cstdint>

#include "import_round_trip.h"
#include "tables/table_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ks::test::Import_Round_Trip(
        data, size, [](const auto& list, auto bytes, int rows) { return ks::Csv_To_Rows(list, bytes, rows); },
        [](const auto& list, const auto& grid) { return ks::List_To_Csv(list, grid); });
}
