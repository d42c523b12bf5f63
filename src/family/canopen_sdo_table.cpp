#include "family/canopen_sdo_table.h"

#include "family/canopen_pdo_table.h"
#include "family/family_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using CR = SDO_Client_Row;
using CT = SDO_Client_Table;
using SR = SDO_Server_Row;
using ST = SDO_Server_Table;
using K = Editor_Kind;

constexpr int32_t Max_Poll_Time = 100000000;

// Every attribute of the files is required.
template <class R>
Table_Column<R> Col(const char* attr, std::string R::*m, int header, int hint, int width, K kind = K::Text) {
    return Family_Column(attr, m, header, hint, width, Window_Colour, kind, {}, nullptr);
}

// The four addresses and the description; headers and hints run on.
template <class R>
void Add_Address_Columns(std::vector<Table_Column<R>>& cols, int header1, int hint1, int width,
                         int mnemonic_width) {
    cols.push_back(Col("Address_B1", &R::Address_B1, header1, hint1, width));
    cols.push_back(Col("Address_B2", &R::Address_B2, header1 + 1, hint1 + 1, width));
    cols.push_back(Col("Address_B3", &R::Address_B3, header1 + 2, hint1 + 2, width));
    cols.push_back(Col("Address_B4", &R::Address_B4, header1 + 3, hint1 + 3, width));
    cols.push_back(Col("Mnemonic", &R::Mnemonic, header1 + 4, hint1 + 4, mnemonic_width));
}

// SubIndex, NByte (its text follows the SubIndex's) and the addresses the
// object's size uses (their texts run on from the first's).
template <class R>
void Add_Object_Rules(std::vector<Rule<R>>& rules, int subindex_text, int address1_text, int array_size) {
    const int32_t last = array_size - 1;
    rules.push_back(Int_In(&R::SubIndex, 0, 255, subindex_text));
    rules.push_back(Int_One_Of(&R::NByte, {1, 2, 4}, subindex_text + 1));
    rules.push_back(Int_In(&R::Address_B1, 0, last, address1_text, Limit::Shown));
    rules.push_back(
        If(Int_Is(&R::NByte, {2, 4}), Int_In(&R::Address_B2, 0, last, address1_text + 1, Limit::Shown)));
    rules.push_back(
        If(Int_Is(&R::NByte, {4}), Int_In(&R::Address_B3, 0, last, address1_text + 2, Limit::Shown)));
    rules.push_back(
        If(Int_Is(&R::NByte, {4}), Int_In(&R::Address_B4, 0, last, address1_text + 3, Limit::Shown)));
}

List_Info SDO_List(const char* section, const char* cli_name, int capacity, int number_header, int tab,
                   int error_row, int delete_question, const char* grid, const char* page) {
    List_Info l;
    l.section = section;
    l.cli_name = cli_name;
    l.capacity = capacity;
    l.look.number_header = number_header;
    l.look.tab_text = tab;
    l.error_row_text = error_row;
    l.delete_question = delete_question;
    l.insert_sets_enable = false;
    l.look.grid_name = grid;
    l.look.page_name = page;
    return l;
}

// The client's lists: `write` adds On_Change and lets Poll_Time be 0.
Table_List<CT, CR> Client_List(bool write) {
    // "ID Device", "ID Device", "Insert the ID of CANopen Device...", "Insert the ID of CANopen Device...",
    // "Device ID must be between 1 and...", "Device ID must be between 1 and..."
    const int header = write ? 2028 : 2017, hint = write ? 2049 : 2039, text = write ? 2070 : 2061;
    std::vector<Table_Column<CR>> cols = {
        Col("Device_ID", &CR::Device_ID, header, hint, 60),
        Col("Index", &CR::Index, header + 1, hint + 1, 55),
        Col("SubIndex", &CR::SubIndex, header + 2, hint + 2, 60),
        Col("NByte", &CR::NByte, header + 3, hint + 3, 45),
        Col("Poll_Time", &CR::Poll_Time, header + 4, hint + 4, 60),
    };
    if (write) cols.push_back(Col("On_Change", &CR::On_Change, header + 5, hint + 5, 68, K::Check));
    const int next = write ? 6 : 5;
    Add_Address_Columns(cols, header + next, hint + next, 70, write ? 95 : 163);
    std::vector<Rule<CR>> rules = {
        Int_In(&CR::Device_ID, 1, 127, text),
        Int_In(&CR::Index, 0x1000, 0xFFFF, text + 1),
    };
    Add_Object_Rules(rules, text + 2, text + 5, write ? PROFINET_NByte_OUT : PROFINET_NByte_IN);
    rules.insert(rules.begin() + 4, Int_In(&CR::Poll_Time, write ? 0 : 1, Max_Poll_Time, text + 4));
    // "N°", "SDO Write", "Error row", "Are you sure to delete the Row..."
    List_Info l = write ? SDO_List("SDO_Write", "sdo-client-write", SDO_Client_Rows, 2027, 2015, 2060, 2079,
                                   "sgb", "TS_SDO_Write")
                        // "N°", "SDO Read", "Error row", "Are you sure to delete the Row..."
                        : SDO_List("SDO_Read", "sdo-client-read", SDO_Client_Rows, 2016, 2014, 2060, 2079,
                                   "sga", "TS_SDO_Read");
    return {std::move(l),    write ? &CT::SDO_Write : &CT::SDO_Read, &CR::Device_ID, nullptr, std::move(cols),
            std::move(rules)};
}

// The server's lists, alike but for their texts.
Table_List<ST, SR> Server_List(bool write) {
    // "Index", "Index", "Insert the Index of Object (0x2...", "Insert the Index of Object (0x2...", "Index
    // must be between 0x2000 an...", "Index must be between 0x2000 an..."
    const int header = write ? 2126 : 2117, hint = write ? 2142 : 2134, text = write ? 2158 : 2151;
    std::vector<Table_Column<SR>> cols = {
        Col("Index", &SR::Index, header, hint, 65),
        Col("SubIndex", &SR::SubIndex, header + 1, hint + 1, 61),
        Col("NByte", &SR::NByte, header + 2, hint + 2, 55),
    };
    Add_Address_Columns(cols, header + 3, hint + 3, 80, 170);
    std::vector<Rule<SR>> rules = {Int_In(&SR::Index, SDO_Min_Index, SDO_Max_Index, text)};
    Add_Object_Rules(rules, text + 1, text + 3, write ? PROFINET_NByte_IN : PROFINET_NByte_OUT);
    // "N°", "SDO in Write", "Error row", "Are you sure to delete the Row..."
    List_Info l = write ? SDO_List("SDO_Write", "sdo-server-write", SDO_Server_Rows, 2125, 2115, 2150, 2165,
                                   "sgb", "TS_SDO_Write")
                        // "N°", "SDO in Read", "Error row", "Are you sure to delete the Row..."
                        : SDO_List("SDO_Read", "sdo-server-read", SDO_Server_Rows, 2116, 2114, 2150, 2165,
                                   "sga", "TS_SDO_Read");
    return {std::move(l),    write ? &ST::SDO_Write : &ST::SDO_Read, &SR::Index, nullptr, std::move(cols),
            std::move(rules)};
}

}  // namespace

SDO_Client_Table::SDO_Client_Table() : SDO_Read(SDO_Client_Rows), SDO_Write(SDO_Client_Rows) {}
SDO_Server_Table::SDO_Server_Table() : SDO_Read(SDO_Server_Rows), SDO_Write(SDO_Server_Rows) {}

const SDO_Client_CANopen_Decl& SDO_Client_CANopen_File() {
    static const SDO_Client_CANopen_Decl f{SDO_Client_CANopen_File_Name,
                                           "SDO_Client_CANopen",
                                           "SW_VERSION = 1.000",
                                           {Client_List(false), Client_List(true)},
                                           {}};
    return f;
}

const SDO_Server_CANopen_Decl& SDO_Server_CANopen_File() {
    static const SDO_Server_CANopen_Decl f{SDO_Server_CANopen_File_Name,
                                           "SDO_Server_CANopen",
                                           "SW_VERSION = 1.000",
                                           {Server_List(false), Server_List(true)},
                                           {}};
    return f;
}

const Declared_Table<SDO_Client_Table, SDO_Client_Row>& SDO_Client_CANopen_Table_Access() {
    static const Declared_Table<CT, CR> t(SDO_Client_CANopen_File(),
                                          {"FSet_SDO_Client_Access", 2000, 2001, 2002, 798, 337});
    return t;
}

const Declared_Table<SDO_Server_Table, SDO_Server_Row>& SDO_Server_CANopen_Table_Access() {
    static const Declared_Table<ST, SR> t(SDO_Server_CANopen_File(),
                                          {"FSet_SDO_Server_Access", 2100, 2101, 2102, 749, 337});
    return t;
}

}  // namespace ks
