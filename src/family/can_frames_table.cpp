#include "family/can_frames_table.h"

#include <array>

#include "family/family_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using K = Editor_Kind;
using RR = CAN_Receive_Row;
using TR = CAN_Transmit_Row;

constexpr int32_t Max_COBID_11 = 0x7FF;
constexpr int32_t Max_COBID_29 = 0x1FFFFFFF;
constexpr int32_t Max_Time = 100000000;
constexpr int Byte_Width = 48;

template <class R>
std::array<std::string R::*, 8> Bytes() {
    return {&R::Byte1, &R::Byte2, &R::Byte3, &R::Byte4, &R::Byte5, &R::Byte6, &R::Byte7, &R::Byte8};
}

// "None", then every position of the array.
template <int Max_Byte>
std::vector<std::string> Byte_Items() {
    std::vector<std::string> v{"None"};
    std::vector<std::string> n = Number_Items(Max_Byte);
    v.insert(v.end(), std::make_move_iterator(n.begin()), std::make_move_iterator(n.end()));
    return v;
}

// The texts of one frame table's checks.
struct Frame_Texts {
    int error_row, cobid_11, cobid_29, dim, byte1, or_none;
    // The text of byte k: byte1 for the first, byte1 + k for the others
    // (the " or None" text sits between the first two).
    int Byte(int k) const { return k == 1 ? byte1 : byte1 + k; }
};

template <class R>
std::vector<Rule<R>> Frame_Rules_Start(const Frame_Texts& t) {
    const auto eleven = Trimmed_Is(&R::CAN_Type, CAN_11_Bits);
    return {
        If(eleven, Int_In(&R::COBID, 0, Max_COBID_11, t.cobid_11)),
        If(Not(eleven), Int_In(&R::COBID, 0, Max_COBID_29, t.cobid_29)),
        Int_In(&R::Dim, 1, 8, t.dim),
    };
}

// Bytes beyond the frame's dimension are not examined.
template <class R>
void Add_Byte_Rules(std::vector<Rule<R>>& rules, const Frame_Texts& t, int max_byte) {
    const auto bytes = Bytes<R>();
    for (int k = 1; k <= 8; ++k)
        rules.push_back(
            If(At_Least(&R::Dim, k), Position_Or_None(bytes[k - 1], max_byte - 1, t.Byte(k), t.or_none)));
}

// The eight byte columns: headers and hints run on from the first ones.
template <class R>
void Add_Byte_Columns(std::vector<Table_Column<R>>& cols, int header1, int hint1,
                      std::vector<std::string> (*items)()) {
    const auto bytes = Bytes<R>();
    static const char* const names[] = {"Byte1", "Byte2", "Byte3", "Byte4",
                                        "Byte5", "Byte6", "Byte7", "Byte8"};
    for (int k = 0; k < 8; ++k) {
        Table_Column<R> c =
            Family_Column(names[k], bytes[k], header1 + k, hint1 + k, Byte_Width, Window_Colour, K::List);
        c.info.items = items;
        cols.push_back(std::move(c));
    }
}

List_Info Frame_List(const char* cli_name, int number_header, int error_row, int delete_question,
                     const char* grid) {
    List_Info l;
    l.cli_name = cli_name;
    l.capacity = CAN_Frame_Rows;
    l.look.number_header = number_header;
    l.error_row_text = error_row;
    l.delete_question = delete_question;
    l.enable_any_case = true;
    l.look.grid_name = grid;
    return l;
}

std::vector<std::string> Type_Items() { return {CAN_11_Bits, CAN_29_Bits}; }

CAN_Rec_Frames_Decl Build_Receive() {
    // "Error row", "CobID must be between 0 and 2047", "CobID must be between 0x0000000...", "Dimension must
    // be between 1 and 8", "Byte1 must be between 0 and", "or None"
    const Frame_Texts t{1744, 1745, 1746, 1747, 1749, 1750};
    // Hints: column c shows text 1728 + c.
    std::vector<Table_Column<RR>> cols = {
        // "Enable", "Enable/Disable the Row with the..."
        Family_Column("Enable", &RR::Enable, 1709, 1729, 50, Window_Colour, K::Check, {}, "Y"),
        // "CobID", "Insert the CobID of CAN Frame"
        Family_Column("COBID", &RR::COBID, 1710, 1730, 90, Window_Colour, K::Text),
        // "Type", "Select the Type of CAN Frame (1..."
        Family_Column("CAN_Type", &RR::CAN_Type, 1711, 1731, 90, Window_Colour, K::List, Type_Items()),
        // "Dimension", "Insert the Dimension in Bytes o..."
        Family_Column("Dim", &RR::Dim, 1712, 1732, 70, Window_Colour, K::Text),
        // "TimeOut", "Insert the TimeOut in milliseco..."
        Family_Column("TimeOut", &RR::TimeOut, 1713, 1733, 75, Window_Colour, K::Text, {}, "0"),
    };
    // "Byte1", "Select the Index of Internal Da..."
    Add_Byte_Columns(cols, 1714, 1734, &Byte_Items<CAN_Receive_MAX_Byte>);
    // "Mnemonic", "Insert a Description of CAN Frame"
    cols.push_back(Family_Column("Mnemonic", &RR::Mnemonic, 1722, 1742, 185, Window_Colour, K::Text));

    std::vector<Rule<RR>> rules = Frame_Rules_Start<RR>(t);
    rules.push_back(Int_In(&RR::TimeOut, 0, Max_Time, 1748));  // "TimeOut must be between 0 and 1..."
    Add_Byte_Rules(rules, t, CAN_Receive_MAX_Byte);
    return {CAN_Rec_Frames_File_Name,
            "Receive_Frames",
            "SW_VERSION = 1.000",
            {Table_List<CAN_Receive_Table, RR>(
                // "N", "Are you sure to delete the Row..."
                Frame_List("can-receive", 1708, t.error_row, 1758, "ACG_CAN_Receive"),
                &CAN_Receive_Table::Frames, &RR::COBID, &RR::Enable, std::move(cols), std::move(rules))},
            {}};
}

CAN_Send_Frames_Decl Build_Transmit() {
    // "Error row", "CobID must be between 0 and 2047", "CobID must be between 0x0000000...", "Dimension must
    // be between 1 and 8", "Byte1 must be between 0 and", "or None"
    const Frame_Texts t{1847, 1848, 1849, 1850, 1852, 1853};
    std::vector<Table_Column<TR>> cols = {
        // "Enable", "Enable/Disable the Row with the..."
        Family_Column("Enable", &TR::Enable, 1809, 1831, 50, Window_Colour, K::Check, {}, "Y"),
        // "CobID", "Insert the CobID of CAN Frame"
        Family_Column("COBID", &TR::COBID, 1810, 1832, 90, Window_Colour, K::Text),
        // "Type", "Select the Type of CAN Frame (1..."
        Family_Column("CAN_Type", &TR::CAN_Type, 1811, 1833, 90, Window_Colour, K::List, Type_Items(),
                      CAN_11_Bits),
        // "Dimension", "Insert the Dimension in Bytes o..."
        Family_Column("Dim", &TR::Dim, 1812, 1834, 70, Window_Colour, K::Text),
        // "OnChange", "Enable/Disable the possibility..."
        Family_Column("OnChange", &TR::OnChange, 1813, 1835, 65, Window_Colour, K::Check, {}, "Y"),
        // "OnCMD", "Enable/Disable the possibility..."
        Family_Column("OnCMD", &TR::OnCMD, 1862, 1863, 50, Window_Colour, K::Check, {}, "N"),
        // "OnTimer", "Enable/Disable the possibility..."
        Family_Column("OnTimer", &TR::OnTimer, 1814, 1836, 55, Window_Colour, K::Check, {}, "N"),
        // "Time", "Insert the Time in milliseconds..."
        Family_Column("Time", &TR::Time, 1815, 1837, 70, Window_Colour, K::Text, {}, "0"),
    };
    cols.back().info.fallback_if_attribute = "OnTimer";
    cols.back().info.fallback_if_value = "Y";
    // "Byte1", "Select the Index of Internal Da..."
    Add_Byte_Columns(cols, 1816, 1838, &Byte_Items<CAN_Transmit_MAX_Byte>);
    // "Mnemonic", "Insert a Description of CAN Frame"
    cols.push_back(Family_Column("Mnemonic", &TR::Mnemonic, 1824, 1846, 110, Window_Colour, K::Text));

    std::vector<Rule<TR>> rules = Frame_Rules_Start<TR>(t);
    // "Time must be between 0 and 1000..."
    rules.push_back(If(Trimmed_Upper_Is(&TR::OnTimer, "Y"), Int_In(&TR::Time, 0, Max_Time, 1851)));
    Add_Byte_Rules(rules, t, CAN_Transmit_MAX_Byte);
    return {CAN_Send_Frames_File_Name,
            "Transmit_Frames",
            "SW_VERSION = 1.000",
            {Table_List<CAN_Transmit_Table, TR>(
                // "N", "Are you sure to delete the Row..."
                Frame_List("can-transmit", 1808, t.error_row, 1861, "ACG_CAN_Transmit"),
                &CAN_Transmit_Table::Frames, &TR::COBID, &TR::Enable, std::move(cols), std::move(rules))},
            {}};
}

}  // namespace

CAN_Receive_Table::CAN_Receive_Table() : Frames(CAN_Frame_Rows) {}
CAN_Transmit_Table::CAN_Transmit_Table() : Frames(CAN_Frame_Rows) {}

const CAN_Rec_Frames_Decl& CAN_Rec_Frames_File() {
    static const CAN_Rec_Frames_Decl f = Build_Receive();
    return f;
}

const CAN_Send_Frames_Decl& CAN_Send_Frames_File() {
    static const CAN_Send_Frames_Decl f = Build_Transmit();
    return f;
}

const Declared_Table<CAN_Receive_Table, CAN_Receive_Row>& CAN_Rec_Frames_Table_Access() {
    static const Declared_Table<CAN_Receive_Table, RR> t(CAN_Rec_Frames_File(),
                                                         {"FReceiveCAN", 1700, 1701, 1702, 1010, 337, 1723});
    return t;
}

const Declared_Table<CAN_Transmit_Table, CAN_Transmit_Row>& CAN_Send_Frames_Table_Access() {
    static const Declared_Table<CAN_Transmit_Table, TR> t(
        CAN_Send_Frames_File(), {"FTransmitCAN", 1800, 1801, 1802, 1100, 337, 1825});
    return t;
}

}  // namespace ks
