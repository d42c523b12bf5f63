// Workbooks are read as the other spreadsheet programs read them: a package
// that two programs would read differently is refused, hidden sheets are
// never read, and no cell loses or changes text on the way.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "formats/xlsx_workbook.h"
#include "formats/zip_archive.h"
#include "support/hand_made_workbook.h"

namespace ks {
namespace {

using test::Inline;
using test::kHead;
using test::kMain;
using test::Sheet;
using test::Workbook;

const Xlsx_Cell* Cell_At(const Xlsx_Read& r, int row, int col) {
    for (const Xlsx_Row& x : r.rows)
        if (x.number == row)
            for (const Xlsx_Cell& c : x.cells)
                if (c.col == col) return &c;
    return nullptr;
}

TEST(XlsxFidelity, TwoPartsOfOneNameAreRefused) {
    const std::string rows = R"(<row r="1">)" + Inline("A1", "x") + "</row>";
    // A second sheet part of the same name (other letter case too), as a
    // crafted or badly merged package holds it.
    for (const char* twice : {"xl/worksheets/s1.xml", "XL/Worksheets/S1.xml"}) {
        const std::string book = Workbook(
            {{"knx", "", rows}}, {},
            {{twice, std::string(kHead) + R"(<worksheet xmlns=")" + kMain + R"("><sheetData><row r="1">)" +
                         Inline("A1", "other rules") + "</row></sheetData></worksheet>"}});
        const Xlsx_Read r = Read_Xlsx(book, "knx");
        EXPECT_EQ(r.fault, Xlsx_Fault::Duplicate_Part) << twice;
        EXPECT_EQ(r.part, twice);
        EXPECT_TRUE(r.rows.empty());
    }
}

TEST(XlsxFidelity, HiddenSheetsAreNeverRead) {
    const auto rows = [](const char* t) { return R"(<row r="1">)" + Inline("A1", t) + "</row>"; };
    struct Case {
        std::vector<Sheet> sheets;
        const char* wanted;
        const char* read;  // nullptr: no visible sheet
    };
    const Case cases[] = {
        // No sheet named after the list: the first visible one, not a hidden first.
        {{{"Old", "hidden", rows("old")}, {"Rules", "", rows("rules")}}, "knx", "Rules"},
        {{{"Old", "veryHidden", rows("old")}, {"Rules", "", rows("rules")}}, "knx", "Rules"},
        // The named sheet hidden: it is not read either.
        {{{"knx", "hidden", rows("old")}, {"Rules", "", rows("rules")}}, "knx", "Rules"},
        {{{"Rules", "", rows("rules")}, {"KNX", "", rows("knx")}}, "knx", "KNX"},
        {{{"Old", "hidden", rows("old")}}, "knx", nullptr},
    };
    for (const Case& c : cases) {
        const Xlsx_Read r = Read_Xlsx(Workbook(c.sheets), c.wanted);
        if (!c.read) {
            EXPECT_EQ(r.fault, Xlsx_Fault::No_Visible_Sheet);
            continue;
        }
        ASSERT_EQ(r.fault, Xlsx_Fault::None);
        EXPECT_EQ(r.sheet, c.read);
        ASSERT_NE(Cell_At(r, 1, 1), nullptr);
        EXPECT_NE(Cell_At(r, 1, 1)->text, "old");
    }
}

// Each cell that would lose or change text is refused by name; blanks stay.
TEST(XlsxFidelity, CellsKeepTheirTextOrAreRefused) {
    struct Case {
        std::string cell;  // the <c> of cell A2
        Xlsx_Cell_Fault fault;
        std::string text;
    };
    const Case cases[] = {
        {Inline("A2", "1.1.20&#0;GARBAGE"), Xlsx_Cell_Fault::Control, ""},
        {Inline("A2", "a&#x0;b"), Xlsx_Cell_Fault::Control, ""},
        {Inline("A2", "a&#00000;b"), Xlsx_Cell_Fault::Control, ""},
        {Inline("A2", "a&#1;b"), Xlsx_Cell_Fault::Control, ""},
        {Inline("A2", "a&#xFFFE;b"), Xlsx_Cell_Fault::Control, ""},
        {Inline("A2", "a_x0000_b"), Xlsx_Cell_Fault::Control, ""},
        {Inline("A2", "a_x001B_b"), Xlsx_Cell_Fault::Control, ""},
        {Inline("A2", "caf\xC3"), Xlsx_Cell_Fault::Not_Utf8, ""},
        {Inline("A2", "\xED\xA0\x80"), Xlsx_Cell_Fault::Not_Utf8, ""},
        // openpyxl writes a formula it never calculated with an empty result.
        {R"(<c r="A2"><f>1+2</f><v></v></c>)", Xlsx_Cell_Fault::No_Value, ""},
        {R"(<c r="A2"><f>1+2</f><v/></c>)", Xlsx_Cell_Fault::No_Value, ""},
        {R"(<c r="A2"><f>1+2</f></c>)", Xlsx_Cell_Fault::No_Value, ""},
        {R"(<c r="A2"><f>1+2</f><v>3</v></c>)", Xlsx_Cell_Fault::None, "3"},
        {R"(<c r="A2" t="str"><f>""</f><v></v></c>)", Xlsx_Cell_Fault::None, ""},
        {Inline("A2", "   "), Xlsx_Cell_Fault::None, "   "},
        {Inline("A2", "a&#9;b&#x20AC;"), Xlsx_Cell_Fault::None, "a\tb\xE2\x82\xAC"},
        {Inline("A2", "caf\xC3\xA9"), Xlsx_Cell_Fault::None, "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        const std::string rows =
            R"(<row r="1">)" + Inline("A1", "Mnemonic") + R"(</row><row r="2">)" + c.cell + "</row>";
        const Xlsx_Read r = Read_Xlsx(Workbook({{"knx", "", rows}}), "knx");
        ASSERT_EQ(r.fault, Xlsx_Fault::None) << c.cell;
        const Xlsx_Cell* cell = Cell_At(r, 2, 1);
        if (c.fault == Xlsx_Cell_Fault::None && c.text.empty()) {
            EXPECT_EQ(cell, nullptr) << c.cell;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.cell;
        EXPECT_EQ(cell->fault, c.fault) << c.cell;
        if (c.fault == Xlsx_Cell_Fault::None) {
            EXPECT_EQ(cell->text, c.text) << c.cell;
        }
    }
}

// Date formats are told by their date codes alone: an exponent's E and
// quoted text are none.
TEST(XlsxFidelity, ScientificAndQuotedFormatsAreNoDates) {
    struct Case {
        const char* format;
        bool date;
    };
    const Case cases[] = {
        {"0.00E+00", false},
        {"##0.0E+0", false},
        {"0.00e-00", false},
        {"&quot;Day&quot; 0", false},
        {"0 &quot;mm&quot;", false},
        {"[Red]0.00", false},
        {"General", false},
        {"yyyy-mm-dd", true},
        {"d/m/yy", true},
        {"[h]:mm", true},
        {"hh:mm:ss", true},
        {"e", true},
    };
    std::vector<std::string> formats;
    for (const Case& c : cases) formats.push_back(c.format);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string one =
            R"(<row r="1"><c r="A1" s=")" + std::to_string(i + 1) + R"("><v>12345</v></c></row>)";
        const Xlsx_Read r = Read_Xlsx(Workbook({{"knx", "", one}}, formats), "knx");
        ASSERT_EQ(r.fault, Xlsx_Fault::None);
        const Xlsx_Cell* cell = Cell_At(r, 1, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->fault == Xlsx_Cell_Fault::Date, cases[i].date) << cases[i].format;
        if (!cases[i].date) {
            EXPECT_NE(cell->text, "") << cases[i].format;
        }
    }
}

}  // namespace
}  // namespace ks
