/*
 * Checks that table lists go to and from .xlsx workbooks. Every registered table's lists are
 * filled with sample values, exported one list per workbook, imported into fresh grids and saved
 * again, and the saved file must match byte for byte. Sheets shaped or altered by hand for the KNX
 * table then check that the reader finds the list's sheet and columns by their header and skips
 * blank rows. They also check that it refuses dates, error values, formulas without a result,
 * files that are no workbook and cells outside the header, each with a message naming the cell.
 */
#include "tables/table_xlsx.h"

#include <gtest/gtest.h>

#include "formats/zip_archive.h"
#include "project/project_files.h"
#include "support/english_texts.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

const Table_Access& Knx() { return KNX_SetAccess_Table(); }

std::vector<Table_Model> Knx_Grids(int rules) { return test::Valid_Knx_Grids(rules); }

// A value each column takes, among them the texts a spreadsheet program
// turns into something else when it opens a CSV file.
std::string Sample_Cell(const Column_Spec& spec, int row, int col) {
    // The two adjacent literals join into one entry, so the table holds seven texts; row 1, column
    // 2 picks index 3, " 1.5 ".
    static const char* const kTricky[] = {"1/2/3",
                                          "=1+2",
                                          "007",
                                          " 1.5 ",
                                          "K\xC3\xBC"
                                          "che <&>",
                                          "_x0041_",
                                          "-0"};
    switch (spec.kind) {
        case Editor_Kind::List:
            if (spec.choices.empty()) return {};
            // (row + col) modulo the choice count spreads the items over the grid: row 2, column 3
            // with four choices takes index 1.
            return spec.choices[static_cast<size_t>(row + col) % spec.choices.size()];
        case Editor_Kind::Check:
            // Alternates by parity, so neighbouring boxes differ: row 1, column 1 gives 2, even,
            // so "N".
            return (row + col) % 2 ? "Y" : "N";
        default: {
            const std::string text = kTricky[static_cast<size_t>(row + col) % std::size(kTricky)];
            // Cut to max_length so that saving keeps the text unchanged and the saved files can be
            // compared.
            return spec.max_length > 0 ? text.substr(0, static_cast<size_t>(spec.max_length)) : text;
        }
    }
}

// With validate off, a key is no longer required either. Only the rows of Xlsx_To_Rows are passed
// on, so its no_header flag is not looked at here, and '.' is given as the decimal separator.
Import_Result Import(const Table_Access& t, std::vector<Table_Model>& grids, int list,
                     const std::string& bytes, bool validate = true) {
    Import_Options o;
    o.validate = validate;
    o.key_required = validate;
    return Import_Into_Grids(t, grids, list, Xlsx_To_Rows(t.List(list), bytes).rows, o, '.');
}

TEST(TableXlsx, EveryDeclaredListRoundTripsThroughAWorkbook) {
    test::TempDir dir;
    int lists = 0;
    for (const Project_File_Entry& f : Project_File_Registry()) {
        if (!f.table()) continue;
        std::vector<Table_Model> grids = Make_Grids(*f.table(), dir.Path());
        for (int li = 0; li < f.table()->List_Count(); ++li) {
            ++lists;
            Table_Model& g = grids[static_cast<size_t>(li)];
            for (int r = 1; r <= 5; ++r)
                for (int c = 1; c < g.Col_Count(); ++c) g.Set_Cell(c, r, Sample_Cell(g.Column(c), r, c));
        }
        // Save, export, import, save: any cell the workbook path loses or alters shows up as a
        // difference between these two files.
        const std::string before = dir / "before.xml", after = dir / "after.xml";
        ASSERT_EQ(test::English(f.table()->Save_Grids(before, grids)), "");
        std::vector<Table_Model> back = Make_Grids(*f.table(), dir.Path());
        for (int li = 0; li < f.table()->List_Count(); ++li) {
            const List_Info& list = f.table()->List(li);
            const Table_Model& g = grids[static_cast<size_t>(li)];
            const std::string book = List_To_Xlsx(list, g);
            EXPECT_EQ(Read_Xlsx(book, "").sheet, list.cli_name);
            const Import_Result r = Import(*f.table(), back, li, book, false);
            ASSERT_TRUE(r.faults.empty()) << list.cli_name << ": " << test::English(r.faults);
            // Five, because rows 1 to 5 of every list were filled above.
            EXPECT_EQ(r.count, 5);
            EXPECT_EQ(List_Cells(list, back[static_cast<size_t>(li)]), List_Cells(list, g)) << list.cli_name;
        }
        ASSERT_EQ(test::English(f.table()->Save_Grids(after, back)), "");
        EXPECT_EQ(Read_File(after), Read_File(before)) << f.File_Name();
    }
    // Guards against a registry walk that found almost no tables and so proved nothing.
    EXPECT_GE(lists, 3);
}

// A sheet as a person leaves it: columns moved, the list's sheet among
// others, a number typed into a number column, blank rows.
TEST(TableXlsx, ReadsTheListsSheetByItsHeader) {
    const std::vector<Table_Model> source = Knx_Grids(3);
    Cell_Block cells = List_Cells(Knx().List(0), source[0]);
    // Row 0 is the header and is swapped too, so the reader can place the columns only by their
    // header names.
    for (auto& row : cells) std::swap(row[0], row[2]);
    // Header, rule 1, blank, rule 2, rule 3 become worksheet rows 1 to 5, which is why the data
    // rows are numbered 2, 4 and 5.
    cells.insert(cells.begin() + 2, std::vector<std::string>(cells[0].size()));
    const std::string book = Write_Xlsx({{"notes", {{"anything"}}}, {"KNX", cells}});
    std::vector<Table_Model> grids = Knx_Grids(0);
    const Csv_Rows rows = Xlsx_To_Rows(Knx().List(0), book);
    EXPECT_EQ(rows.rows.numbers, (std::vector<int>{2, 4, 5}));
    // Default options here, unlike the Import helper.
    const Import_Result r = Import_Into_Grids(Knx(), grids, 0, rows.rows, {}, '.');
    ASSERT_TRUE(r.faults.empty()) << test::English(r.faults);
    EXPECT_EQ(List_Cells(Knx().List(0), grids[0]), List_Cells(Knx().List(0), source[0]));
}

// A hand-made sheet: a header of shared strings, a date, an error value and
// a formula without its result, each refused with its cell; nothing lands.
TEST(TableXlsx, RefusesDatesErrorsAndFormulasWithoutResultNamingTheCell) {
    Cell_Block cells = List_Cells(Knx().List(0), Knx_Grids(3)[0]);
    const std::string good = Write_Xlsx({{"knx", cells}});
    // The program's own sheet with three cells replaced as a spreadsheet
    // program would store them.
    Zip_Reader zip(good);
    // Each part is read up to 1 << 20 bytes.
    std::string sheet = zip.Read("xl/worksheets/sheet1.xml", 1 << 20).data;
    const auto replace_cell = [&](const std::string& name, const std::string& with) {
        const size_t at = sheet.find("<c r=\"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        // The + 4 covers the length of "</c>", so the whole old cell element is replaced.
        sheet.replace(at, sheet.find("</c>", at) + 4 - at, with);
    };
    // s="3" is meant to point at the xf appended below, whose number format 14 is the built-in
    // date format.
    replace_cell("C2", R"(<c r="C2" s="3"><v>45000</v></c>)");
    replace_cell("S3", R"(<c r="S3" t="e"><v>#REF!</v></c>)");
    // A formula with no cached <v>, so the file holds no result to read.
    replace_cell("N4", R"(<c r="N4"><f>A1+1</f></c>)");
    std::string styles = zip.Read("xl/styles.xml", 1 << 20).data;
    styles.replace(styles.find("</cellXfs>"), 0,
                   R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0"/>)");
    Zip_Writer out;
    // The archive is rebuilt from the original parts, with the styles and the sheet swapped in.
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                             "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml"})
        out.Add(part, zip.Read(part, 1 << 20).data);
    out.Add("xl/styles.xml", styles);
    out.Add("xl/worksheets/sheet1.xml", sheet);
    std::vector<Table_Model> grids = Knx_Grids(1);
    const Table_Model before = grids[0];
    const Import_Result r = Import(Knx(), grids, 0, out.Finish());
    // The faults come in worksheet-row order, and each one ends with the cell reference.
    EXPECT_EQ(test::English_Lines(r.faults),
              (std::vector<std::string>{
                  "Worksheet row 2, column Destination_Address: a date where a text belongs (format the "
                  "cells as text and enter them again), cell C2",
                  "Worksheet row 3, column Mnemonic: an error value instead of a text: #REF!, cell S3",
                  "Worksheet row 4, column Position: a formula whose result the file does not hold (open "
                  "and save the workbook in the spreadsheet program), cell N4"}));
    // One refused cell keeps the whole import out: the grid is unchanged.
    EXPECT_EQ(List_Cells(Knx().List(0), grids[0]), List_Cells(Knx().List(0), before));
}

TEST(TableXlsx, RefusesAFileThatIsNoWorkbookAsAWhole) {
    std::vector<Table_Model> grids = Knx_Grids(1);
    // CSV text is not a zip archive, so the whole file is refused with one line.
    const std::string csv = List_To_Csv(Knx().List(0), grids[0]);
    EXPECT_EQ(test::English_Lines(Import(Knx(), grids, 0, csv).faults),
              std::vector<std::string>{"The file is not an .xlsx workbook"});
    // A sheet with no rows at all has no header.
    EXPECT_TRUE(Xlsx_To_Rows(Knx().List(0), Write_Xlsx({{"knx", {}}})).no_header);
    // A filled cell right of the header row's last cell.
    Cell_Block cells = List_Cells(Knx().List(0), grids[0]);
    // cells[1] is worksheet row 2; the extra entry lands one column past the header's last one, T.
    cells[1].push_back("stray");
    const std::vector<std::string> faults =
        test::English_Lines(Import(Knx(), grids, 0, Write_Xlsx({{"knx", cells}})).faults);
    EXPECT_EQ(faults, std::vector<std::string>{"Worksheet row 2: Not a column of this list: T2"});
}

TEST(TableXlsx, TellsWorkbooksByTheirExtension) {
    // The extension is matched without regard to case, and Windows paths work too.
    for (const char* p : {"a.xlsx", "C:\\Tabellen\\KNX.XLSX", "x.XlSx"}) EXPECT_TRUE(Is_Xlsx_Path(p)) << p;
    // Only the final extension counts, and a bare "xlsx" has no extension at all.
    for (const char* p : {"a.csv", "xlsx", "a.xlsx.csv", "a.xls", ""}) EXPECT_FALSE(Is_Xlsx_Path(p)) << p;
}

}  // namespace
}  // namespace ks
