// A damaged table file is told by problems that the text table says: in
// English exactly as before, in a language file's words once it has them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/text_util.h"
#include "support/english_texts.h"
#include "support/test_support.h"
#include "tables/s7_table.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

// `n` rows of list `list` with every attribute but `left_out`.
std::string Rows(size_t list, size_t n, const std::string& left_out = "") {
    std::string row = "<row";
    for (const Column_Info& c : S7_Protocol_File().lists[list].info.columns)
        if (c.attribute != left_out) row += std::string(" ") + c.attribute + "=\"1\"";
    row += "/>";
    std::string rows;
    for (size_t i = 0; i < n; ++i) rows += row;
    return rows;
}

const Text_List& English() { return test::English_Texts(); }

TEST(TableDamage, ProblemsOfOneFileShareItsNameAndKeepTheirPlace) {
    test::TempDir dir;
    const auto& lists = S7_Protocol_File().lists;
    const size_t read_cap = static_cast<size_t>(lists[0].info.capacity);
    const size_t write_cap = static_cast<size_t>(lists[1].info.capacity);
    const std::string path =
        dir.Write("S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read>" + Rows(0, read_cap + 1) +
                                         "</S7_Protocol_Read><S7_Protocol_Write>" + Rows(1, write_cap + 2) +
                                         "</S7_Protocol_Write></S7_Protocol>");
    const S7_Load_Result r = Load_Table(S7_Protocol_File(), path);
    // Both lists are cut and both are said, after one naming of the file.
    const std::string r_cap = std::to_string(read_cap), w_cap = std::to_string(write_cap);
    EXPECT_EQ(Damage_Text(r.problems, English()),
              "Error in file " + path + ": S7_Protocol_Read holds more than " + r_cap +
                  " rows; the rows after row " + r_cap +
                  " were not loaded; S7_Protocol_Write holds more than " + w_cap +
                  " rows; the rows after row " + w_cap + " were not loaded");
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[1].place, (Problem_Place{path, "S7_Protocol_Write", 0, ""}));
}

TEST(TableDamage, ALanguageFileTranslatesTheMessage) {
    test::TempDir dir;
    const std::string path =
        dir.Write("S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read>" + Rows(0, 2) + Rows(0, 1, "PLC_Port") +
                                         "</S7_Protocol_Read></S7_Protocol>");
    const S7_Load_Result r = Load_Table(S7_Protocol_File(), path);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].place, (Problem_Place{path, "S7_Protocol_Read", 3, "PLC_Port"}));
    Text_List german = English();
    german.Set(added_text::Load_Error_In_File, "Fehler in Datei %d: %d");
    german.Set(added_text::Load_Row_Lacks, "Zeile %d von %d hat kein Attribut %d");
    EXPECT_EQ(Damage_Text(r.problems, german),
              "Fehler in Datei " + path + ": Zeile 3 von S7_Protocol_Read hat kein Attribut PLC_Port");

    // A file that is no XML, and one that cannot be read at all (a folder),
    // are said by their own entries.
    const std::string not_xml = dir.Write("Not.xml", "<S7_Protocol>");
    german.Set(added_text::Load_Not_Xml, "kein XML (%d, Offset %d)");
    EXPECT_EQ(Damage_Text(Load_Table(S7_Protocol_File(), not_xml).problems, german)
                  .rfind("Fehler in Datei " + not_xml + ": kein XML (", 0),
              0u);
    german.Set(added_text::Load_Cannot_Read, "Datei %d nicht lesbar: %d");
    const std::string folder = dir / "Folder.xml";
    std::filesystem::create_directory(To_Path(folder));
    EXPECT_EQ(Damage_Text(Load_Table(S7_Protocol_File(), folder).problems, german)
                  .rfind("Datei " + folder + " nicht lesbar: ", 0),
              0u);
}

}  // namespace
}  // namespace ks
