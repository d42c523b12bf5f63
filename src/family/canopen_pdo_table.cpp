#include "family/canopen_pdo_table.h"

#include <array>

#include "family/family_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = PDO_Row;
using T = PDO_Table;
using K = Editor_Kind;

// Every attribute of the file is required.
Table_Column<R> Col(const char* attr, std::string R::*m, int header, int hint, int width, K kind = K::Text) {
    return Family_Column(attr, m, header, hint, width, Window_Colour, kind, {}, nullptr);
}

const std::array<std::string R::*, 8> kAddresses = {&R::Address_B1, &R::Address_B2, &R::Address_B3,
                                                    &R::Address_B4, &R::Address_B5, &R::Address_B6,
                                                    &R::Address_B7, &R::Address_B8};

// COB-ID, Dimension and the eight addresses, headers and hints running on.
std::vector<Table_Column<R>> Frame_Columns(int header1, int hint1) {
    static const char* const names[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                        "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
    std::vector<Table_Column<R>> cols = {
        Col("COB-ID", &R::COB_ID, header1, hint1, 65),
        Col("Dimension", &R::Dimension, header1 + 1, hint1 + 1, 65),
    };
    for (int k = 0; k < 8; ++k)
        cols.push_back(Col(names[k], kAddresses[k], header1 + 2 + k, hint1 + 2 + k, 45));
    return cols;
}

// COB-ID, Dimension and the addresses up to the dimension; `text1` is the
// COB-ID's text, the others follow it.
std::vector<Rule<R>> Frame_Rules(int text1, int array_size) {
    std::vector<Rule<R>> rules = {
        Int_In(&R::COB_ID, 0, PDO_Max_COB_ID, text1),
        Int_In(&R::Dimension, 1, 8, text1 + 1),
    };
    for (int k = 1; k <= 8; ++k)
        rules.push_back(If(At_Least(&R::Dimension, k),
                           Int_In(kAddresses[k - 1], 0, array_size - 1, text1 + 1 + k, Limit::Shown)));
    return rules;
}

List_Info PDO_List(const char* section, const char* cli_name, int number_header, int tab, const char* grid,
                   const char* page) {
    List_Info l;
    l.section = section;
    l.cli_name = cli_name;
    l.capacity = PDO_Rows;
    l.look.number_header = number_header;
    l.look.tab_text = tab;
    l.error_row_text = 1968;   // "Error row"
    l.delete_question = 1991;  // "Are you sure to delete the Row..."
    l.insert_sets_enable = false;
    l.look.grid_name = grid;
    l.look.page_name = page;
    return l;
}

PDO_CANopen_Decl Build() {
    // "COB-ID", "Insert the COB-ID of Receive PDO"
    std::vector<Table_Column<R>> rec = Frame_Columns(1917, 1943);
    // "TimeOut", "Insert the TimeOut in milliseco..."
    rec.push_back(Col("TimeOut", &R::TimeOut, 1927, 1953, 65));
    // "Mnemonic", "Insert a Description of Receive..."
    rec.push_back(Col("Mnemonic", &R::Mnemonic, 1928, 1954, 173));
    // "COB-ID must be between 0x000 an..."
    std::vector<Rule<R>> rec_rules = Frame_Rules(1969, PROFINET_NByte_IN);
    rec_rules.push_back(Int_In(&R::TimeOut, 0, 65535, 1979));  // "TimeOut must be between 0 and 6..."

    // "COB-ID", "Insert the COB-ID of Transmit PDO"
    std::vector<Table_Column<R>> tra = Frame_Columns(1930, 1955);
    // "Send Time", "Insert the Time in milliseconds..."
    tra.push_back(Col("Send_Time", &R::Send_Time, 1940, 1965, 65));
    // "On Change", "Enable/Disable the possibility..."
    tra.push_back(Col("On_Change", &R::On_Change, 1941, 1966, 68, K::Check));
    // "Mnemonic", "Insert a Description of Transmi..."
    tra.push_back(Col("Mnemonic", &R::Mnemonic, 1942, 1967, 105));
    // "COB-ID must be between 0x000 an..."
    std::vector<Rule<R>> tra_rules = Frame_Rules(1980, PROFINET_NByte_OUT);
    tra_rules.push_back(Int_In(&R::Send_Time, 0, 100000000, 1990));  // "Send Time must be between 0 and..."

    return {PDO_CANopen_File_Name,
            "PDO_CANopen",
            "SW_VERSION = 1.000",
            // "N°", "Receive PDO"
            {Table_List<T, R>(PDO_List("Receive_PDO", "pdo-receive", 1916, 1914, "sga", "TS_Receive_PDO"),
                              &T::Receive_PDO, &R::COB_ID, nullptr, std::move(rec), std::move(rec_rules)),
             // "N°", "Transmit PDO"
             Table_List<T, R>(PDO_List("Transmit_PDO", "pdo-transmit", 1929, 1915, "sgb", "TS_Transmit_PDO"),
                              &T::Transmit_PDO, &R::COB_ID, nullptr, std::move(tra), std::move(tra_rules))},
            {}};
}

}  // namespace

PDO_Table::PDO_Table() : Receive_PDO(PDO_Rows), Transmit_PDO(PDO_Rows) {}

const PDO_CANopen_Decl& PDO_CANopen_File() {
    static const PDO_CANopen_Decl f = Build();
    return f;
}

const Declared_Table<PDO_Table, PDO_Row>& PDO_CANopen_Table_Access() {
    static const Declared_Table<T, R> t(PDO_CANopen_File(), {"FSet_PDO_Access", 1900, 1901, 1902, 798, 337});
    return t;
}

}  // namespace ks
