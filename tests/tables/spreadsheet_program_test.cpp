// What a spreadsheet program (LibreOffice Calc, headless) does with the files
// export writes: it keeps every cell of a workbook as the text it is, and
// turns texts of a CSV file into formulas and numbers. That is why the grid
// offers .xlsx first. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "core/text_util.h"
#include "formats/zip_archive.h"
#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/table_xlsx.h"

namespace ks {
namespace {

// soffice on the search path; empty when there is none.
std::string Find_Soffice() {
#ifdef _WIN32
    return {};
#else
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / "soffice";
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return {};
#endif
}

// The cells of the first sheet, by name, as the reader sees them.
std::map<std::string, std::string> Cells(const std::string& book) {
    std::map<std::string, std::string> cells;
    const Xlsx_Read r = Read_Xlsx(book, "");
    EXPECT_EQ(r.fault, Xlsx_Fault::None) << r.part;
    for (const Xlsx_Row& row : r.rows)
        for (const Xlsx_Cell& c : row.cells)
            cells[Xlsx_Cell_Name(c.col, row.number)] =
                c.fault == Xlsx_Cell_Fault::None ? c.text : "(date or error)";
    return cells;
}

TEST(SpreadsheetProgram, KeepsTheWorkbooksTextsAndChangesTheCsvFilesTexts) {
    const std::string soffice = Find_Soffice();
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: Debian's libreoffice-calc-nogui";
    test::TempDir dir;
    KNX_Access_Table t;
    for (int i = 0; i < 3; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
    t.KNX_in_Write[0].Mnemonic = "=1+2";
    t.KNX_in_Write[1].Mnemonic = "007";
    t.KNX_in_Write[2].Mnemonic = "1/2/3";
    std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), dir.Path());
    KNX_SetAccess_Table().To_Grids(t, grids);
    const List_Info& list = KNX_SetAccess_Table().List(0);
    const std::string ours = List_To_Xlsx(list, grids[0]);
    const std::string book = dir.Write("in/rules.xlsx", ours);
    const std::string csv = dir.Write("in/rules_csv.csv", List_To_Csv(list, grids[0]));

    // Opened and saved again as a workbook: Calc's reading and writing both.
    const test::CliResult run =
        test::Run_Program(soffice,
                          {"--headless", "--norestore", "-env:UserInstallation=file://" + (dir / "profile"),
                           "--convert-to", "xlsx", "--outdir", dir / "out", book, csv},
                          dir);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::optional<std::string> book_back = Read_File(dir / "out/rules.xlsx");
    const std::optional<std::string> csv_back = Read_File(dir / "out/rules_csv.xlsx");
    ASSERT_TRUE(book_back) << run.out << run.err;

    // Every cell as it was, and still a text cell.
    EXPECT_EQ(Cells(*book_back), Cells(ours));
    Zip_Reader zip(*book_back);
    const Zip_Member sheet = zip.Read("xl/worksheets/sheet1.xml", 1 << 22);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(sheet.data.c_str()));
    int cells = 0;
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            if (!c.child("v")) continue;  // a styled empty cell
            ++cells;
            EXPECT_STREQ(c.attribute("t").value(), "s") << c.attribute("r").value();
        }
    EXPECT_GT(cells, 40);

    // The CSV file through Calc's default import: what a person gets when
    // opening the export in a spreadsheet program.
    ASSERT_TRUE(csv_back);
    const std::map<std::string, std::string> from_csv = Cells(*csv_back);
    // "007" becomes the number 7; the apostrophe that keeps "=1+2" from
    // being a formula stays in the text. Whether "1/2/3" becomes a date
    // depends on the date patterns of the program's language.
    EXPECT_EQ(from_csv.at("R3"), "7");
    EXPECT_EQ(from_csv.at("R2"), "'=1+2");
    EXPECT_EQ(Cells(ours).at("R3"), "007");
}

}  // namespace
}  // namespace ks
