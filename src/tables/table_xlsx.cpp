/*
 * Turns a list and its grid into a one-sheet workbook, and turns workbook bytes back into rows
 * matched to a list. Import refuses oversized input before reading anything. Each workbook-level
 * fault becomes a single problem at row 0. Otherwise the first row the reader returns becomes the
 * header, and the remaining rows are pulled one by one through a callback into Header_To_Rows, so
 * the CSV matching rules apply unchanged. Cell faults found on the way join the result's faults,
 * with the header's faults first.
 */
#include "tables/table_xlsx.h"

#include <utility>

#include "core/text_util.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// The attribute of list column `col` (from 1); empty for 0, no column.
std::string Column_Name(const List_Info& list, int col) {
    // col counts from 1, so col 3 reads columns[2]; 0 yields the empty string and touches no
    // column.
    return col > 0 ? list.columns[static_cast<size_t>(col - 1)].attribute : "";
}

// The faults of one cell, with the cell's name as the spreadsheet shows it.
Problem Cell_Fault_Of(const Xlsx_Cell& cell, int row, std::string column) {
    // Date is the fallback: any fault other than the four named below is reported as a date cell.
    // Only an error value carries an argument, the cell's own error text.
    int text = added_text::Xlsx_Date_Cell;
    std::string arg;
    if (cell.fault == Xlsx_Cell_Fault::Error) {
        text = added_text::Xlsx_Error_Cell;
        arg = cell.text;
    } else if (cell.fault == Xlsx_Cell_Fault::No_Value) {
        text = added_text::Xlsx_No_Result;
    } else if (cell.fault == Xlsx_Cell_Fault::Control) {
        text = added_text::Xlsx_Control_Cell;
    } else if (cell.fault == Xlsx_Cell_Fault::Not_Utf8) {
        text = added_text::Xlsx_Not_Utf8_Cell;
    }
    // The message has two parts: the fault's text, then where it sits, named from the cell's
    // column number and the sheet's row number.
    return Source_Problem(
        row, std::move(column),
        {{text, std::move(arg)}, {added_text::Xlsx_In_Cell, Xlsx_Cell_Name(cell.col, row)}});
}

}  // namespace

bool Is_Xlsx_Path(std::string_view path) {
    // Only the last five characters are compared, so "a.xlsx" and "A.XLSX" match while "book.xlsm"
    // does not; a path shorter than five characters is refused before substr.
    return path.size() >= 5 && Upper_Ascii_Equals(path.substr(path.size() - 5), ".XLSX");
}

Xlsx_Sheet List_Sheet(const List_Info& list, const Table_Model& grid) {
    return {list.cli_name, List_Cells(list, grid)};
}

std::string List_To_Xlsx(const List_Info& list, const Table_Model& grid) {
    return Write_Xlsx({List_Sheet(list, grid)});
}

Csv_Rows Xlsx_To_Rows(const List_Info& list, std::string_view bytes, int max_rows) {
    Csv_Rows r;
    r.rows.label = added_text::Xlsx_Row;
    // The size is checked before any unpacking; an oversized file gives one problem at row 0, with
    // no column, carrying the limit as text.
    if (bytes.size() > Import_Byte_Limit) {
        r.rows.faults.push_back(
            Source_Problem(0, "", {{added_text::File_Too_Large, std::to_string(Import_Byte_Limit)}}));
        return r;
    }
    const Xlsx_Read book = Read_Xlsx(bytes, list.cli_name);
    // Every workbook fault ends the import with exactly one row-0 problem; Damaged, Duplicate_Part
    // and Too_Large also name the part concerned.
    switch (book.fault) {
        case Xlsx_Fault::None:
            break;
        case Xlsx_Fault::Not_A_Workbook:
            r.rows.faults.push_back(Source_Problem(0, "", {{added_text::Xlsx_Not_A_Workbook, {}}}));
            return r;
        case Xlsx_Fault::Damaged:
            r.rows.faults.push_back(Source_Problem(0, "", {{added_text::Xlsx_Damaged, book.part}}));
            return r;
        case Xlsx_Fault::Duplicate_Part:
            r.rows.faults.push_back(Source_Problem(0, "", {{added_text::Xlsx_Duplicate_Part, book.part}}));
            return r;
        case Xlsx_Fault::No_Visible_Sheet:
            r.rows.faults.push_back(Source_Problem(0, "", {{added_text::Xlsx_No_Visible_Sheet, {}}}));
            return r;
        case Xlsx_Fault::Too_Large:
            r.rows.faults.push_back(
                Source_Problem(0, "",
                               {{added_text::Xlsx_Part_Too_Large, std::to_string(Xlsx_Part_Limit)},
                                {added_text::Xlsx_In_Part, book.part}}));
            return r;
    }
    r.sheet = book.sheet;
    // A sheet with no non-empty row yields no_header and no rows or faults.
    if (book.rows.empty()) {
        r.no_header = true;
        return r;
    }
    // The header: the first row holding anything.
    const Xlsx_Row& top = book.rows.front();
    // The header is as wide as the column of the top row's last cell: with cells in columns 1 and
    // 4 it holds four names, and names 2 and 3 stay empty.
    std::vector<std::string> header(static_cast<size_t>(top.cells.back().col));
    std::vector<Problem> header_faults;
    for (const Xlsx_Cell& c : top.cells) {
        // A faulty header cell leaves its name empty and is reported without a column name,
        // because the header is what names the columns.
        if (c.fault != Xlsx_Cell_Fault::None)
            header_faults.push_back(Cell_Fault_Of(c, top.number, ""));
        else
            header[static_cast<size_t>(c.col - 1)] = c.text;
    }
    // Starts at 1 because row 0 was taken as the header.
    size_t at = 1;
    // The pull callback for Header_To_Rows returns false once the rows are used up. Otherwise it
    // fills line with exactly header.size() values and sets number to the sheet's own row number,
    // so problems name the rows as the spreadsheet shows them. Cell faults are appended to faults.
    const auto next = [&](std::vector<std::string>& line, int& number, std::vector<Problem>& faults) {
        if (at == book.rows.size()) return false;
        const Xlsx_Row& row = book.rows[at++];
        number = row.number;
        line.assign(header.size(), std::string());
        for (const Xlsx_Cell& c : row.cells) {
            const size_t i = static_cast<size_t>(c.col - 1);
            // A cell to the right of the header's last column is dropped and reported by its cell
            // name as not a column.
            if (i >= header.size())
                faults.push_back(
                    Source_Problem(number, "", {{added_text::Not_A_Column, Xlsx_Cell_Name(c.col, number)}}));
            else if (c.fault != Xlsx_Cell_Fault::None)
                faults.push_back(Cell_Fault_Of(c, number, Column_Name(list, List_Column(list, header[i]))));
            else
                line[i] = c.text;
        }
        return true;
    };
    // Header_To_Rows returns a fresh Csv_Rows, so the label and sheet set earlier must be set
    // again. The header faults are inserted at the front so that they precede the faults of the
    // data rows.
    r = Header_To_Rows(list, header, next, max_rows);
    r.rows.label = added_text::Xlsx_Row;
    r.sheet = book.sheet;
    r.rows.faults.insert(r.rows.faults.begin(), header_faults.begin(), header_faults.end());
    return r;
}

}  // namespace ks
