#include "family/snmp_trap_table.h"

#include <algorithm>
#include <any>

#include "core/text_util.h"
#include "family/family_table.h"
#include "tables/conversions.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = SNMP_Trap_Row;
using T = SNMP_Trap_Table;
using K = Editor_Kind;

constexpr uint32_t kOrange = 0xFFD8B0, kBlue = 0xE0FAFE, kGreen = 0xA8FFA8, kPink = 0xFCD6F4,
                   kYellow = 0xFFFFA8, kLilac = 0xD5D5FF, kTeal = 0xC9E4E4, kWhite = 0xFFFFFF;
constexpr int Name_Length = 15;  // community name and description

const std::vector<std::string>& Conversions() {
    static const std::vector<std::string> v = {"None",        "Float",      "Float * 10",
                                               "Float * 100", "Float / 10", "Float / 100"};
    return v;
}

// The texts of one list's faults, in the order of the checks.
struct List_Texts {
    int community, type, position, bit, bit_string, bits_int, bytes_string, description, conversion, mib_node;
};

using Descriptions = std::vector<std::string>;

std::vector<Table_Column<R>> Read_Columns() {
    auto limited = [](Table_Column<R> c) {
        c.info.spec.max_length = Name_Length;
        return c;
    };
    return {
        // "Enable", "Enable/Disable the Row with the..."
        Family_Column("Enable", &R::Enable, 2217, 2239, 50, kOrange, K::Check, {}, "Y"),
        // "Community Name", "Insert the Community Name for t..."
        limited(Family_Column("Community_Name", &R::Community_Name, 2218, 2240, 130, kBlue, K::ListFree,
                              {"Public", "Private"})),
        // "Type", "Insert the Type of SNMP Trap (I..."
        Family_Column("Type", &R::Type, 2219, 2241, 60, kBlue, K::List, {"Int", "String"}),
        // "On Change", "Enable/Disable the possibility..."
        Family_Column("On_Change", &R::On_Change, 2220, 2242, 75, kGreen, K::Check, {}, "N"),
        // "On CMD", "Enable/Disable the possibility..."
        Family_Column("On_Command", &R::On_Command, 2221, 2243, 50, kGreen, K::Check, {}, "N"),
        // "On Timer", "Enable/Disable the possibility..."
        Family_Column("On_Timer", &R::On_Timer, 2222, 2244, 60, kGreen, K::Check, {}, "N"),
        // "Time (ms)", "Insert the Time in Milliseconds..."
        Family_Column("Time", &R::Time, 2223, 2245, 65, kGreen, K::Text),
        // "Position", "Insert the Index of Internal Da..."
        With_Items(Family_Column("Position", &R::Position, 2224, 2246, 60, kPink, K::List),
                   &Number_Items_Of<SNMP_NByte_IN>),
        // "Start Bit", "Insert the Start Bit of Array w..."
        Family_Column("Bit", &R::Bit, 2225, 2247, 60, kPink, K::List, Number_Items(8)),
        // "Num Bits/Bytes", "Insert the Number of Bits of SN..."
        Family_Column("NumBits", &R::NumBits, 2226, 2248, 95, kYellow, K::Text),
        // "Description", "Insert the Description for the..."
        limited(Family_Column("Description", &R::Description, 2227, 2249, 130, kLilac, K::Text)),
        // "IP Address", "Insert the IP Address destinati..."
        Family_Column("IP_Address", &R::IP_Address, 2228, 2250, 120, kTeal, K::Text),
        // "Conversion", "Select the Data Conversion from..."
        Family_Column("Conversion", &R::Conversion, 2281, 2283, 100, kOrange, K::List, Conversions(), "None"),
        // "Mnemonic", "Insert a Description of SNMP Trap"
        Family_Column("Mnemonic", &R::Mnemonic, 2229, 2251, 130, kWhite, K::Text),
    };
}

// The write list shows the read list's columns of the same fields, with its
// own texts and widths.
std::vector<Table_Column<R>> Write_Columns() {
    struct Look {
        std::string R::*member;
        int header, hint, width;
    };
    const Look looks[] = {
        // "Enable", "Enable/Disable the Row with the...", "Community Name", "Insert the Community Name for
        // t..."
        {&R::Enable, 2231, 2252, 50},
        {&R::Community_Name, 2232, 2253, 130},
        // "Type", "Insert the Type of SNMP Trap (I...", "Position", "Insert the Index of Internal Da..."
        {&R::Type, 2233, 2254, 60},
        {&R::Position, 2234, 2255, 60},
        // "Start Bit", "Insert the Start Bit of Array w...", "Num Bits/Bytes", "Insert the Number of Bits of
        // SN..."
        {&R::Bit, 2235, 2256, 60},
        {&R::NumBits, 2236, 2257, 95},
        // "Description", "Insert the Description for the...", "Conversion", "Select the Data Conversion
        // from..."
        {&R::Description, 2237, 2258, 130},
        {&R::Conversion, 2282, 2284, 100},
        {&R::Mnemonic, 2238, 2259, 500},  // "Mnemonic", "Insert a Description of SNMP Trap", "Delay"
    };
    const std::vector<Table_Column<R>> read = Read_Columns();
    std::vector<Table_Column<R>> cols;
    for (const Look& l : looks) {
        for (const Table_Column<R>& c : read) {
            if (c.member != l.member) continue;
            cols.push_back(c);
            cols.back().info.look.header = l.header;
            cols.back().info.look.hint = l.hint;
            cols.back().info.look.width = l.width;
        }
    }
    return cols;
}

std::vector<Rule<R>> Rules(const List_Texts& tx, bool read) {
    std::vector<Rule<R>> rules;
    rules.push_back(Custom(&R::Community_Name, [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
        if (!Check_Error_CommName_Desc(r.Community_Name, 0)) return std::nullopt;
        return Rule_Fault{tx.community, {}};
    }));
    rules.push_back(Not_Empty(&R::Type, tx.type));
    // "Time must be between 1 and 1000..."
    if (read) rules.push_back(If(Upper_Is(&R::On_Timer, "Y"), Int_In(&R::Time, 1, 1000000000, 2262)));
    rules.push_back(Not_Empty(&R::Position, tx.position));
    rules.push_back(Not_Empty(&R::Bit, tx.bit));
    rules.push_back(Custom(&R::Bit, [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
        if (Upper_Ascii_Equals(r.Type, "INT") || Trim_View(r.Bit) == "0") return std::nullopt;
        return Rule_Fault{tx.bit_string, {}};
    }));
    rules.push_back(Custom(&R::NumBits, [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
        // Bits for an integer, bytes for a string.
        const bool is_int = Upper_Ascii_Equals(r.Type, "INT");
        if (In_Range(r.NumBits, 1, is_int ? 64 : 16)) return std::nullopt;
        return Rule_Fault{is_int ? tx.bits_int : tx.bytes_string, {}};
    }));
    rules.push_back(Custom(&R::Description, [tx](const R& r, Check_Context& c) -> std::optional<Rule_Fault> {
        if (Check_Error_CommName_Desc(r.Description, 1)) return Rule_Fault{tx.description, {}};
        if (Is_MIB_Node_Name(r.Description)) return Rule_Fault{tx.mib_node, r.Description};
        // Each description names an SNMP object: the end of the check
        // looks for two alike.
        std::any_cast<Descriptions&>(c.state).push_back(r.Description);
        return std::nullopt;
    }));
    if (read)
        rules.push_back(Custom(&R::IP_Address, [](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
            if (Check_IP_Text(r.IP_Address).valid) return std::nullopt;
            return Rule_Fault{2268, {}};  // "IP Address must be a valid TCP..."
        }));
    rules.push_back(If_Shown(&R::Conversion, Not_Empty(&R::Conversion, tx.conversion)));
    return rules;
}

SNMP_Trap_Decl Build() {
    List_Info read;
    read.section = "SNMP_Trap_Read";
    read.cli_name = "snmp-read";
    read.capacity = SNMP_Trap_Rows;
    read.look.number_header = 2216;  // "N"
    read.look.tab_text = 2208;       // "SNMP Read"
    read.error_row_text = 2260;      // "Error row"
    read.delete_question = 2275;     // "Are you sure to delete the Row..."
    read.number_enabled_rows = true;
    // The MIB writes every row whose Enable, upper-cased, is "Y": the
    // dialog checks and numbers the same rows.
    read.enable_any_case = true;
    read.look.grid_name = "ACG_SNMP_Read";
    read.look.page_name = "TS_SNMP_Read";
    List_Info write = read;
    write.section = "SNMP_Trap_Write";
    write.cli_name = "snmp-write";
    write.look.number_header = 2230;  // "N"
    write.look.tab_text = 2209;       // "SNMP Write"
    write.look.grid_name = "ACG_SNMP_Write";
    write.look.page_name = "TS_SNMP_Write";
    // "Community Name is not correct (...", "Type must be selected", "Position must be selected", "Start Bit
    // must be selected", "Start Bit must be 0 if Type is..."
    const List_Texts read_texts{2276, 2261, 2263, 2264, 2265,
                                // "Num Bits/Bytes must be between...", "Num Bits/Bytes must be between...",
                                // "Description is not correct (all...", "Conversion must be selected"
                                2266, 2267, 2277, 2285, added_text::Snmp_Read_Mib_Node};
    // "Community Name is not correct (...", "Type must be selected", "Position must be selected", "Start Bit
    // must be selected", "Start Bit must be 0 if Type is..."
    const List_Texts write_texts{2278, 2269, 2270, 2271, 2272,
                                 // "Num Bits/Bytes must be between...", "Num Bits/Bytes must be between...",
                                 // "Descrtiption is not correct (al...", "Conversion must be selected"
                                 2273, 2274, 2279, 2286, added_text::Snmp_Write_Mib_Node};
    SNMP_Trap_Decl f{SNMP_Trap_File_Name,
                     "SNMP_Trap",
                     "SW_VERSION = 1.000",
                     {Table_List<T, R>(read, &T::SNMP_Trap_Read, &R::Community_Name, &R::Enable,
                                       Read_Columns(), Rules(read_texts, true)),
                      Table_List<T, R>(write, &T::SNMP_Trap_Write, &R::Community_Name, &R::Enable,
                                       Write_Columns(), Rules(write_texts, false))},
                     {}};
    f.begin_validation = [](Check_Context& c) { c.state = Descriptions{}; };
    f.end_validation = [](const T&, Check_Context& c) -> std::optional<Rule_Fault> {
        Descriptions d = std::any_cast<const Descriptions&>(c.state);
        std::sort(d.begin(), d.end());
        if (std::adjacent_find(d.begin(), d.end()) == d.end()) return std::nullopt;
        return Rule_Fault{2280, {}};  // "The Descriptions must be all di..."
    };
    return f;
}

bool Ascii_Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Ascii_Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

SNMP_Trap_Table::SNMP_Trap_Table() : SNMP_Trap_Read(SNMP_Trap_Rows), SNMP_Trap_Write(SNMP_Trap_Rows) {}

const SNMP_Trap_Decl& SNMP_Trap_File() {
    static const SNMP_Trap_Decl f = Build();
    return f;
}

const Declared_Table<SNMP_Trap_Table, SNMP_Trap_Row>& SNMP_Trap_Table_Access() {
    static const Declared_Table<T, R> t(SNMP_Trap_File(),
                                        {"FSNMP_Trap_Access", 2200, 2201, 2202, 1256, 337, 2210});
    return t;
}

bool Check_Error_CommName_Desc(std::string_view str, int check_type) {
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        const bool ok =
            (check_type == 1 && i == 0) ? (c >= 'a' && c <= 'z') : (Ascii_Letter(c) || Ascii_Digit(c));
        if (!ok) return true;
    }
    return false;
}

bool Is_MIB_Node_Name(std::string_view description) {
    static constexpr std::string_view kFixed[] = {
        "identity", "morvane", "gateway", "application", "data", "hellostring", "countin", "countout",
        "bufferin", "bufferinval", "bufferout", "bufferoutval", "traps", "trapsval",
        // The strict MIB's conformance nodes.
        "gatewayConformance", "gatewayGroups", "gatewayCompliances", "gatewayObjectGroup",
        "gatewayNotificationGroup", "gatewayCompliance"};
    for (const std::string_view name : kFixed)
        if (Same_Ignoring_Ascii_Case(description, name)) return true;
    // A fixed stem and a number: the data blocks and the names given to
    // entries without a description and to the traps.
    for (const std::string_view stem :
         {"bufferinblk", "bufferoutblk", "bufferinval", "bufferoutval", "trapval"}) {
        if (description.size() <= stem.size() ||
            !Same_Ignoring_Ascii_Case(description.substr(0, stem.size()), stem))
            continue;
        if (description.substr(stem.size()).find_first_not_of("0123456789") == std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace ks
