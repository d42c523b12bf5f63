// Feeds arbitrary bytes to the KNX_SetAccess.xml reader. The table it gives
// (complete or partial) must validate without fault of its own with either
// decimal separator and survive a write and a second read: the rows up to
// the first row without a source address come back, the rest reset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "support/english_texts.h"
#include "support/first_fault.h"
#include "tables/knx_table.h"
#include "texts/text_table.h"

namespace {

const ks::Text_List& Texts() { return ks::test::English_Texts(); }

bool Known_Priority(const std::string& p) {
    return p == "System" || p == "Urgent" || p == "Normal" || p == "Low";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ks::KNX_Load_Result first = ks::Load_Table_From_String(ks::KNX_SetAccess_File(), text);
    const ks::KNX_Access_Table& t = first.table;
    if (t.KNX_in_Write.size() != ks::KNX_Rows) std::abort();

    for (char sep : {'.', ','}) {
        const std::string fault = ks::test::First_Fault(ks::KNX_SetAccess_File(), t, Texts(), sep);
        if (!fault.empty() && fault.rfind("Error row ", 0) != 0) std::abort();
    }

    const ks::KNX_Load_Result second =
        ks::Load_Table_From_String(ks::KNX_SetAccess_File(), ks::Table_To_Xml(ks::KNX_SetAccess_File(), t));
    if (!second.problems.empty()) std::abort();
    const ks::KNX_Access_Row reset;
    bool ended = false;
    for (int i = 0; i < ks::KNX_Rows; ++i) {
        const ks::KNX_Access_Row& row = t.KNX_in_Write[i];
        ended = ended || ks::KNX_Ends_List(row);
        if (!ended && !Known_Priority(row.Priority)) std::abort();  // loading keeps only the four names
        if (second.table.KNX_in_Write[i] != (ended ? reset : row)) std::abort();
    }
    return 0;
}
