#include "tables/knx_table.h"

#include "core/text_util.h"
#include "dpt/dpt.h"
#include "tables/conversions.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = KNX_Access_Row;
using T = KNX_Access_Table;
using K = Editor_Kind;

constexpr uint32_t kOrange = 0xFFD8B0, kBlue = 0xE0FAFE, kYellow = 0xFFFFA8, kGreen = 0xA8FFA8,
                   kPink = 0xFCD6F4, kViolet = 0xD5D5FF;
constexpr int32_t kMaxTime = 100000000;

Table_Column<R> Col(const char* attr, std::string R::*m, int header, int hint, int width, uint32_t colour,
                    K kind, std::vector<std::string> items = {}, const char* fallback = nullptr,
                    const char* unknown_reads_as = nullptr) {
    return {Column_Info{.attribute = attr,
                        .spec = Column_Spec{kind, 0, std::move(items)},
                        .fallback = fallback,
                        .unknown_reads_as = unknown_reads_as,
                        .look = {.header = header, .hint = hint, .width = width, .colour = colour}},
            m};
}

// Digits and separators only: meant as an address. Other text (a note in a
// disabled rule) is the validation's to judge once the rule is enabled.
bool Address_Like(std::string_view t) {
    return t.find_first_of("0123456789") != std::string_view::npos &&
           t.find_first_not_of("0123456789./") == std::string_view::npos;
}

int Impossible_Source(std::string_view text) {
    const std::string_view t = Trim_View(text);
    return Address_Like(t) && !Check_KNX_Address(t, false, true) ? added_text::Not_Individual_Address : 0;
}

// Read as the validation reads it: a group address unless it holds a dot.
int Impossible_Destination(std::string_view text) {
    const std::string_view t = Trim_View(text);
    const bool group = Is_KNX_Group_Text(t);
    if (!Address_Like(t) || Check_KNX_Address(t, group, true)) return 0;
    return group ? added_text::Not_Group_Address : added_text::Not_Individual_Address;
}

int Impossible_Dpt(std::string_view text) {
    const std::string_view t = Trim_View(text);
    return t.empty() || dpt::Parse_Type(Knx_Dpt_Cell(t)) ? 0 : added_text::Not_A_Dpt;
}

// Every subtype as the list shows it: "9.001 temperature (°C)".
std::vector<std::string> Dpt_Items() {
    std::vector<std::string> items;
    for (const dpt::Subtype& s : dpt::All_Subtypes())
        if (const std::optional<dpt::Type> t = dpt::Find_Type({s.main, s.sub}))
            items.push_back(dpt::Type_Label(*t));
    return items;
}

// Kept in the file of Keystrel's own, not in the device's; a type chosen
// from the list, or written as ETS's files write it, is kept as "9.001".
Table_Column<R> Dpt_Column(Table_Column<R> c) {
    c.info.in_file = false;
    c.info.beside = true;
    c.info.spec.stored = &Knx_Dpt_Cell;
    return c;
}

std::vector<Table_Column<R>> Columns() {
    std::vector<std::string> bit_modes{"No"};
    for (const std::string& b : Number_Items(8)) bit_modes.push_back(b);
    return {
        // "Enable", "Enable/Disabel the KNX Rule"
        Col("Enable", &R::Enable, 1415, 1431, 50, kOrange, K::Check, {}, "Y"),
        // "Source Add", "Insert the Phisical Address of..."
        With_Impossible(Col("Source_Address", &R::Source_Address, 1416, 1432, 70, kBlue, K::Text),
                        &Impossible_Source),
        // "Dest/Group", "Insert the Address of Variable"
        With_Impossible(Col("Destination_Address", &R::Destination_Address, 1417, 1433, 80, kBlue, K::Text),
                        &Impossible_Destination),
        // "APCI", "Select the Type of KNX Variable"
        Col("APCI", &R::APCI, 1418, 1434, 60, kBlue, K::ListFree, {"Read", "Write"}),
        // "Priority", "Select the Priority of KNX Message"
        Col("Priority", &R::Priority, 1419, 1435, 75, kBlue, K::List, {"System", "Urgent", "Normal", "Low"},
            "Normal", "Normal"),
        // "Format", "Select the Format of KNX Variable"
        Col("Format", &R::Format, 1420, 1436, 110, kYellow, K::List, KNX_Format_Names(), "None"),
        // "Mul. Factor", "Insert the Multiplicator Factor..."
        Col("MultiplicationFactor", &R::MultiplicationFactor, 1461, 1463, 85, kYellow, K::Text, {}, ""),
        // "Extended", "Enable/Disable the Extended of..."
        Col("Extended", &R::Extended, 1421, 1437, 50, kYellow, K::Check),
        // "ReTest", "Enable/Disable the ReTest of KN..."
        Col("ReTest", &R::ReTest, 1422, 1438, 52, kYellow, K::Check),
        // "OnCMD", "Enable/Disable the Possibility..."
        Col("On_Command", &R::On_Command, 1423, 1440, 71, kGreen, K::Check, {}, "N"),
        // "OnChange", "Enable/Disable the Possibility..."
        Col("On_Change", &R::On_Change, 1424, 1441, 62, kGreen, K::Check),
        // "OnTimer", "Enable/Disable the Possibility..."
        Col("On_Timer", &R::On_Timer, 1425, 1442, 67, kGreen, K::Check, {}, "N"),
        // "Poll Time", "Insert the Time Expressed in Mi..."
        Col("Poll_Time", &R::Poll_Time, 1426, 1443, 55, kGreen, K::Text),
        // "Position", "Insert the Index of Internal Da..."
        With_Items(Col("Position", &R::Position, 1427, 1444, 55, kPink, K::List),
                   &Number_Items_Of<Max_Num_Byte>),
        // "Bit Mode", "Insert the Start Bit of Data of..."
        Col("Bit_Mode", &R::Bit_Mode, 1428, 1445, 55, kPink, K::List, bit_modes),
        // "Length", "Insert the Length in Bytes of D..."
        Col("Length", &R::Length, 1429, 1446, 96, kPink, K::Text),
        Dpt_Column(With_Impossible(With_Items(Col("DPT", &R::DPT, added_text::Knx_Dpt_Header,
                                                  added_text::Knx_Dpt_Hint, 150, kPink, K::ListFree, {}, ""),
                                              &Dpt_Items),
                                   &Impossible_Dpt)),
        // "TimeOut", "Insert the TimeOut in milliseco..."
        Col("TimeOut", &R::TimeOut, 1462, 1464, 65, kViolet, K::Text, {}, "0"),
        // "Mnemonic", "Insert a description of the KNX..."
        Col("Mnemonic", &R::Mnemonic, 1430, 1447, 96, Window_Colour, K::Text),
    };
}

std::optional<Rule_Fault> Fault(int text, std::string suffix = {}) {
    return Rule_Fault{text, std::move(suffix)};
}

bool Byte_Mode(const R& r) { return Upper_Ascii_Equals(r.Bit_Mode, "NO"); }
bool Bit_Mode_Valid(const R& r) { return Byte_Mode(r) || In_Range(r.Bit_Mode, 0, 7); }
// The largest length for the row's bit mode and Extended flag.
int32_t Length_Limit(const R& r) {
    const bool extended = Upper_Ascii_Equals(r.Extended, "Y");
    return Byte_Mode(r) ? (extended ? 255 : 14) : (extended ? 2040 : 112);
}

std::vector<Rule<R>> Rules() {
    return {
        Custom(&R::Source_Address,
               [](const R& r, Check_Context&) {
                   return Check_KNX_Address(Trim_View(r.Source_Address), false, true)
                              ? std::nullopt
                              // "Source Address must be a valid..."
                              : Fault(1449);
               },
               {1449}),
        Custom(&R::Destination_Address,
               [](const R& r, Check_Context&) {
                   const std::string_view dest = Trim_View(r.Destination_Address);
                   const bool group = Is_KNX_Group_Text(dest);
                   // "Destination Address must be a v...", "Destination Address must be a v..."
                   return Check_KNX_Address(dest, group, true) ? std::nullopt : Fault(group ? 1451 : 1450);
               },
               {1450, 1451}),
        Custom(&R::APCI,
               [](const R& r, Check_Context&) {
                   const bool named =
                       Upper_Ascii_Equals(r.APCI, "READ") || Upper_Ascii_Equals(r.APCI, "WRITE");
                   // "APCI must be between 0 and 1023..."
                   return named || In_Range(r.APCI, 0, 1023) ? std::nullopt : Fault(1452);
               },
               {1452}),
        One_Of(&R::Priority, {"System", "Urgent", "Normal", "Low"}, 1453),  // case counts here
        Not_Empty(&R::Format, 1454),                                        // "Format is not correct"
        Real_Or_Empty(&R::MultiplicationFactor, 1465),  // "Mul. Factor must be a valid Float"
        // "Poll Time must be between 1 and..."
        If(Upper_Is(&R::On_Timer, "Y"), Int_In(&R::Poll_Time, 1, kMaxTime, 1455)),
        Int_In(&R::Position, 0, Max_Num_Byte - 1, 1456, Limit::Shown),  // "Position must be between 0 and"
        // "Bit Mode must be 'No' or betwee..."
        If([](const R& r) { return !Byte_Mode(r); }, Int_In(&R::Bit_Mode, 0, 7, 1457)),
        Custom(&R::Length,
               [](const R& r, Check_Context&) {
                   if (!Bit_Mode_Valid(r)) return std::optional<Rule_Fault>();  // a fault of its own
                   const int32_t limit = Length_Limit(r);
                   // "Length must be between 1 and"
                   return In_Range(r.Length, 1, limit) ? std::nullopt : Fault(1458, std::to_string(limit));
               },
               {1458}),
        Custom(&R::Position,
               [](const R& r, Check_Context&) {
                   if (!In_Range(r.Position, 0, Max_Num_Byte - 1) || !Bit_Mode_Valid(r) ||
                       !In_Range(r.Length, 1, Length_Limit(r)))
                       return std::optional<Rule_Fault>();
                   const int32_t length = Int_Value(r.Length, -1);
                   const int32_t start_bit = Byte_Mode(r) ? 0 : Int_Value(r.Bit_Mode, -1);
                   const int32_t used = Byte_Mode(r) ? length : (length + start_bit + 7) / 8;
                   if (Int_Value(r.Position, -1) + used <= Max_Num_Byte) return std::optional<Rule_Fault>();
                   return Fault(1459, std::to_string(Max_Num_Byte));  // "Position plus Length must be mi..."
               },
               {1459}),
        Int_In(&R::TimeOut, 0, kMaxTime, 1466),  // "TimeOut must be between 0 and 1..."
        Custom(&R::DPT,
               [](const R& r, Check_Context&) {
                   return Impossible_Dpt(r.DPT) == 0 ? std::nullopt : Fault(added_text::Knx_Dpt_Unknown);
               },
               {added_text::Knx_Dpt_Unknown}),
    };
}

KNX_SetAccess_Decl Build() {
    List_Info l;
    l.section = "KNX_in_Write";
    l.cli_name = "knx";
    l.capacity = KNX_Rows;
    l.look.number_header = 1414;  // "N"
    l.error_row_text = 1448;      // "Error row"
    l.delete_question = 1460;     // "Are you sure to delete the Row..."
    l.look.grid_name = "ACG_KNX_in_Write";
    KNX_SetAccess_Decl f{
        KNX_SetAccess_File_Name,
        "BACnet_to_KNX",
        "SW_VERSION = 1.001",
        {Table_List<T, R>(l, &T::KNX_in_Write, &R::Source_Address, &R::Enable, Columns(), Rules())},
        {}};
    f.beside = {KNX_Types_File_Name, "Keystrel_KNX_Types", "Destination_Address"};
    return f;
}

}  // namespace

KNX_Access_Table::KNX_Access_Table() : KNX_in_Write(KNX_Rows) {}

const KNX_SetAccess_Decl& KNX_SetAccess_File() {
    static const KNX_SetAccess_Decl f = Build();
    return f;
}

const Declared_Table<KNX_Access_Table, KNX_Access_Row>& KNX_SetAccess_Table() {
    static const Declared_Table<KNX_Access_Table, KNX_Access_Row> t(
        KNX_SetAccess_File(), {"FKNXAccess",
                               1400,
                               1401,
                               1402,
                               1141,
                               337,
                               0,
                               {"knx-table", "knx-access-dialog", "pictures/knx-access.png", true}});
    return t;
}

std::string Knx_Dpt_Cell(std::string_view text) {
    const std::string_view t = Trim_View(text);
    const std::string_view first = t.substr(0, t.find(' '));
    if (const std::optional<dpt::Type_Id> id = dpt::Parse_Type_Id(first)) return dpt::Type_Id_Text(*id);
    return std::string(text);
}

bool KNX_Ends_List(const KNX_Access_Row& row) { return Trim(row.Source_Address).empty(); }

}  // namespace ks
