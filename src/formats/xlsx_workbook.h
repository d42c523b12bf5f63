#pragma once
// .xlsx workbooks of plain text tables. Written: one sheet per table, every
// cell a text cell (a shared string in a column formatted as text), so no
// spreadsheet program reads "1/2/3" as a date or "=1+2" as a formula; the
// first row bold and frozen, the columns as wide as their contents. Read:
// one sheet's cells as the spreadsheet shows them, and the cells that hold
// no text a table could take (a date, an error value) marked.
#include <string>
#include <string_view>
#include <vector>

namespace ks {

struct Xlsx_Sheet {
    std::string name;                            // at most 31 characters, none of : \ / ? * [ ]
    std::vector<std::vector<std::string>> rows;  // the first is the header row
};

// The workbook's bytes. It is made in memory: what could stop it is memory
// running out, and that throws std::bad_alloc.
std::string Write_Xlsx(const std::vector<Xlsx_Sheet>& sheets);

// The unpacked size any one part of a workbook may have, and all of them
// read together: far above the parts of the largest list, and low enough
// that the parsed parts stay within a few hundred MiB.
inline constexpr size_t Xlsx_Part_Limit = size_t{16} << 20;

enum class Xlsx_Fault {
    None,
    Not_A_Workbook,  // no ZIP archive, or one without a workbook
    Damaged,         // a part missing, unreadable or not as the format has it (`part`)
    Too_Large,       // a part unpacks to more than Xlsx_Part_Limit (`part`)
    Duplicate_Part,  // two members of the archive share the name `part`
    No_Visible_Sheet,
};

enum class Xlsx_Cell_Fault {
    None,
    Date,      // a date or time: its text depends on the program that shows it
    Error,     // an error value such as #DIV/0! (the cell's text)
    No_Value,  // a formula whose result the file does not hold
    Control,   // a control character (also as a reference, such as &#0;)
    Not_Utf8,  // bytes that are not UTF-8
};

struct Xlsx_Cell {
    int col = 0;  // 1 = A
    std::string text;
    Xlsx_Cell_Fault fault = Xlsx_Cell_Fault::None;
};

struct Xlsx_Row {
    int number = 0;                // the sheet's row number, 1 on
    std::vector<Xlsx_Cell> cells;  // filled or faulty cells only, left to right
};

struct Xlsx_Read {
    Xlsx_Fault fault = Xlsx_Fault::None;
    std::string part;            // the part at fault
    std::string sheet;           // the name of the sheet read
    std::vector<Xlsx_Row> rows;  // rows with at least one cell kept, top to bottom
};

// The visible sheet named `sheet` (letter case ignored), else the first
// visible sheet, of the workbook in `bytes`; hidden and very hidden sheets
// are never read. Shared and inline strings as they are (blanks kept),
// numbers as the cell's number format shows them (General: 7 is "7", 0.5 is
// "0.5"; fixed decimals, leading zeros, thousands separators and percent;
// other formats as General), booleans as TRUE and FALSE, a formula by the
// result the file holds (none, or an empty one, is No_Value). Text escapes
// of the format (_x000D_) are undone. A workbook with two parts of one name
// is refused: other programs would read the other one.
Xlsx_Read Read_Xlsx(std::string_view bytes, std::string_view sheet);

// "C7" for column 3, row 7.
std::string Xlsx_Cell_Name(int col, int row);

}  // namespace ks
