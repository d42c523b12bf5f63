#include "tables/s7_table.h"

#include "core/text_util.h"
#include "tables/conversions.h"
#include "tables/s7_codes.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = S7_Access_Row;
using T = S7_Access_Table;
using K = Editor_Kind;

constexpr uint32_t kOrange = 0xFFD8B0, kBlue = 0xE0FAFE, kGreen = 0xA8FFA8, kPink = 0xFCD6F4,
                   kYellow = 0xFFFFA8, kWhite = 0xFFFFFF;
constexpr int32_t kMaxPollTime = 100000000;

Table_Column<R> Col(const char* attr, std::string R::*m, int header, int hint, int width, uint32_t colour,
                    K kind, std::vector<std::string> items = {}, const char* fallback = nullptr) {
    return {Column_Info{.attribute = attr,
                        .spec = Column_Spec{kind, 0, std::move(items)},
                        .fallback = fallback,
                        .look = {.header = header, .hint = hint, .width = width, .colour = colour}},
            m};
}

// Texts of one list: its headers, hints and check messages.
struct S7_Texts {
    int header[13], hint[13];
    int address, port, connections, plc_type, rack, slot, data_type, data_identifier, db_number, plc_area,
        plc_add, plc_bit, poll_time, position, start_bit;
    int min_poll_time;
};

// The headers and hints in column order: Enable, PLC Address, PLC Port, PLC
// Type, Rack, Slot, Data Type, Data Identifier, DB Number, PLC Area, PLC Add,
// PLC Bit, Poll Time.
constexpr S7_Texts kRead{{1217, 1218, 1219, 1220, 1313, 1314, 1221, 1222, 1289, 1290, 1291, 1292, 1223},
                         {1244, 1245, 1246, 1247, 1317, 1318, 1248, 1249, 1297, 1298, 1299, 1300, 1250},
                         1271,  // "PLC Address must be a valid TCP..."
                         1272,  // "PLC Port must be between 0 and..."
                         1287,  // "Device support 10 connection"
                         1273,  // "PLC Type cannot be empty"
                         1321,  // "Rack must be between 0 and 3"
                         1322,  // "Slot must be between 0 and 31"
                         1274,  // "Data Type cannot be empty"
                         1275,  // "Data Identifier cannot be empty"
                         1305,  // "DB Number must be between 0 and..."
                         1306,  // "PLC Area cannot be empty"
                         1307,  // "PLC Address must be between 0 a..."
                         1308,  // "PLC Bit cannot be empty"
                         1276,  // "Poll Time must be between 1 and..."
                         1277,  // "Position must be between 0 and"
                         1278,  // "Start Bit cannot be empty"
                         1};
constexpr S7_Texts kWrite{{1230, 1231, 1232, 1233, 1315, 1316, 1234, 1235, 1293, 1294, 1295, 1296, 1236},
                          {1256, 1257, 1258, 1259, 1319, 1320, 1260, 1261, 1301, 1302, 1303, 1304, 1262},
                          1279,  // "PLC Address must be a valid TCP..."
                          1280,  // "PLC Port must be between 0 and..."
                          1288,  // "Device support 10 connection"
                          1281,  // "PLC Type cannot be empty"
                          1323,  // "Rack must be between 0 and 3"
                          1324,  // "Slot must be between 0 and 31"
                          1282,  // "Data Type cannot be empty"
                          1283,  // "Data Identifier cannot be empty"
                          1309,  // "DB Number must be between 0 and..."
                          1310,  // "PLC Area cannot be empty"
                          1311,  // "PLC Address must be between 0 a..."
                          1312,  // "PLC Bit cannot be empty"
                          1284,  // "Poll Time must be between 0 and..."
                          1285,  // "Position must be between 0 and"
                          1286,  // "Start Bit cannot be empty"
                          0};

// The first thirteen columns, alike in both lists but for their texts.
std::vector<Table_Column<R>> Common_Columns(const S7_Texts& t) {
    const int* h = t.header;
    const int* i = t.hint;
    return {
        Col("Enable", &R::Enable, h[0], i[0], 50, kOrange, K::Check, {}, "Y"),
        Col("PLC_Address", &R::PLC_Address, h[1], i[1], 100, kBlue, K::Text),
        Col("PLC_Port", &R::PLC_Port, h[2], i[2], 60, kBlue, K::Text),
        Col("PLC_Type", &R::PLC_Type, h[3], i[3], 80, kBlue, K::List, S7_Names(S7_PLC_Types)),
        Col("Rack", &R::Rack, h[4], i[4], 45, kBlue, K::Text, {}, "0"),
        Col("Slot", &R::Slot, h[5], i[5], 45, kBlue, K::Text, {}, "0"),
        Col("Data_Type", &R::Data_Type, h[6], i[6], 70, kBlue, K::List, S7_Names(S7_Data_Types)),
        Col("Data_Identifier", &R::Data_Identifier, h[7], i[7], 90, kBlue, K::List,
            S7_Names(S7_Data_Identifiers)),
        Col("DB_Number", &R::DB_Number, h[8], i[8], 80, kBlue, K::Text),
        Col("PLC_Area", &R::PLC_Area, h[9], i[9], 115, kBlue, K::List, S7_Names(S7_Areas)),
        Col("PLC_Add", &R::PLC_Add, h[10], i[10], 60, kBlue, K::Text),
        Col("PLC_Bit", &R::PLC_Bit, h[11], i[11], 60, kBlue, K::List, Number_Items(8)),
        Col("PollTime", &R::PollTime, h[12], i[12], 64, kGreen, K::Text),
    };
}

IP_Port_Array& Connections(Check_Context& c) { return std::any_cast<IP_Port_Array&>(c.state); }

std::vector<Rule<R>> Rules(const S7_Texts& t, int position_size) {
    return {
        // Untrimmed: a trailing blank is an error.
        Custom(&R::PLC_Address,
               [text = t.address](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                   if (!IP_Text_To_Bytes(r.PLC_Address).error) return std::nullopt;
                   return Rule_Fault{text, {}};
               },
               {t.address}),
        Int_In(&R::PLC_Port, 0, 65535, t.port),
        // Both lists share the converter's connections.
        Custom(&R::PLC_Address,
               [text = t.connections](const R& r, Check_Context& c) -> std::optional<Rule_Fault> {
                   const Ip_Bytes ip = IP_Text_To_Bytes(r.PLC_Address);
                   if (ip.error || !In_Range(r.PLC_Port, 0, 65535))
                       return std::nullopt;  // faults of their own
                   if (Check_IP_Port(Connections(c), ip.bytes[0], ip.bytes[1], ip.bytes[2], ip.bytes[3],
                                     Int_Value(r.PLC_Port, -1)) >= 0)
                       return std::nullopt;
                   return Rule_Fault{text, {}};
               },
               {t.connections}),
        Not_Empty(&R::PLC_Type, t.plc_type),
        Int_In(&R::Rack, 0, 3, t.rack),
        Int_In(&R::Slot, 0, 31, t.slot),
        Not_Empty(&R::Data_Type, t.data_type),
        Not_Empty(&R::Data_Identifier, t.data_identifier),
        Int_In(&R::DB_Number, 0, 65535, t.db_number),
        Not_Empty(&R::PLC_Area, t.plc_area),
        Int_In(&R::PLC_Add, 0, 65535, t.plc_add),
        Not_Empty(&R::PLC_Bit, t.plc_bit),
        Int_In(&R::PollTime, t.min_poll_time, kMaxPollTime, t.poll_time),
        Int_In(&R::Position, 0, position_size - 1, t.position, Limit::Shown),
        Not_Empty(&R::Bit, t.start_bit),
    };
}

List_Info S7_List_Info(const char* section, const char* cli_name, int number_header, int tab_text,
                       const char* grid, const char* page) {
    List_Info l;
    l.section = section;
    l.cli_name = cli_name;
    l.capacity = S7_Rows;
    l.look.number_header = number_header;
    l.look.tab_text = tab_text;
    l.error_row_text = 1270;   // "Error row"
    l.delete_question = 1460;  // "Are you sure to delete the Row..."
    l.look.grid_name = grid;
    l.look.page_name = page;
    return l;
}

// The last five columns, alike in both lists but for their texts (headers
// and hints in a row from `header` and `hint`: Position, Start Bit, Swap,
// Swap Word, Mnemonic), the positions and the mnemonic's width.
void Add_Last_Columns(std::vector<Table_Column<R>>& c, int header, int hint,
                      std::vector<std::string> (*positions)(), int mnemonic_width) {
    c.push_back(With_Items(Col("Position", &R::Position, header, hint, 60, kPink, K::List), positions));
    c.push_back(Col("Bit", &R::Bit, header + 1, hint + 1, 64, kPink, K::List, Number_Items(8)));
    c.push_back(Col("Swap", &R::Swap, header + 2, hint + 2, 40, kYellow, K::Check));
    c.push_back(Col("SwapWord", &R::SwapWord, header + 3, hint + 3, 80, kYellow, K::Check));
    c.push_back(Col("Mnemonic", &R::Mnemonic, header + 4, hint + 4, mnemonic_width, kWhite, K::Text));
}

Table_List<T, R> Read_List() {
    std::vector<Table_Column<R>> c = Common_Columns(kRead);
    // "Position", "Insert the Index of Internal Da..."
    Add_Last_Columns(c, 1224, 1251, &Number_Items_Of<NByte_IN>, 204);
    // "N", "S7comm Read"
    return {S7_List_Info("S7_Protocol_Read", "s7-read", 1216, 1214, "ACG_S7_Read", "TS_S7_Read"),
            &T::S7_Protocol_Read,
            &R::PLC_Address,
            &R::Enable,
            std::move(c),
            Rules(kRead, NByte_IN)};
}

Table_List<T, R> Write_List() {
    std::vector<Table_Column<R>> c = Common_Columns(kWrite);
    // "On Change", "Enable or Disable the Possibili..."
    c.push_back(Col("OnChange", &R::OnChange, 1237, 1263, 70, kGreen, K::Check));
    // "On CMD", "Enable or Disable the Possibili..."
    c.push_back(Col("OnCMD", &R::OnCMD, 1238, 1264, 56, kGreen, K::Check));
    // "Position", "Insert the Index of Internal Da..."
    Add_Last_Columns(c, 1239, 1265, &Number_Items_Of<NByte_OUT>, 78);
    // "N", "S7comm Write"
    return {S7_List_Info("S7_Protocol_Write", "s7-write", 1229, 1215, "ACG_S7_Write", "TS_S7_Write"),
            &T::S7_Protocol_Write,
            &R::PLC_Address,
            &R::Enable,
            std::move(c),
            Rules(kWrite, NByte_OUT)};
}

S7_Protocol_Decl Build() {
    S7_Protocol_Decl f{
        S7_Protocol_File_Name, "S7_Protocol", "SW_VERSION = 1.003", {Read_List(), Write_List()}, {}};
    f.begin_validation = [](Check_Context& c) { c.state = IP_Port_Array{}; };
    return f;
}

}  // namespace

S7_Access_Table::S7_Access_Table() : S7_Protocol_Read(S7_Rows), S7_Protocol_Write(S7_Rows) {}

const S7_Protocol_Decl& S7_Protocol_File() {
    static const S7_Protocol_Decl f = Build();
    return f;
}

const Declared_Table<S7_Access_Table, S7_Access_Row>& S7_Protocol_Table() {
    static const Declared_Table<S7_Access_Table, S7_Access_Row> t(
        S7_Protocol_File(), {"FS7_Protocol_Set_Access",
                             1200,
                             1201,
                             1202,
                             1350,
                             337,
                             0,
                             {"s7-table", "s7-access-dialog", "pictures/s7-access.png", true}});
    return t;
}

bool S7_Ends_List(const S7_Access_Row& row) { return Trim(row.PLC_Address).empty(); }

int Check_IP_Port(IP_Port_Array& array_ip_Port, int32_t b1, int32_t b2, int32_t b3, int32_t b4, int32_t p) {
    for (int i = 0; i < Max_PLC_Connections; ++i) {
        TIPPort& e = array_ip_Port[i];
        if (e.IP1 == -1) {
            e = TIPPort{b1, b2, b3, b4, p};
            return i;
        }
        if (e.IP1 == b1 && e.IP2 == b2 && e.IP3 == b3 && e.IP4 == b4 && e.Port == p) return i;
    }
    return -1;
}

}  // namespace ks
