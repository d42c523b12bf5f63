/*
 * Builds XLSX packages by hand from strings, so reader tests get workbooks laid out as another
 * program might write them. Workbook puts every part (content types, relationships, the sheet
 * list, one worksheet per Sheet, a styles part) into a Zip_Writer and returns the finished
 * archive. Inline formats one inline-string cell for a Sheet's rows. Names, states, rows and
 * format codes go into the XML verbatim, so a test can put any markup it wants into them.
 */
#pragma once
// Workbooks made from their XML parts, as other programs write them, for
// tests of what the reader takes and refuses.
#include <string>
#include <utility>
#include <vector>

#include "formats/zip_archive.h"

namespace ks::test {

// The XML declaration that starts every generated part, and the two namespaces that the workbook,
// worksheet and styles parts declare.
inline constexpr const char* kHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
inline constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// One worksheet: name and state go on its entry in workbook.xml, and rows go between the sheetData
// tags of its own part.
struct Sheet {
    std::string name;
    std::string state;  // "", "hidden" or "veryHidden"
    std::string rows;   // the sheetData's content
};

// A workbook as another program writes it: its sheets in tab order, a
// styles part with the given custom number formats (ids 164 on, one cell
// style each, style n + 1 for format n), and any extra members.
inline std::string Workbook(const std::vector<Sheet>& sheets, const std::vector<std::string>& formats = {},
                            const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    Zip_Writer z;
    z.Add("[Content_Types].xml",
          std::string(kHead) +
              R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
    z.Add("_rels/.rels",
          std::string(kHead) +
              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type=")" +
              kRel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    // Sheet i (from 0) gets sheetId i + 1, relationship rId(i + 1) and member xl/worksheets/s(i +
    // 1).xml, so the second sheet is rId2 pointing at worksheets/s2.xml.
    std::string list, rels;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const std::string id = "rId" + std::to_string(i + 1);
        // The state attribute is written only for a non-empty state, so a plain visible sheet has
        // none.
        list += R"(<sheet name=")" + sheets[i].name + R"(" sheetId=")" + std::to_string(i + 1) +
                R"(" r:id=")" + id + "\"" +
                (sheets[i].state.empty() ? "" : R"( state=")" + sheets[i].state + "\"") + "/>";
        rels += R"(<Relationship Id=")" + id + R"(" Type=")" + kRel + R"(/worksheet" Target="worksheets/s)" +
                std::to_string(i + 1) + R"(.xml"/>)";
        z.Add("xl/worksheets/s" + std::to_string(i + 1) + ".xml",
              std::string(kHead) + R"(<worksheet xmlns=")" + kMain + R"("><sheetData>)" + sheets[i].rows +
                  "</sheetData></worksheet>");
    }
    // The styles relationship takes the id rIdS, which no sheet's numbered rId can equal.
    rels += R"(<Relationship Id="rIdS" Type=")" + std::string(kRel) + R"(/styles" Target="styles.xml"/>)";
    z.Add("xl/workbook.xml", std::string(kHead) + R"(<workbook xmlns=")" + kMain + R"(" xmlns:r=")" + kRel +
                                 R"("><sheets>)" + list + "</sheets></workbook>");
    z.Add("xl/_rels/workbook.xml.rels",
          std::string(kHead) +
              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
              rels + "</Relationships>");
    // Style 0 keeps format 0. Custom format i gets id 164 + i and style i + 1, so two formats give
    // style 1 → 164 and style 2 → 165.
    std::string fmts, xfs = R"(<xf numFmtId="0"/>)";
    for (size_t i = 0; i < formats.size(); ++i) {
        fmts += R"(<numFmt numFmtId=")" + std::to_string(164 + i) + R"(" formatCode=")" + formats[i] + "\"/>";
        xfs += R"(<xf numFmtId=")" + std::to_string(164 + i) + "\"/>";
    }
    z.Add("xl/styles.xml", std::string(kHead) + R"(<styleSheet xmlns=")" + kMain + R"("><numFmts>)" + fmts +
                               "</numFmts><cellXfs>" + xfs + "</cellXfs></styleSheet>");
    // Extra members are added after all the standard parts, in the order given.
    for (const auto& [name, data] : extra) z.Add(name, data);
    return z.Finish();
}

// One cell at reference cell holding text as an inline string; xml:space="preserve" keeps leading
// and trailing spaces in the text.
inline std::string Inline(const char* cell, const std::string& text) {
    return std::string(R"(<c r=")") + cell + R"(" t="inlineStr"><is><t xml:space="preserve">)" + text +
           "</t></is></c>";
}

}  // namespace ks::test
