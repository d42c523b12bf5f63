#pragma once
// Every declared list as a sheet of an .xlsx workbook, and a sheet's rows
// on their way into a list. A workbook keeps what a CSV file loses in a
// spreadsheet program: its cells are text, so "1/2/3" stays a group address
// and "007" keeps its zeros. Import applies the checks of the CSV import.
#include <string>
#include <string_view>

#include "formats/xlsx_workbook.h"
#include "tables/table_csv.h"

namespace ks {

// Whether a path names a workbook: it ends in ".xlsx", in any letter case.
bool Is_Xlsx_Path(std::string_view path);

// The rows List_To_Csv writes, as a sheet named as `keystrel-cli lists`
// names the list; and a workbook of that one sheet.
Xlsx_Sheet List_Sheet(const List_Info& list, const Table_Model& grid);
std::string List_To_Xlsx(const List_Info& list, const Table_Model& grid);

// The rows of the sheet named like the list (else the first sheet) matched
// to the list as Csv_To_Rows matches a CSV file, the sheet's row numbers
// naming the rows. Refused besides: a file that is no workbook or is
// damaged, a part that unpacks to more than Xlsx_Part_Limit, and each cell
// holding a date, an error value or a formula without its result.
Csv_Rows Xlsx_To_Rows(const List_Info& list, std::string_view bytes, int max_rows = 0);

}  // namespace ks
