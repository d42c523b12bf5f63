/*
 * Declares the OPC UA server variable list and the grid behaviour around it, all driven by the
 * kTypes table of type names, default lengths and fixed flags. Build wires one list with seven
 * columns, a single Position range rule and two grid hooks: Cell_Set and Cell_Locked. Choosing a
 * type runs VarSetLength, which copies the type's length into the row and fills an empty R/W. A
 * fixed type then locks its Length cell. The declaration, the type names and the access choices
 * are function-local statics, built once on first use and shared afterwards.
 */
#include "family/opc_ua_table.h"

#include "core/text_util.h"
#include "family/family_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = OPC_UA_Variable_Row;
using T = OPC_UA_Server_Table;
using K = Editor_Kind;

constexpr uint32_t kOrange = 0xFFD8B0, kBlue = 0xE0FAFE, kPink = 0xFCD6F4, kGreen = 0xA8FFA8;

// A type's default Length text, and whether that length is fixed; only String and ByteString are
// not fixed, so their Length stays editable from a starting "10".
struct Type_Size {
    const char* type;
    const char* length;
    bool fixed;
};

constexpr Type_Size kTypes[] = {
    {"Boolean", "1", true},      {"Signed Byte", "1", true}, {"Byte", "1", true},   {"Int16", "2", true},
    {"UInt16", "2", true},       {"Int32", "4", true},       {"UInt32", "4", true}, {"Float", "4", true},
    {"Int64", "8", true},        {"UInt64", "8", true},      {"Double", "8", true}, {"String", "10", false},
    {"ByteString", "10", false},
};

// Exact, case-sensitive match against kTypes, so "int16" or an empty text gives nullptr.
const Type_Size* Find_Type(std::string_view type) {
    for (const Type_Size& t : kTypes)
        if (type == t.type) return &t;
    return nullptr;
}

// A user's choice of a type sets the row's length.
void Cell_Set(Table_Model& grid, int col, int row) {
    if (col == OPC_UA_Col_Type) VarSetLength(grid, row);
}

// Only the Length cell of a row whose type is fixed is locked: "Int32" locks it at "4", while
// "String" or an unknown type leaves it free.
bool Cell_Locked(const Table_Model& grid, int col, int row) {
    return col == OPC_UA_Col_Length && OPC_UA_Length_Fixed(grid.Cell(OPC_UA_Col_Type, row));
}

OPC_UA_Server_Decl Build() {
    List_Info l;
    l.section = "OPC_UA_Server_Variables";
    l.cli_name = "opc-ua";
    l.capacity = OPC_UA_Rows;
    l.look.number_header = 2714;  // "N"
    l.error_row_text = 2727;      // "Error row %d!! Position Must be..."
    l.fault_form = Question_Form::Percent_D;
    l.delete_question = 2728;  // "Are you sure to delete the Row..."
    l.question_form = Question_Form::Percent_D;
    l.check_states = true;
    l.validate_all_rows = true;
    l.look.conveniences = false;
    l.cell_set = &Cell_Set;
    l.cell_locked = &Cell_Locked;
    l.look.grid_name = "ASG";
    // The grid shows no header hints.
    std::vector<Table_Column<R>> cols = {
        Family_Column("Enable", &R::Enable, 2715, 0, 50, kOrange, K::Check),            // "Enable"
        Family_Column("Type", &R::Type, 2716, 0, 120, kBlue, K::List, OPC_UA_Types()),  // "Type"
        Family_Column("Position", &R::Position, 2717, 0, 100, kPink, K::Text),          // "Position"
        Family_Column("Length", &R::Length, 2718, 0, 100, kPink, K::Text),              // "Length"
        Family_Column("Name", &R::Name, 2719, 0, 280, kGreen, K::Text),                 // "Name"
        // "R/W"
        Family_Column("ReadWrite", &R::ReadWrite, 2729, 0, 100, kGreen, K::List, OPC_UA_Access_Choices()),
        Family_Column("Mnemonic", &R::Mnemonic, 2720, 0, 280, Window_Colour, K::Text),  // "Mnemonic"
    };
    std::vector<Rule<R>> rules = {
        Custom(&R::Position,
               [](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                   // Accepts 0 to 1499; anything else, including text that is not a number, faults
                   // with the limit "1500" as the text's argument.
                   if (In_Range(r.Position, 0, OPC_UA_Position_Limit - 1)) return std::nullopt;
                   // "Error row %d!! Position Must be..."
                   return Rule_Fault{2727, std::to_string(OPC_UA_Position_Limit)};
               }),
    };
    return {OPC_UA_Server_File_Name,
            "OPC_UA_Server",
            "SW_VERSION = 1.000",
            {Table_List<T, R>(l, &T::Variables, &R::Type, &R::Enable, std::move(cols), std::move(rules))},
            {}};
}

}  // namespace

OPC_UA_Server_Table::OPC_UA_Server_Table() : Variables(OPC_UA_Rows) {}

// Built from kTypes in its order, so the Type list shows the types as the table lists them.
const std::vector<std::string>& OPC_UA_Types() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> names;
        for (const Type_Size& t : kTypes) names.emplace_back(t.type);
        return names;
    }();
    return v;
}

const std::vector<std::string>& OPC_UA_Access_Choices() {
    static const std::vector<std::string> v = {"Read Only", "Read/Write"};
    return v;
}

const OPC_UA_Server_Decl& OPC_UA_Server_File() {
    static const OPC_UA_Server_Decl f = Build();
    return f;
}

const Declared_Table<OPC_UA_Server_Table, OPC_UA_Variable_Row>& OPC_UA_Server_Table_Access() {
    static const Declared_Table<T, R> t(OPC_UA_Server_File(),
                                        {"FOPC_UA_Server_Access", 2700, 2701, 2702, 1200, 337});
    return t;
}

std::string OPC_UA_Type_Length(std::string_view type) {
    const Type_Size* t = Find_Type(type);
    return t ? t->length : "";
}

bool OPC_UA_Length_Fixed(std::string_view type) {
    const Type_Size* t = Find_Type(type);
    return t && t->fixed;
}

// "Double" sets Length to "8"; a text that is no type leaves Length as it was. R/W is filled in
// either case, but only when it is empty.
void VarSetLength(Table_Model& grid, int row) {
    if (const Type_Size* t = Find_Type(grid.Cell(OPC_UA_Col_Type, row)))
        grid.Set_Cell(OPC_UA_Col_Length, row, t->length);
    if (grid.Cell(OPC_UA_Col_ReadWrite, row).empty()) grid.Set_Cell(OPC_UA_Col_ReadWrite, row, "Read/Write");
}

// Rows outside 1 to Data_Rows are ignored. Length is saved before VarSetLength overwrites it and
// restored afterwards, so the paste keeps its length but still gets the R/W default.
void OPC_UA_After_Paste(Table_Model& grid, int row) {
    if (row < 1 || row > grid.Data_Rows()) return;
    std::string length = grid.Cell(OPC_UA_Col_Length, row);
    VarSetLength(grid, row);
    grid.Set_Cell(OPC_UA_Col_Length, row, std::move(length));
}

}  // namespace ks
