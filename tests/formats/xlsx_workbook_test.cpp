/*
 * Tests the XLSX reader and writer end to end. Hand_Made_Workbook packs raw XML parts with
 * Zip_Writer the way another program would. Read_Xlsx parses the result, and By_Name re-keys its
 * rows by cell name so each case can look up what the reader produced. The reading tests cover
 * shared, inline, number, boolean, formula, date and error cells, and how number formats turn
 * values into shown text. The writing tests check that Write_Xlsx output reads back unchanged,
 * comes out as the same bytes each time, and marks every cell as text under a bold, frozen header.
 * The refusal tests expect a fault, the part's name and no rows for non-workbooks, damaged
 * members, bad references and oversized parts.
 */
#include "formats/xlsx_workbook.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "formats/zip_archive.h"

namespace ks {
namespace {

constexpr const char* kHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// The workbook part binds this namespace to the "x:" prefix, while the other parts use it as their
// default namespace. The first test expects a clean read, so the reader accepts both forms.
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A workbook made here from its XML parts, as another program would write
// it: one sheet "Data" (plus "Other" before it when `two_sheets`).
std::string Hand_Made_Workbook(const std::string& sheet_data, const std::string& shared,
                               const std::string& styles, bool two_sheets = false) {
    // Serves both as the "r:" namespace of the workbook and as the stem of every relationship Type
    // below, such as rel + "/worksheet".
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    Zip_Writer z;
    // The Types element is left empty. The tests still expect reads to succeed.
    z.Add("[Content_Types].xml",
          std::string(kHead) +
              R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
    // The target starts with "/", so it is taken from the package root rather than relative to
    // "_rels".
    z.Add("_rels/.rels",
          std::string(kHead) +
              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type=")" +
              rel +
              R"(/officeDocument" Target="/xl/workbook.xml"/>)"
              "</Relationships>");
    // Prefixed names, as some writers use them.
    std::string sheets = two_sheets ? R"(<x:sheet name="Other" sheetId="2" r:id="rId9"/>)" : "";
    // "Data" is listed after "Other". With two_sheets the first sheet in order is therefore
    // "Other", which ReadsTheSheetNamedElseTheFirst relies on.
    sheets += R"(<x:sheet name="Data" sheetId="1" r:id="rId1"/>)";
    z.Add("xl/workbook.xml", std::string(kHead) + R"(<x:workbook xmlns:x=")" + kMainNs + R"(" xmlns:r=")" +
                                 rel + R"("><x:sheets>)" + sheets + "</x:sheets></x:workbook>");
    // Targets resolve relative to "xl/": "worksheets/data.xml" and "strings.xml" land in xl/, and
    // "../xl/styles.xml" steps out and back in to xl/styles.xml. rId9 is always present, even when
    // no sheet refers to it.
    z.Add("xl/_rels/workbook.xml.rels",
          std::string(kHead) +
              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type=")" +
              rel +
              R"(/worksheet" Target="worksheets/data.xml"/>)"
              R"(<Relationship Id="rId9" Type=")" +
              rel +
              R"(/worksheet" Target="worksheets/other.xml"/>)"
              R"(<Relationship Id="rId2" Type=")" +
              rel +
              R"(/sharedStrings" Target="strings.xml"/>)"
              R"(<Relationship Id="rId3" Type=")" +
              rel +
              R"(/styles" Target="../xl/styles.xml"/>)"
              "</Relationships>");
    // Shared strings sit under a non-default name, so the reader can only reach them through the
    // rId2 relationship.
    z.Add("xl/strings.xml", std::string(kHead) + R"(<sst xmlns=")" + kMainNs + R"(">)" + shared + "</sst>");
    z.Add("xl/styles.xml",
          std::string(kHead) + R"(<styleSheet xmlns=")" + kMainNs + R"(">)" + styles + "</styleSheet>");
    z.Add("xl/worksheets/data.xml", std::string(kHead) + R"(<worksheet xmlns=")" + kMainNs +
                                        R"("><sheetData>)" + sheet_data + "</sheetData></worksheet>");
    // Always written. It holds a single inline "other" in A1, which tells the tests which sheet
    // was read.
    z.Add(
        "xl/worksheets/other.xml",
        std::string(kHead) + R"(<worksheet xmlns=")" + kMainNs +
            R"("><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>other</t></is></c></row></sheetData></worksheet>)");
    return z.Finish();
}

// Styles: 0 General, 1 a built-in date (14), 2 "000", 3 "0.00", 4 a custom
// date, 5 "#,##0", 6 "0%", 7 an elapsed time, 8 text "@", 9 quoted "d"
// before digits (no date), 10 a colour and digits (no date).
const char* kStyles =
    R"(<numFmts count="6"><numFmt numFmtId="164" formatCode="000"/><numFmt numFmtId="165" formatCode="yyyy\-mm\-dd"/>)"
    R"(<numFmt numFmtId="166" formatCode="[h]:mm"/><numFmt numFmtId="167" formatCode="&quot;d&quot;0"/>)"
    R"(<numFmt numFmtId="168" formatCode="[Red]0.0"/><numFmt numFmtId="169" formatCode="General"/></numFmts>)"
    R"(<cellXfs count="11"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="2"/>)"
    R"(<xf numFmtId="165"/><xf numFmtId="3"/><xf numFmtId="9"/><xf numFmtId="166"/><xf numFmtId="49"/>)"
    R"(<xf numFmtId="167"/><xf numFmtId="168"/></cellXfs>)";

// Flattens the rows into a map keyed by Xlsx_Cell_Name(col, row), so that column 2 of row 5 is
// found as "B5". A later cell with the same name replaces an earlier one.
std::map<std::string, Xlsx_Cell> By_Name(const Xlsx_Read& r) {
    std::map<std::string, Xlsx_Cell> cells;
    for (const Xlsx_Row& row : r.rows)
        for (const Xlsx_Cell& c : row.cells) cells[Xlsx_Cell_Name(c.col, row.number)] = c;
    return cells;
}

TEST(XlsxWorkbook, ReadsEachKindOfCellAsTheSpreadsheetShowsIt) {
    // Index 0 is plain. Index 1 concatenates its runs and drops the rPh phonetic text. Index 2
    // keeps its spaces. In index 3, "_x000D_" becomes a CR and "_x005F_" is an escaped underscore,
    // so "_x005F_x0041_" reads as the literal "_x0041_".
    const std::string shared =
        "<si><t>plain</t></si>"
        "<si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r><rPh><t>phonetic</t></rPh></si>"
        R"(<si><t xml:space="preserve"> 1/2/3 </t></si><si><t>line_x000D_end _x005F_x0041_</t></si>)";
    // The row without r follows row 2 and becomes row 3, and its unnamed cells run from A upward.
    // Row 9 is hidden and empty.
    const std::string data =
        R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2" t="s"><v>1</v></c><c r="C2" t="s"><v>2</v></c>)"
        R"(<c r="D2" t="s"><v>3</v></c></row>)"
        // No cell names: the cells follow each other.
        R"(<row><c t="inlineStr"><is><t>inline</t></is></c><c><v>7</v></c><c><v>0.5</v></c><c><v>1E+20</v></c>)"
        R"(<c><v>0.30000000000000004</v></c><c><v>-3</v></c></row>)"
        R"(<row r="5"><c r="A5" s="2"><v>7</v></c><c r="B5" s="3"><v>7</v></c><c r="C5" s="5"><v>1234.5</v></c>)"
        R"(<c r="D5" s="6"><v>0.25</v></c><c r="E5" s="8"><v>12</v></c><c r="F5" s="9"><v>4</v></c>)"
        R"(<c r="G5" s="10"><v>2.25</v></c></row>)"
        R"(<row r="6"><c r="A6" t="b"><v>1</v></c><c r="B6" t="b"><v>0</v></c>)"
        R"(<c r="C6" t="str"><f>A1&amp;"x"</f><v>=1+2</v></c><c r="D6"><f>1+2</f><v>3</v></c>)"
        R"(<c r="E6" t="s"><f>A1</f><v>0</v></c></row>)"
        R"(<row r="7"><c r="A7" s="1"><v>45000</v></c><c r="B7" s="4"><v>45000.5</v></c><c r="C7" s="7"><v>1.5</v></c>)"
        R"(<c r="D7" t="d"><v>2024-01-02T00:00:00</v></c><c r="E7" t="e"><v>#DIV/0!</v></c><c r="F7"><f>NOW()</f></c>)"
        R"(<c r="G7" t="s"/><c r="H7"><v></v></c></row>)"
        R"(<row r="9" hidden="1"/>)";
    // An empty sheet name selects the first sheet, which is the only one here.
    const Xlsx_Read r = Read_Xlsx(Hand_Made_Workbook(data, shared, kStyles), "");
    ASSERT_EQ(r.fault, Xlsx_Fault::None) << r.part;
    EXPECT_EQ(r.sheet, "Data");
    const std::map<std::string, Xlsx_Cell> cells = By_Name(r);
    struct Case {
        const char* cell;
        const char* text;
        Xlsx_Cell_Fault fault;
    };
    // Numbers under General keep their shortest form: 0.30000000000000004 shows as "0.3" and 1E+20
    // stays exponential. "#,##0" rounds 1234.5 to "1,235", "0%" turns 0.25 into "25%", and
    // "[Red]0.0" drops the colour and rounds 2.25 to "2.3". Date formats (14, yyyy-mm-dd, [h]:mm)
    // and t="d" give empty text with a Date fault. A t="str" result "=1+2" stays text. E6's cached
    // value is read as shared string 0. A formula without a value gives No_Value.
    const Case cases[] = {
        {"A2", "plain", Xlsx_Cell_Fault::None},   {"B2", "rich text", Xlsx_Cell_Fault::None},
        {"C2", " 1/2/3 ", Xlsx_Cell_Fault::None}, {"D2", "line\rend _x0041_", Xlsx_Cell_Fault::None},
        {"A3", "inline", Xlsx_Cell_Fault::None},  {"B3", "7", Xlsx_Cell_Fault::None},
        {"C3", "0.5", Xlsx_Cell_Fault::None},     {"D3", "1E+20", Xlsx_Cell_Fault::None},
        {"E3", "0.3", Xlsx_Cell_Fault::None},     {"F3", "-3", Xlsx_Cell_Fault::None},
        {"A5", "007", Xlsx_Cell_Fault::None},     {"B5", "7.00", Xlsx_Cell_Fault::None},
        {"C5", "1,235", Xlsx_Cell_Fault::None},   {"D5", "25%", Xlsx_Cell_Fault::None},
        {"E5", "12", Xlsx_Cell_Fault::None},      {"G5", "2.3", Xlsx_Cell_Fault::None},
        {"A6", "TRUE", Xlsx_Cell_Fault::None},    {"B6", "FALSE", Xlsx_Cell_Fault::None},
        {"C6", "=1+2", Xlsx_Cell_Fault::None},    {"D6", "3", Xlsx_Cell_Fault::None},
        {"E6", "plain", Xlsx_Cell_Fault::None},   {"A7", "", Xlsx_Cell_Fault::Date},
        {"B7", "", Xlsx_Cell_Fault::Date},        {"C7", "", Xlsx_Cell_Fault::Date},
        {"D7", "", Xlsx_Cell_Fault::Date},        {"E7", "#DIV/0!", Xlsx_Cell_Fault::Error},
        {"F7", "", Xlsx_Cell_Fault::No_Value},
    };
    for (const Case& c : cases) {
        const auto at = cells.find(c.cell);
        ASSERT_NE(at, cells.end()) << c.cell;
        EXPECT_EQ(at->second.text, c.text) << c.cell;
        EXPECT_EQ(at->second.fault, c.fault) << c.cell;
    }
    // A quoted letter in a format is no date; the format is not one of
    // digit places only, so the number shows as General does.
    EXPECT_EQ(cells.at("F5").text, "4");
    EXPECT_EQ(cells.at("F5").fault, Xlsx_Cell_Fault::None);
    // A cell with t="s" and no value, and a cell with an empty value, both yield no cell at all.
    EXPECT_EQ(cells.count("G7") + cells.count("H7"), 0u);  // empty cells are no cells
    // Rows 2, 3, 5, 6 and 7 remain. Index 1 is the unnumbered row, which must have been numbered
    // 3.
    ASSERT_EQ(r.rows.size(), 5u);                          // the empty row 9 is left out
    EXPECT_EQ(r.rows[1].number, 3);
}

TEST(XlsxWorkbook, ReadsTheSheetNamedElseTheFirst) {
    const std::string data = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>data</t></is></c></row>)";
    const std::string book = Hand_Made_Workbook(data, "", "", true);
    // The sheet name is matched regardless of case: "dAtA" finds "Data".
    EXPECT_EQ(Read_Xlsx(book, "dAtA").rows.at(0).cells.at(0).text, "data");
    // An unknown name falls back to the first sheet, and r.sheet reports which sheet was actually
    // read.
    EXPECT_EQ(Read_Xlsx(book, "missing").sheet, "Other");
    EXPECT_EQ(Read_Xlsx(book, "").rows.at(0).cells.at(0).text, "other");
}

// Each text that could pass for something else must come back as written: numbers, a formula,
// TRUE, a leading zero, XML specials, "_x" escapes, multibyte UTF-8, tab, LF and CR.
TEST(XlsxWorkbook, WrittenTextsComeBackAsTheyWere) {
    Xlsx_Sheet a{"knx",
                 {{"Key", "Name", "Empty"},
                  {"1/2/3", "=1+2", ""},
                  {"007", " blank around ", "x"},
                  {"<&>\"'", "_x0041_ and _x005f_",
                   "K\xC3\xBC"
                   "che \xE2\x82\xAC"},
                  {"tab\there", "line\nfeed", "cr\rhere"},
                  {"1E+20", "-0", "TRUE"}}};
    Xlsx_Sheet b{"s7-read", {{"Only"}, {"plain"}}};
    const std::string book = Write_Xlsx({a, b});
    ASSERT_FALSE(book.empty());
    // Writing the same sheets twice must give identical bytes.
    EXPECT_EQ(Write_Xlsx({a, b}), book);  // the same bytes every time
    for (const Xlsx_Sheet& s : {a, b}) {
        const Xlsx_Read r = Read_Xlsx(book, s.name);
        ASSERT_EQ(r.fault, Xlsx_Fault::None) << r.part;
        EXPECT_EQ(r.sheet, s.name);
        ASSERT_EQ(r.rows.size(), s.rows.size());
        for (size_t i = 0; i < s.rows.size(); ++i) {
            EXPECT_EQ(r.rows[i].number, static_cast<int>(i) + 1);
            // Pre-filled with empty strings, so a column with no cell read back (the empty "Empty"
            // value) still compares equal.
            std::vector<std::string> back(s.rows[i].size());
            for (const Xlsx_Cell& c : r.rows[i].cells) {
                EXPECT_EQ(c.fault, Xlsx_Cell_Fault::None);
                // Columns are 1-based. at() throws if a cell lies beyond the written row's width.
                back.at(static_cast<size_t>(c.col - 1)) = c.text;
            }
            EXPECT_EQ(back, s.rows[i]) << s.name << " row " << i + 1;
        }
    }
}

// What a spreadsheet program takes from the sheet: text cells only, the
// header bold and frozen, the columns as wide as their texts.
TEST(XlsxWorkbook, EveryWrittenCellIsTextWithABoldFrozenHeader) {
    // Forty characters push the second column's width to at least 40, while the first column holds
    // at most five characters.
    const std::string long_text(40, 'w');
    const std::string book = Write_Xlsx({{"list", {{"A", "Bee"}, {"1", long_text}, {"1/2/3", "4"}}}});
    Zip_Reader zip(book);
    ASSERT_TRUE(zip.Open());
    pugi::xml_document sheet, styles;
    // Each part is read with a cap of 1 << 20 bytes, that is 1 MiB.
    const Zip_Member sheet_part = zip.Read("xl/worksheets/sheet1.xml", 1 << 20);
    const Zip_Member styles_part = zip.Read("xl/styles.xml", 1 << 20);
    ASSERT_TRUE(sheet.load_string(sheet_part.data.c_str()));
    ASSERT_TRUE(styles.load_string(styles_part.data.c_str()));
    const pugi::xml_node xfs = styles.child("styleSheet").child("cellXfs");
    const pugi::xml_node fonts = styles.child("styleSheet").child("fonts");
    int cells = 0;
    for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
        for (pugi::xml_node c : row.children("c")) {
            ++cells;
            EXPECT_STREQ(c.attribute("t").value(), "s") << c.attribute("r").value();
            pugi::xml_node xf = xfs.child("xf");
            const int style = c.attribute("s").as_int();
            // Steps to the xf at index s. A cell without s reads as 0 and uses the first xf.
            for (int i = 0; i < style; ++i) xf = xf.next_sibling("xf");
            EXPECT_EQ(xf.attribute("numFmtId").as_int(), 49) << "text format";
            pugi::xml_node font = fonts.child("font");
            for (int i = 0; i < xf.attribute("fontId").as_int(); ++i) font = font.next_sibling("font");
            // A font must be bold exactly when the cell is in row 1, the header.
            EXPECT_EQ(static_cast<bool>(font.child("b")), row.attribute("r").as_int() == 1)
                << c.attribute("r").value();
        }
    }
    // Three rows of two cells make 6, all checked above.
    EXPECT_EQ(cells, 6);
    const pugi::xml_node pane = sheet.child("worksheet").child("sheetViews").child("sheetView").child("pane");
    EXPECT_STREQ(pane.attribute("state").value(), "frozen");
    // ySplit 1 freezes exactly one row, the header.
    EXPECT_EQ(pane.attribute("ySplit").as_int(), 1);
    const pugi::xml_node col = sheet.child("worksheet").child("cols").child("col");
    // The first col element covers "A", "1" and "1/2/3", so it must stay under 12. The second
    // covers the 40-character text.
    const double narrow = col.attribute("width").as_double();
    const double wide = col.next_sibling("col").attribute("width").as_double();
    EXPECT_GE(wide, 40.0);
    EXPECT_LT(narrow, 12.0);
}

TEST(XlsxWorkbook, RefusesWhatIsNoReadableWorkbook) {
    const std::string good = Write_Xlsx({{"list", {{"A"}, {"1"}}}});
    // A byte of the workbook part's packed data, just after its name in its
    // local header.
    std::string flipped = good;
    const size_t name = flipped.find("xl/workbook.xml");
    // XOR with 0x55 changes the byte whatever its value. find returns the first occurrence of the
    // name, and the case expects Damaged naming xl/workbook.xml.
    flipped[name + 17] = static_cast<char>(flipped[name + 17] ^ 0x55);
    // Shared index 5 points past the only string (index 0), so the fault names the strings part.
    const std::string bad_index =
        Hand_Made_Workbook(R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row>)", "<si><t>only</t></si>", "");
    // "1A" puts digits before letters, so it is no cell name.
    const std::string bad_cell = Hand_Made_Workbook(R"(<row r="1"><c r="1A"><v>5</v></c></row>)", "", "");
    // Row 2 comes before row 1. The fault names the row that breaks the order by the one before
    // it.
    const std::string backwards = Hand_Made_Workbook(
        R"(<row r="2"><c r="A2"><v>5</v></c></row><row r="1"><c r="A1"><v>5</v></c></row>)", "", "");
    // The archive has no _rels/.rels, which is where a workbook is first looked for, so the fault
    // names that part.
    Zip_Writer no_book;
    no_book.Add("readme.txt", "hello");
    struct Case {
        const char* what;
        std::string bytes;
        Xlsx_Fault fault;
        const char* part;
    };
    const Case cases[] = {
        {"CSV text", "Enable,Key\r\nY,1\r\n", Xlsx_Fault::Not_A_Workbook, ""},
        {"ZIP without workbook", no_book.Finish(), Xlsx_Fault::Not_A_Workbook, "_rels/.rels"},
        {"cut short", good.substr(0, good.size() / 2), Xlsx_Fault::Not_A_Workbook, ""},
        {"damaged member", flipped, Xlsx_Fault::Damaged, "xl/workbook.xml"},
        {"string index", bad_index, Xlsx_Fault::Damaged, "xl/strings.xml"},
        // A sheet's fault names the row or cell too.
        {"cell name", bad_cell, Xlsx_Fault::Damaged, "xl/worksheets/data.xml, row 1"},
        {"rows out of order", backwards, Xlsx_Fault::Damaged, "xl/worksheets/data.xml, the row after row 2"},
    };
    for (const Case& c : cases) {
        const Xlsx_Read r = Read_Xlsx(c.bytes, "");
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_EQ(r.part, c.part) << c.what;
        // No partial result is returned: every fault leaves rows empty.
        EXPECT_TRUE(r.rows.empty()) << c.what;
    }
}

// A part that would unpack to more than the cap is refused by what the
// archive claims, before it is unpacked.
TEST(XlsxWorkbook, RefusesAPartLargerThanTheCapUnpacked) {
    // One space over Xlsx_Part_Limit. Repeated spaces pack small, so the archive passes the size
    // assertion while its declared unpacked size exceeds the cap.
    const std::string rows(Xlsx_Part_Limit + 1, ' ');
    const std::string book = Hand_Made_Workbook(rows, "", "");
    ASSERT_LT(book.size(), Xlsx_Part_Limit / 100);  // small packed
    const Xlsx_Read r = Read_Xlsx(book, "");
    EXPECT_EQ(r.fault, Xlsx_Fault::Too_Large);
    // The fault names the sheet part, whose declared size is over the cap.
    EXPECT_EQ(r.part, "xl/worksheets/data.xml");
}

}  // namespace
}  // namespace ks
