/*
 * Builds a small project on disk, produces its commissioning report as HTML, parses the page with
 * pugixml and checks what a reader sees: the title block, settings, enabled rows, findings, the
 * data map, bank digests and signature lines. Further tests cover choosing sections and parsing
 * them back, passing a report job as program arguments and back, and the choices kept with a
 * project. They also cover failures that stop a report and leave no file, bytes that are not
 * UTF-8, the change table against an earlier version, wording in English and German, and the
 * command-line tool's exit codes. All_Text, Table_After and Body_Of turn the parsed page into
 * plain strings for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/sha256.h"
#include "core/text_util.h"
#include "formats/text_decode.h"
#include "image/config_image.h"
#include "image/report.h"
#include "platform/file_text.h"
#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "support/english_texts.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks {
namespace {

// Builds an S7 row on port 102 with a Word at the given position. The mnemonic holds `<`, `&` and
// quotes, so the page has to escape them and still read them back whole.
S7_Access_Row S7(const char* ip, const char* pos) {
    S7_Access_Row r;
    r.PLC_Address = ip;
    r.PLC_Port = "102";
    r.Data_Type = "Word";
    r.Position = pos;
    r.Bit = '0';  // a char: a one-letter literal trips GCC 12's false -Wrestrict at -O3
    r.Mnemonic = "a < b & \"c\"";
    return r;
}

// The project shared by most tests: a device ID, three read rows at positions 0, 1 and 40, the
// last one disabled, and one KNX rule at position 0. A failing ASSERT here returns only from this
// helper.
void Save_Project(const test::TempDir& dir) {
    ParGenSettings p;
    p.KNX_ID_DEV = "1.1.77";
    ASSERT_TRUE(Save_ParGen(dir / "ParGen.xml", p).empty());
    S7_Access_Table s7;
    s7.S7_Protocol_Read[0] = S7("10.0.0.1", "0");
    s7.S7_Protocol_Read[1] = S7("10.0.0.2", "1");  // overlaps row 1
    s7.S7_Protocol_Read[2] = S7("10.0.0.3", "40");
    s7.S7_Protocol_Read[2].Enable = "N";
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    KNX_Access_Table knx;
    knx.KNX_in_Write[0] = test::Valid_Knx_Rule(1);
    knx.KNX_in_Write[0].Position = "0";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
}

// Every text of the node and its descendants.
std::string All_Text(pugi::xml_node n) {
    std::string s;
    // Text pieces are joined with no separator, so a row with the cells "Project" and a name reads
    // back as "Project" followed directly by the name.
    for (pugi::xml_node c : n.children()) s += c.type() == pugi::node_pcdata ? c.value() : All_Text(c);
    return s;
}

// The rows of the table after the h2 that starts with `heading`, each row
// as its cells' texts.
std::vector<std::vector<std::string>> Table_After(pugi::xml_node body, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    for (pugi::xml_node h2 : body.children("h2")) {
        // Prefix match, so a heading such as "Changes since" followed by a folder name is found.
        if (std::string(h2.text().get()).rfind(heading, 0) != 0) continue;
        const pugi::xml_node next = h2.next_sibling();
        // If the matching heading is not followed by a table, the search stops.
        if (std::string(next.name()) != "table") break;
        for (pugi::xml_node tr : next.children("tr")) {
            rows.emplace_back();
            // Both th and td cells are collected, so a header row comes back as rows[0].
            for (pugi::xml_node cell : tr.children()) rows.back().push_back(All_Text(cell));
        }
    }
    return rows;
}

// A failed parse is a non-fatal expectation. The returned node may then be empty, and pugixml
// lookups on an empty node give empty results.
pugi::xml_node Body_Of(pugi::xml_document& doc, const std::string& html) {
    const pugi::xml_parse_result parsed = doc.load_string(html.c_str());
    EXPECT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    return doc.child("html").child("body");
}

TEST(Report, WellFormedPageWithSettingsEnabledRowsMapAndBankDigests) {
    test::TempDir dir;
    Save_Project(dir);
    Text_List texts;
    texts.Load_Default_Texts();
    Report_Options o;
    o.customer = "Stadtwerke <Süd>";
    o.site = "Heizzentrale";
    o.engineer = "Anna Roth";
    const Report_Result r = Commissioning_Report(dir.Path(), "2026-12-13 09:00", texts, '.', o);
    ASSERT_EQ(test::English(r.problems), "");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(r.html.c_str());
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    const pugi::xml_node body = doc.child("html").child("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(std::string(body.child("h1").text().get()), "Commissioning report");
    const std::string text = All_Text(body);
    // The title block: the project, whom and where for, by whom, when.
    const pugi::xml_node title = body.child("h1").next_sibling("table");
    std::vector<std::string> facts;
    for (pugi::xml_node tr : title.children("tr")) facts.push_back(All_Text(tr));
    // Six rows are expected; the first five are checked here.
    ASSERT_EQ(facts.size(), 6u);
    EXPECT_EQ(facts[0], "Project" + std::filesystem::path(dir.Path()).filename().string());
    EXPECT_EQ(std::vector<std::string>(facts.begin() + 1, facts.begin() + 5),
              (std::vector<std::string>{"CustomerStadtwerke <Süd>", "SiteHeizzentrale", "EngineerAnna Roth",
                                        "Date2026-12-13 09:00"}));

    // The read list's table: the two enabled rows, the disabled one left out.
    std::vector<std::string> read_rows;
    // Only rows with a td are data rows; their first cell is the row number. Rows 1 and 2 are
    // listed and the disabled third row is not.
    for (pugi::xml_node h2 : body.children("h2"))
        if (std::string(h2.text().get()) == "S7comm Read")
            for (pugi::xml_node tr : h2.next_sibling("table").children("tr"))
                if (tr.child("td")) read_rows.push_back(tr.child("td").text().get());
    EXPECT_EQ(read_rows, (std::vector<std::string>{"1", "2"}));
    EXPECT_NE(text.find("a < b & \"c\""), std::string::npos);  // escaped in the page, read back whole

    EXPECT_TRUE(body.child("svg")) << "the data map picture";
    // Row 2 at position 1 overlaps row 1, which produces this finding.
    EXPECT_NE(text.find("S7comm Read row 2: PLC 10.0.0.2 fills the same bits"), std::string::npos);

    // Compiles the same sources separately to get the expected banks. The page must show each
    // bank's file name, byte count and SHA-256 hex digest, which All_Text runs together (e.g.
    // "bank1.bin", "2048", digest).
    const Compile_Result c = Compile_Bin(Image_Sources_Of(dir.Path()), '.');
    ASSERT_TRUE(c.Ok());
    const auto hex = [](const std::vector<uint8_t>& b) {
        return Sha256_Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    };
    EXPECT_NE(text.find("bank1.bin2048" + hex(c.Image.Bank1_Image)), std::string::npos) << text;
    EXPECT_NE(text.find("bank2.bin53248" + hex(c.Image.Bank2_Image)), std::string::npos);
    // The report computes the banks in memory and does not write them to the project.
    EXPECT_FALSE(Is_Directory(dir / "bin")) << "the report writes no bank file";

    // The settings under their dialog's panels and captions, an address as
    // one a.b.c.d; the grids' captions over the rows.
    EXPECT_EQ(Table_After(body, "S7comm Read")[0][2], "PLC Address");
    std::vector<std::string> settings;
    for (pugi::xml_node h3 : body.children("h3")) {
        if (std::string(h3.text().get()).rfind("Findings", 0) == 0) break;  // the map's, after the settings
        for (pugi::xml_node tr : h3.next_sibling("table").children("tr"))
            settings.push_back(std::string(h3.text().get()) + ": " + All_Text(tr.child("th")) + " = " +
                               All_Text(tr.child("td")));
    }
    // The expected list includes the settings the project never set, shown with their defaults,
    // and the device ID that was saved.
    EXPECT_EQ(settings,
              (std::vector<std::string>{
                  "Ethernet Connection: Device Name (Hostname) = ",
                  "Ethernet Connection: Obtain an IP Address Automatically (DHCP for Cable Connection) = No",
                  "Ethernet Connection: Enable DNS = No",
                  "Ethernet Connection: Primary DNS = 8.8.8.8",
                  "Ethernet Connection: Secondary DNS = 8.8.8.8",
                  "S7comm: IP Address = 192.168.0.5",
                  "S7comm: SubNet Mask = 255.255.255.0",
                  "S7comm: Gateway = No",
                  "KNX: Type = KNX TP",
                  "KNX: ID Device = 1.1.77",
              }));
    // Lines to sign on close the page, under the names given.
    EXPECT_EQ(std::string(body.last_child().text().get()).rfind("Date and signature: ____", 0), 0u);
    // Heading, engineer line and signature line come in this order with nothing between them.
    EXPECT_NE(text.find("Signatures"
                        "Engineer: Anna Roth"
                        "Date and signature:"),
              std::string::npos)
        << text;
}

// Each choice of sections: their headings and no others; the title block,
// the banks and the signatures always.
TEST(Report, SectionsChosen) {
    // `earlier` is an empty folder, used as the comparison so that a "changes" list can be chosen.
    test::TempDir dir, earlier;
    Save_Project(dir);
    Text_List texts;
    texts.Load_Default_Texts();
    const struct {
        const char* list;
        std::vector<std::string> headings;
    } cases[] = {
        {"settings,s7,knx,map,changes",
         {"Communication settings", "S7comm Read", "S7comm Write", "KNX", "Data map", "Compiled banks",
          "Changes since", "Signatures"}},
        {"knx", {"KNX", "Compiled banks", "Signatures"}},
        {" map , settings ", {"Communication settings", "Data map", "Compiled banks", "Signatures"}},
        {"s7,changes", {"S7comm Read", "S7comm Write", "Compiled banks", "Changes since", "Signatures"}},
    };
    for (const auto& c : cases) {
        Report_Options o;
        o.compare_with = earlier.Path();
        // Spaces around names are accepted, and the list's order does not change the page's order:
        // " map , settings " still gives the settings before the map.
        const std::optional<unsigned> sections = Parse_Report_Sections(c.list);
        ASSERT_TRUE(sections) << c.list;
        o.sections = *sections;
        pugi::xml_document doc;
        std::vector<std::string> headings;
        const std::string html = Commissioning_Report(dir.Path(), "d", texts, '.', o).html;
        for (pugi::xml_node h2 : Body_Of(doc, html).children("h2")) {
            const std::string h = h2.text().get();
            headings.push_back(h.rfind("Changes since", 0) == 0 ? "Changes since" : h);  // + the folder
        }
        EXPECT_EQ(headings, c.headings) << c.list;
        // Writing the chosen sections back as text and parsing that text must give the same set.
        EXPECT_EQ(Parse_Report_Sections(Report_Sections_Text(*sections)), sections);
    }
    // Rejected: an empty list, a trailing comma, an unknown name and a name in the wrong case.
    for (const char* bad : {"", "settings,", "s7,bacnet", "SETTINGS"})
        EXPECT_FALSE(Parse_Report_Sections(bad)) << bad;

    // The program's mode for the command line's PDF carries the whole job.
    Report_Job job{dir.Path(), dir / "r.pdf", "2026-12-13 09:00", {}, dir / ".ks1-1.tmp"};
    job.options.customer = "C \"q\"";
    job.options.engineer = "";
    job.options.site = "S";
    job.options.sections = Section_Knx | Section_Changes;
    job.options.compare_with = earlier.Path();
    // A job turned into arguments and parsed back must keep every field, including a customer with
    // quotes and an empty engineer.
    const std::optional<Report_Job> back = Parse_Report_Pdf_Mode(Report_Pdf_Mode_Arguments(job));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->project_path + back->file + back->date_text + back->part,
              job.project_path + job.file + job.date_text + job.part);
    EXPECT_EQ(back->options.customer + "|" + back->options.site + "|" + back->options.engineer + "|" +
                  back->options.compare_with,
              "C \"q\"|S||" + earlier.Path());
    EXPECT_EQ(back->options.sections, job.options.sections);
    // Too few arguments give no job.
    EXPECT_FALSE(Parse_Report_Pdf_Mode({"--write-report-pdf", "x"}));

    // The choices kept for the project: the title block and the sections,
    // none ticked included; a line end cannot split a field.
    EXPECT_EQ(Load_Report_Choices(dir.Path()).sections, All_Report_Sections) << "nothing kept yet";
    // Two section sets are tried, including 0, which comes back as 0 and not as all sections. The
    // line break in the customer is kept as a space, and the comparison folder is not kept.
    for (const unsigned sections : {0u, unsigned(Section_S7 | Section_Changes)}) {
        Report_Options kept;
        kept.customer = "Stadtwerke\nSüd";
        kept.engineer = "A. Roth";
        kept.sections = sections;
        kept.compare_with = earlier.Path();
        ASSERT_EQ(test::English(Save_Report_Choices(dir.Path(), kept)), "");
        const Report_Options back_again = Load_Report_Choices(dir.Path());
        EXPECT_EQ(back_again.customer + "|" + back_again.site + "|" + back_again.engineer,
                  "Stadtwerke Süd||A. Roth");
        EXPECT_EQ(back_again.sections, sections);
        EXPECT_EQ(back_again.compare_with, "");
    }
}

// What stops a report, said as the compiler and the loaders say it (the
// file named once) and in the reader's language; nothing is written.
TEST(Report, WhatStopsAReportIsSaidOnceAndNothingIsWritten) {
    // `earlier` gets an unclosed root element, so loading it fails. `broken` is well-formed but
    // does not compile. The compiler's own message is computed here to compare with the report's.
    test::TempDir dir, earlier;
    Save_Project(dir);
    earlier.Write("KNX_SetAccess.xml", "<BACnet_to_KNX>");
    test::TempDir broken;
    broken.Write("KNX_SetAccess.xml", "<BACnet_to_KNX/>");
    const std::string knx = broken / "KNX_SetAccess.xml";
    const Text_List& english = test::English_Texts();
    Text_List german;
    german.Load_Default_Texts();
    german.Load_Language_File(KEYSTREL_LANGUAGE_DIR "/German.lng");
    const std::string compile_error = Compile_Bin(Image_Sources_Of(broken.Path()), '.').Error_Text(english);
    ASSERT_NE(compile_error.find("KNX_in_Write"), std::string::npos) << compile_error;
    struct Case {
        const char* what;
        std::string project, compare_with, english, german;  // the whole message, or how it begins
        bool whole;
    };
    const Case cases[] = {
        {"does not compile", broken.Path(), "", compile_error, "", true},
        {"earlier version no folder", dir.Path(), earlier / "none",
         "\"" + (earlier / "none") + "\" is not a folder", "\"" + (earlier / "none") + "\" ist kein Ordner",
         true},
        {"earlier version damaged", dir.Path(), earlier.Path(),
         "Error in file " + (earlier / "KNX_SetAccess.xml") + ": ", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report_Options o;
        o.compare_with = c.compare_with;
        const Report_Result r = Commissioning_Report(c.project, "x", english, '.', o);
        EXPECT_EQ(r.html, "");
        const std::string said = Damage_Text(r.problems, english);
        // When only the beginning is known, compares just the first `english.size()` characters.
        EXPECT_EQ(c.whole ? said : said.substr(0, c.english.size()), c.english) << said;
        if (!c.german.empty()) {
            EXPECT_EQ(Damage_Text(r.problems, german), c.german);
        }
        const std::string file = c.project + "/r.html";
        // Saving gives the same problems and must leave no file behind.
        EXPECT_EQ(Damage_Text(Save_Commissioning_Report(c.project, file, "x", english, '.', o), english),
                  said);
        EXPECT_FALSE(Is_File(file));
    }
    // The compiler's message names the file; the report does not name it again.
    EXPECT_NE(compile_error.find(knx), std::string::npos) << compile_error;
    // The first and last occurrence are at the same place, so the file path appears exactly once.
    EXPECT_EQ(compile_error.find(knx), compile_error.rfind(knx)) << compile_error;
}

// Files edited by hand in another encoding: the bytes that are not UTF-8
// reach neither the page nor (through it) the PDF raw; they show as U+FFFD
// and a note under the facts names where they are.
TEST(Report, TextThatIsNotUtf8ShowsAsReplacementAndIsNamed) {
    test::TempDir dir;
    Save_Project(dir);
    // Replaces the first occurrence of `from` in a saved file with raw bytes, failing if it is not
    // found.
    const auto patch = [&](const char* file, const std::string& from, const std::string& to) {
        std::string xml = Read_Project_File(dir / file).text;
        const size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << file;
        dir.Write(file, xml.replace(at, from.size(), to));
    };
    patch("KNX_SetAccess.xml", "rule 1",
          "K\xFC"
          "che \xE2\x82");                                     // Latin-1, then a cut sequence
    patch("S7_Protocol.xml", "10.0.0.1", "10.0.0.1\xC0\xAF");  // an overlong form
    Text_List texts;
    texts.Load_Default_Texts();
    const Report_Result r = Commissioning_Report(dir.Path(), "2026-12-13 09:00", texts, '.');
    ASSERT_EQ(test::English(r.problems), "");
    // The page is valid UTF-8 even though the inputs are not.
    EXPECT_TRUE(Is_Valid_Utf8(r.html));
    pugi::xml_document doc;
    const pugi::xml_node body = Body_Of(doc, r.html);
    const std::string text = All_Text(body);
    // Each bad sequence shows as a replacement character: one for the lone byte, one for the cut
    // sequence and two for the overlong pair.
    EXPECT_NE(text.find("K\uFFFDche \uFFFD"), std::string::npos);
    EXPECT_NE(text.find("10.0.0.1\uFFFD\uFFFD"), std::string::npos);
    // The note comes first, before the settings.
    ASSERT_TRUE(body.child("p"));
    // The note paragraph sits directly before the first section heading.
    EXPECT_EQ(std::string(body.child("p").next_sibling().text().get()), "Communication settings");
    // The note counts the affected texts and names each one by list, row and column.
    EXPECT_EQ(All_Text(body.child("p")),
              "2 texts in the project's files hold bytes that are not UTF-8 (a file saved in another "
              "encoding?); this report shows those bytes as \uFFFD: S7comm Read row 1 column PLC Address; "
              "KNX row 1 column Mnemonic");

    // A clean project has no such note.
    test::TempDir clean;
    // A project saved normally, with no patched bytes.
    Save_Project(clean);
    pugi::xml_document clean_doc;
    EXPECT_EQ(All_Text(Body_Of(clean_doc, Commissioning_Report(clean.Path(), "x", texts, '.').html))
                  .find("not UTF-8"),
              std::string::npos);
}

TEST(Report, ChangesSinceAnEarlierVersion) {
    test::TempDir earlier, now;
    Save_Project(now);
    Save_Project(earlier);
    S7_Access_Table s7;  // the earlier version: the second request polled another port, no write list
    s7.S7_Protocol_Read[0] = S7("10.0.0.1", "0");
    s7.S7_Protocol_Read[1] = S7("10.0.0.2", "1");
    s7.S7_Protocol_Read[1].PLC_Port = "103";
    s7.S7_Protocol_Read[1].Position = "5";
    s7.S7_Protocol_Read[2] = S7("10.0.0.3", "40");
    s7.S7_Protocol_Read[2].Enable = "N";
    s7.S7_Protocol_Read[3] = S7("10.0.0.4", "60");  // gone since
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), earlier / "S7_Protocol.xml", s7).empty());
    // Without ParGen.xml the earlier version reads the defaults. That gives the "only in this
    // version" row and the ID Device change from the default to the saved value.
    std::filesystem::remove(To_Path(earlier / "ParGen.xml"));
    Text_List texts;
    texts.Load_Default_Texts();

    Report_Options with;
    with.compare_with = earlier.Path();
    const Report_Result r = Commissioning_Report(now.Path(), "d", texts, '.', with);
    ASSERT_EQ(test::English(r.problems), "");
    pugi::xml_document doc;
    const pugi::xml_node body = Body_Of(doc, r.html);
    const std::string heading = "Changes since " + std::filesystem::path(earlier.Path()).filename().string();
    // The last section before the lines to sign on.
    const pugi::xml_node signatures = body.find_child_by_attribute("h2", "id", "signatures");
    ASSERT_TRUE(signatures);
    EXPECT_EQ(std::string(signatures.previous_sibling("h2").text().get()), heading);
    const auto rows = Table_After(body, heading);
    // One header row plus 11 change lines: the settings, the changed read row, the removed row and
    // the removed row's filled cells.
    ASSERT_EQ(rows.size(), 12u) << r.html;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"", "Change", "Column", "Before", "Now"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Communication settings",
                                                 "only in this version (the earlier one reads the defaults)",
                                                 "", "", ""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Communication settings", "changed", "ID Device", "1.1.200",
                                                 "1.1.77"}));
    // One line per cell, the place and kind on the first.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"S7comm Read row 2", "changed", "PLC Port", "103", "102"}));
    // Continuation lines have three cells: column, before and now.
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Position", "5", "1"}));
    EXPECT_EQ(rows[5][0], "S7comm Read row 4");
    EXPECT_EQ(rows[5][1], "removed");
    EXPECT_EQ(rows[5][3], "Y");  // the old row's Enable
    EXPECT_EQ(rows[5][4], "");
    EXPECT_EQ(rows[6], (std::vector<std::string>{"PLC Address", "10.0.0.4", ""}));  // its filled cells below

    // Compared with itself: said so, no table.
    with.compare_with = now.Path();
    const Report_Result same = Commissioning_Report(now.Path(), "d", texts, '.', with);
    pugi::xml_document same_doc;
    const pugi::xml_node same_body = Body_Of(same_doc, same.html);
    const pugi::xml_node before_signatures =
        same_body.find_child_by_attribute("h2", "id", "signatures").previous_sibling();
    EXPECT_EQ(std::string(before_signatures.name()), "p");
    EXPECT_EQ(std::string(before_signatures.text().get()),
              "No changes: both versions hold the same settings and rows.");

    // A damaged file of the earlier version, or no folder at all: no report.
    with.compare_with = earlier / "none";
    EXPECT_FALSE(Commissioning_Report(now.Path(), "d", texts, '.', with).problems.empty());
    // An unclosed root element makes the earlier version damaged, so saving fails and writes no
    // file.
    earlier.Write("KNX_SetAccess.xml", "<BACnet_to_KNX>");
    with.compare_with = earlier.Path();
    EXPECT_FALSE(Save_Commissioning_Report(now.Path(), now / "r.html", "d", texts, '.', with).empty());
    EXPECT_FALSE(Is_File(now / "r.html"));
}

// The page in the engineer's language: lists, columns and settings under
// the captions the windows show, each finding one sentence without the
// windows' "!!", and a configuration kept as sent named by the date it was
// sent, written as the title block writes dates.
TEST(Report, SaysItInTheEngineersWords) {
    test::TempDir dir;
    Save_Project(dir);  // the read list's row 2 overlaps row 1
    // Loads the saved tables and adds to them, so row 2 keeps its overlap with row 1.
    S7_Access_Table s7 = Load_Table(S7_Protocol_File(), dir / "S7_Protocol.xml").table;
    s7.S7_Protocol_Write[0] = S7("10.0.0.9", "70");  // sends bytes no KNX rule uses
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    KNX_Access_Table knx = Load_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml").table;
    knx.KNX_in_Write[1] = knx.KNX_in_Write[0];  // repeats rule 1
    knx.KNX_in_Write[2] = test::Valid_Knx_Rule(3);
    knx.KNX_in_Write[2].Position = "90";  // no S7 request reads position 90
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    // The earlier version, kept as sent: another port, another device address.
    test::TempDir sent_root;
    // The folder is named by a date and a time with dashes. The heading shows that time in the
    // title block's form, and the dashed form must never reach the page.
    const std::string sent = sent_root / "2026-12-14 09-30-05";
    // Copies the whole project, then changes one port and the device ID in the copy.
    std::filesystem::copy(To_Path(dir.Path()), To_Path(sent));
    S7_Access_Table earlier = s7;
    earlier.S7_Protocol_Read[1].PLC_Port = "103";
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), Join_Path(sent, "S7_Protocol.xml"), earlier).empty());
    ParGenSettings p;
    p.KNX_ID_DEV = "1.1.76";
    ASSERT_TRUE(Save_ParGen(Join_Path(sent, "ParGen.xml"), p).empty());

    Text_List german;
    german.Load_Default_Texts();
    german.Load_Language_File(KEYSTREL_LANGUAGE_DIR "/German.lng");
    // The German case leaves `changes` empty, so only the English change lines are compared; the
    // row count and heading are still checked.
    const struct {
        const char* language;
        const Text_List& texts;
        std::vector<std::string> findings, changes;
        std::string heading;
    } cases[] = {
        {"English",
         test::English_Texts(),
         {"S7comm Read row 2: PLC 10.0.0.2 fills the same bits of the data array as row 1 (PLC 10.0.0.1) "
          "from position 1; the later poll overwrites the earlier",
          "S7comm Write row 1: PLC 10.0.0.9 sends position 70 of the data array, which no KNX rule uses",
          "KNX row 2: destination 1/2/1 repeats row 1 with the same service",
          "KNX row 3: destination 1/2/3 uses position 90 of the data array, which no S7comm request reads or "
          "writes"},
         {"Communication settings|changed|ID Device|1.1.76|1.1.77",
          "S7comm Read row 2|changed|PLC Port|103|102"},
         "Changes since the configuration sent on 2026-12-14 09:30"},
        {"German",
         german,
         {"S7comm Lesen Zeile 2: SPS 10.0.0.2 belegt dieselben Bits des Datenfelds wie Zeile 1 (SPS "
          "10.0.0.1) "
          "ab Position 1; die spätere Abfrage überschreibt die frühere",
          "S7comm Schreiben Zeile 1: SPS 10.0.0.9 sendet Position 70 des Datenfelds, die keine KNX-Regel "
          "nutzt",
          "KNX Zeile 2: Ziel 1/2/1 wiederholt Zeile 1 mit demselben Dienst",
          "KNX Zeile 3: Ziel 1/2/3 nutzt Position 90 des Datenfelds, die keine S7comm-Anfrage liest oder "
          "schreibt"},
         {},
         "Änderungen seit der am 2026-12-14 09:30 gesendeten Konfiguration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Report_Options o;
        o.compare_with = sent;
        const Report_Result r = Commissioning_Report(dir.Path(), "2026-12-14 10:00", c.texts, '.', o);
        ASSERT_EQ(test::English(r.problems), "");
        pugi::xml_document doc;
        const pugi::xml_node body = Body_Of(doc, r.html);
        std::vector<std::string> findings;
        // Findings come from the first list on the page. Both sides are sorted because their order
        // is not asserted.
        for (pugi::xml_node li : body.child("ul").children("li")) findings.push_back(All_Text(li));
        std::vector<std::string> expected = c.findings;
        std::sort(findings.begin(), findings.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(findings, expected);
        const auto rows = Table_After(body, c.heading);
        // A header row plus the two changes.
        ASSERT_EQ(rows.size(), 3u) << r.html;
        std::vector<std::string> changes;
        for (size_t i = 1; i < rows.size(); ++i) {
            std::string line;
            for (const std::string& cell : rows[i]) line += (line.empty() ? "" : "|") + cell;
            changes.push_back(line);
        }
        if (!c.changes.empty()) {
            EXPECT_EQ(changes, c.changes);
        }
        const std::string text = All_Text(body);
        // Internal file, column and setting names, the windows' "!!" marker and the folder's
        // dashed time must not show on the page.
        for (const char* internal : {"!!", "S7_Protocol_Read", "S7_Protocol_Write", "KNX_in_Write",
                                     "PLC_Port", "KNX_ID_DEV", "09-30-05"})
            EXPECT_EQ(text.find(internal), std::string::npos) << internal << " in " << text;
    }
}

TEST(CliReport, WritesTheFileAndRefusesWhatItCannot) {
    test::TempDir dir;
    Save_Project(dir);
    // Each call runs the program's `report` command in the project folder.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "report");
        return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
    };
    test::CliResult r = run({dir.Path(), dir / "report.html"});
    EXPECT_EQ(r.code, 0) << r.err;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(To_Path(dir / "report.html").c_str()));
    // Usage errors exit with 2: an output name that is not .html, or a missing output.
    EXPECT_EQ(run({dir.Path(), dir / "report.txt"}).code, 2);
    EXPECT_EQ(run({dir.Path()}).code, 2);
    // The title block's fields and the sections chosen.
    r = run({"--customer", "Stadtwerke", "--site", "Heizzentrale", "--engineer", "Anna Roth", "--sections",
             "knx,map", dir.Path(), dir / "chosen.html"});
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(doc.load_file(To_Path(dir / "chosen.html").c_str()));
    const std::string chosen = All_Text(doc.child("html").child("body"));
    for (const char* part : {"CustomerStadtwerke", "SiteHeizzentrale", "EngineerAnna Roth", "Data map"})
        EXPECT_NE(chosen.find(part), std::string::npos) << part;
    for (const char* left_out : {"Communication settings", "PLC Address"})
        EXPECT_EQ(chosen.find(left_out), std::string::npos) << left_out;
    EXPECT_EQ(run({"--sections", "knx,bacnet", dir.Path(), dir / "r.html"}).code, 2);
    EXPECT_EQ(run({"--sections", "changes", dir.Path(), dir / "r.html"}).code, 2)
        << "changes needs --compare";
    // A project that cannot be read exits with 1.
    EXPECT_EQ(run({dir / "none", dir / "r.html"}).code, 1);
    // An output folder that does not exist exits with 1, with a message that names the failure and
    // ends by saying no report was written.
    r = run({dir.Path(), dir / "no/r.html"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("keystrel-cli report: Cannot write file ", 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with(" No report was written.\n")) << r.err;

    // Compared with an earlier version: the changes close the page.
    test::TempDir earlier;
    // An empty earlier folder still gives a change table, and it is the last table before the
    // signatures.
    r = run({"--compare", earlier.Path(), dir.Path(), dir / "changes.html"});
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(doc.load_file(To_Path(dir / "changes.html").c_str()));
    const pugi::xml_node last =
        doc.child("html").child("body").find_child_by_attribute("h2", "id", "signatures").previous_sibling();
    EXPECT_EQ(std::string(last.name()), "table");
    EXPECT_EQ(std::string(last.previous_sibling().text().get()).rfind("Changes since ", 0), 0u);
    // `--compare` with no folder after it is a usage error.
    EXPECT_EQ(run({dir.Path(), dir / "r.html", "--compare"}).code, 2);
    EXPECT_EQ(run({"--compare", dir / "none", dir.Path(), dir / "r.html"}).code, 1);
    // The help text refers to the windowed program's "Save report..." command.
    EXPECT_NE(run({"--help"}).out.find("the program's \"Save report...\""), std::string::npos);
}

}  // namespace
}  // namespace ks
