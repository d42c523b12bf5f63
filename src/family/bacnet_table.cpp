#include "family/bacnet_table.h"

#include <cstdint>

#include "core/text_util.h"
#include "family/family_table.h"
#include "settings/par_gen.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = BACnet_Object_Row;
using T = BACnet_Slave_Table;
using K = Editor_Kind;

// The length each object type allows, and the text of a length outside it
// in either list (0: that list does not check the type's length).
struct Type_Length {
    const char* type;
    int lo, hi;
    int read_text, write_text;
};

constexpr Type_Length kLengths[] = {
    // "Length with variable 'Analog In...", "Length with variable 'Analog Ou..."
    {"Analog Input", 1, 4, 2535, 0},
    {"Analog Out", 1, 4, 0, 2549},
    // "Length with variable 'Analog Va...", "Length with variable 'Analog Va...", "Length with variable
    // 'Positive...", "Length with variable 'Positive..."
    {"Analog Value", 1, 4, 2538, 2550},
    {"Positive Integer Value", 1, 4, 2536, 2551},
    // "Length with variable 'Large Ana...", "Length with variable 'Large Ana...", "Length with variable
    // 'Integer V..."
    {"Large Analog Value", 1, 8, 2537, 2552},
    {"Integer Value", 1, 4, 0, 2553},
    // "Length with variable 'Multi Sta...", "Length with variable 'Multi Sta..."
    {"Multi State Input", 1, 4, 2539, 0},
    {"Multi State Output", 1, 4, 0, 2554},
    // "Length with variable 'Multi Sta...", "Length with variable 'Multi Sta...", "Length with variable 'Life
    // Safe..."
    {"Multi State Value", 1, 4, 2540, 2555},
    {"Life Safety Point", 1, 2, 2541, 0},
    // "Length with variable 'Life Safe...", "Length with variable 'Access Do...", "Length with variable
    // 'Access Do..."
    {"Life Safety Zone", 1, 2, 2542, 0},
    {"Access Door", 1, 1, 2543, 2556},
    {"Accumulator", 1, 4, 2544, 0},  // "Length with variable 'Accumulat..."
};

bool Is_Binary(std::string_view type) {
    return type == "Binary Input" || type == "Binary Value" || type == "Binary Out";
}

// The texts of one list's faults.
struct List_Texts {
    int eng_unit, position, bit, too_many_bytes;
    bool read;
};

std::vector<Rule<R>> Rules(const List_Texts& tx) {
    return {
        Int_In(&R::Eng_Unit, 0, 65535, tx.eng_unit),
        Int_In(&R::Position, 0, BACnet_NByte_IN - 1, tx.position, Limit::Shown),
        // A binary object takes one bit of the byte at Position.
        If([](const R& r) { return Is_Binary(r.Data_Type); },
           Custom(&R::Bit,
                  [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                      if (!r.Bit.empty()) return std::nullopt;
                      return Rule_Fault{tx.bit, {}};
                  })),
        Custom(&R::Length,
               [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                   if (Is_Binary(r.Data_Type)) return std::nullopt;
                   for (const Type_Length& l : kLengths) {
                       if (r.Data_Type != l.type) continue;
                       const int text = tx.read ? l.read_text : l.write_text;
                       if (text == 0 || In_Range(r.Length, l.lo, l.hi)) return std::nullopt;
                       return Rule_Fault{text, {}};
                   }
                   return std::nullopt;
               }),
        Custom(&R::Length,
               [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                   // Wide enough that no length typed into a type without a length
                   // check can wrap around.
                   int64_t last = Int_Value(r.Position, -1);
                   if (!Is_Binary(r.Data_Type)) last += static_cast<int64_t>(Int_Value(r.Length, 0)) - 1;
                   if (last < BACnet_NByte_IN) return std::nullopt;
                   return Rule_Fault{tx.too_many_bytes, {}};
               }),
    };
}

std::vector<Table_Column<R>> Columns(const std::vector<std::string>& types, int first_header) {
    const uint32_t w = Window_Colour;
    // The grids give no hints.
    std::vector<Table_Column<R>> cols = {
        Family_Column("Data_Type", &R::Data_Type, first_header, 0, 150, w, K::List, types, nullptr),
        Family_Column("Eng_Unit", &R::Eng_Unit, first_header + 1, 0, 100, w, K::Text, {}, nullptr),
        With_Items(Family_Column("Position", &R::Position, first_header + 2, 0, 64, w, K::List, {}, nullptr),
                   &Number_Items_Of<BACnet_NByte_IN>),
        Family_Column("Bit", &R::Bit, first_header + 3, 0, 64, w, K::List, Number_Items(8), nullptr),
        Family_Column("Length", &R::Length, first_header + 4, 0, 64, w, K::Text, {}, nullptr),
        Family_Column("Swap", &R::Swap, first_header + 5, 0, 40, w, K::Check, {}, "N"),
        Family_Column("Mnemonic", &R::Mnemonic, first_header + 6, 0, 250, w, K::Text, {}, nullptr),
    };
    for (Table_Column<R>& c : cols) {
        const std::string_view a = c.info.attribute;
        c.info.hidden = a == "Swap";
        c.info.look.edited_in_dialog = a == "Eng_Unit";  // a double click picks the unit in the unit dialog
    }
    return cols;
}

// Choosing a type in the write grid sets the row's usual length.
void Write_Cell_Set(Table_Model& grid, int col, int row) {
    const List_Info& list = BACnet_Slave_File().lists[1].info;
    if (col != list.Column_Of("Data_Type")) return;
    const std::string length = BACnet_Write_Type_Length(grid.Cell(col, row));
    if (!length.empty()) grid.Set_Cell(list.Column_Of("Length"), row, length);
}

BACnet_Slave_Decl Build() {
    List_Info read;
    read.section = "BACnet_in_Read";
    read.cli_name = "bacnet-read";
    read.capacity = BACnet_Rows;
    read.capacity_of_project = &BACnet_Capacity;
    read.look.number_header = 2516;  // "N"
    read.look.tab_text = 2508;       // "BACnet in Read"
    read.error_row_text = 2532;      // "Error row"
    read.delete_question = 2560;     // "Are you sure to delete the Row..."
    read.insert_sets_enable = false;
    read.look.grid_name = "ACG_BACnet_in_Read";
    read.look.page_name = "TS_BACnet_in_Read";
    List_Info write = read;
    write.section = "BACnet_in_Write";
    write.cli_name = "bacnet-write";
    write.look.number_header = 2524;  // "N"
    write.look.tab_text = 2509;       // "BACnet in Write"
    write.cell_set = &Write_Cell_Set;
    write.look.grid_name = "ACG_BACnet_in_Write";
    write.look.page_name = "TS_BACnet_in_Write";
    BACnet_Slave_Decl f{
        BACnet_Slave_File_Name,
        "BACnet_to_Modbus",
        "SW_VERSION = 1.000",
        {Table_List<T, R>(read, &T::BACnet_in_Read, &R::Data_Type, nullptr,
                          // "Data Type", "Eng. Unit must be between 0 and...", "Position must be between 0
                          // and", "Bit must be between 0 and 7", "Too many bytes to save starting..."
                          Columns(BACnet_Read_Types(), 2517), Rules({2533, 2534, 2545, 2546, true})),
         Table_List<T, R>(write, &T::BACnet_in_Write, &R::Data_Type, nullptr,
                          // "Data Type", "Eng. Unit must be between 0 and...", "Position must be between 0
                          // and", "Bit must be between 0 and 7", "Too many bytes to save starting..."
                          Columns(BACnet_Write_Types(), 2525), Rules({2547, 2548, 2557, 2558, false}))},
        {}};
    f.total_rows_text = 2559;  // "Too many Requests. Max requests"
    return f;
}

}  // namespace

BACnet_Slave_Table::BACnet_Slave_Table(int rows)
    : BACnet_in_Read(static_cast<size_t>(rows)), BACnet_in_Write(static_cast<size_t>(rows)) {}

const std::vector<std::string>& BACnet_Read_Types() {
    static const std::vector<std::string> v = {
        "Analog Input",      "Analog Value",           "Binary Input",
        "Binary Value",      "Positive Integer Value", "Large Analog Value",
        "Integer Value",     "Multi State Input",      "Multi State Value",
        "Life Safety Point", "Life Safety Zone",       "Access Door",
        "Accumulator"};
    return v;
}

const std::vector<std::string>& BACnet_Write_Types() {
    static const std::vector<std::string> v = {
        "Analog Out",    "Analog Value",           "Binary Out",
        "Binary Value",  "Positive Integer Value", "Large Analog Value",
        "Integer Value", "Multi State Output",     "Multi State Value",
        "Access Door"};
    return v;
}

bool BACnet_Desc_Chars_Limit(const std::string& project_path) {
    // Read as every reader of the settings file reads its elements.
    const ParGen_Elements e =
        Load_ParGen_Elements(Join_Path(project_path, ParGen_File_Name), {"BACnet_Desc_Chars_Limit"});
    return e.problems.empty() && e.values[0] == std::optional<std::string>("1");
}

int BACnet_Capacity(const std::string& project_path) {
    return BACnet_Desc_Chars_Limit(project_path) ? BACnet_Rows_Short : BACnet_Rows;
}

const BACnet_Slave_Decl& BACnet_Slave_File() {
    static const BACnet_Slave_Decl f = Build();
    return f;
}

const Declared_Table<BACnet_Slave_Table, BACnet_Object_Row>& BACnet_Slave_Table_Access() {
    static const Declared_Table<T, R> t(BACnet_Slave_File(),
                                        {"FBACnetSlaveSetAccess", 2500, 2501, 2502, 764, 337, 2510});
    return t;
}

std::string BACnet_Write_Type_Length(std::string_view type) {
    const std::string u = Upper_Ascii(type);
    for (const char* t : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE", "INTEGER VALUE",
                          "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
        if (u == t) return "4";
    if (u == "LARGE ANALOG VALUE") return "8";
    for (const char* t : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"})
        if (u == t) return "1";
    return {};
}

}  // namespace ks
