#include "family/iec61850_table.h"

#include "core/text_util.h"
#include "family/family_table.h"
#include "tables/conversions.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = IEC61850_Variable_Row;
using T = IEC61850_Variables_Table;
using K = Editor_Kind;

constexpr uint32_t kOrange = 0xFFD8B0, kBlue = 0xE0FAFE, kPink = 0xFCD6F4, kYellow = 0xFFFFA8;

std::vector<Table_Column<R>> Columns() {
    return {
        // "Enable", "Enable/Disable the Row with IEC..."
        Family_Column("Enable", &R::Enable, 1515, 1522, 50, kOrange, K::Check, {}, "Y"),
        // "Name", "Insert the Name of IEC61850 Var..."
        Family_Column("Name", &R::Name, 1516, 1523, 250, kBlue, K::Text),
        // "Type", "Select teh Type of IEC61850 Var..."
        Family_Column("Type", &R::Type, 1517, 1524, 100, kBlue, K::List, {"Int", "Float", "Digital (Bit)"}),
        // "Length", "Insert the Length in Byte of IE..."
        Family_Column("Length", &R::Length, 1518, 1525, 55, kBlue, K::Text),
        // "Read Only", "Select if the IEC61850 Variable..."
        Family_Column("ReadOnly", &R::ReadOnly, 1519, 1526, 65, kBlue, K::Check, {}, "N"),
        // "Position", "Insert the Index of Internal Da..."
        Family_Column("Position", &R::Position, 1520, 1527, 60, kPink, K::Text),
        // "Start Bit", "Select the bit to set in the In..."
        Family_Column("StartBit", &R::StartBit, 1532, 1535, 60, kPink, K::List, Number_Items(8)),
        // "Conversion", "Select the conversion of data"
        Family_Column("Conversion", &R::Conversion, 1533, 1536, 90, kYellow, K::List,
                      {"None", "Int to Float", "Float to Int"}),
        // "Molt. Factor", "Insert the multiplication factor"
        Family_Column("MultiplicationFactor", &R::MultiplicationFactor, 1534, 1537, 85, kYellow, K::ListFree,
                      {"None"}),
        // "Swap", "Enable/Disable the possibility..."
        Family_Column("Swap", &R::Swap, 1542, 1544, 45, kYellow, K::Check, {}, "N"),
        // "Swap Word", "Enable/Disable the possibility..."
        Family_Column("SwapWord", &R::SwapWord, 1543, 1545, 70, kYellow, K::Check, {}, "N"),
        // "Mnemonic", "Insert the Description of IEC61..."
        Family_Column("Mnemonic", &R::Mnemonic, 1521, 1528, 128, Window_Colour, K::Text),
    };
}

std::vector<Rule<R>> Rules() {
    return {
        Int_In(&R::Length, 1, 4, 1541),  // "Length must be between 1 and 4"
        // "Position must be between 0 and"
        Int_In(&R::Position, 0, IEC61850_NByte_IN - 1, 1530, Limit::Shown),
        // "Start Bit must be Selected"
        If([](const R& r) { return r.Type == "Digital (Bit)"; }, Not_Empty(&R::StartBit, 1538)),
        Not_Empty(&R::Conversion, 1539),  // "Conversion must be Selected"
        Custom(&R::MultiplicationFactor,
               [](const R& r, Check_Context& c) -> std::optional<Rule_Fault> {
                   if (Trim(Upper_Ascii(r.MultiplicationFactor)) == "NONE" ||
                       Text_To_Real(r.MultiplicationFactor, c.decimal_separator).ok)
                       return std::nullopt;
                   return Rule_Fault{1540, {}};  // "Molt. Factor must be a valid Float"
               }),
    };
}

IEC61850_Variables_Decl Build() {
    List_Info l;
    l.cli_name = "iec61850";
    l.capacity = IEC61850_Rows;
    l.look.number_header = 1514;  // "N"
    l.error_row_text = 1529;      // "Error row"
    l.delete_question = 1531;     // "Are you sure to delete the Row..."
    l.look.grid_name = "ACG";
    return {IEC61850_Variables_File_Name,
            "IEC61850_Variables",
            "SW_VERSION = 1.000",
            {Table_List<T, R>(l, &T::Variables, &R::Name, &R::Enable, Columns(), Rules())},
            {}};
}

}  // namespace

IEC61850_Variables_Table::IEC61850_Variables_Table() : Variables(IEC61850_Rows) {}

const IEC61850_Variables_Decl& IEC61850_Variables_File() {
    static const IEC61850_Variables_Decl f = Build();
    return f;
}

const Declared_Table<IEC61850_Variables_Table, IEC61850_Variable_Row>& IEC61850_Variables_Table_Access() {
    static const Declared_Table<T, R> t(IEC61850_Variables_File(),
                                        {"FIEC61850_Variables", 1500, 1501, 1502, 1055, 337});
    return t;
}

}  // namespace ks
