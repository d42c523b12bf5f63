// What every declared table shares, checked once over each table of the
// project-file registry: a new table gets these tests by being registered.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "project/project_files.h"
#include "support/cat.h"
#include "support/english_texts.h"
#include "support/test_support.h"
#include "tables/table_access.h"
#include "texts/load_problems.h"

#include <pugixml.hpp>

namespace ks {
namespace {

std::vector<const Project_File_Entry*> Declared() {
    std::vector<const Project_File_Entry*> v;
    for (const Project_File_Entry& f : Project_File_Registry())
        if (f.table()) v.push_back(&f);
    return v;
}

class DeclaredTable : public ::testing::TestWithParam<const Project_File_Entry*> {
protected:
    const Table_Access& T() const { return *GetParam()->table(); }
    std::string Path() const { return Join_Path(dir.Path(), T().File_Name()); }

    // Every row filled with a value its column takes: the last item of a
    // list, `check` in a check box (so "Y" enables every row), else a text
    // naming the column and row.
    std::vector<Table_Model> Filled_Grids(const char* check = "N") const {
        std::vector<Table_Model> grids = Make_Grids(T(), dir.Path());
        for (size_t i = 0; i < grids.size(); ++i) {
            Table_Model& g = grids[i];
            for (int r = 1; r <= g.Data_Rows(); ++r)
                for (int c = 1; c < g.Col_Count(); ++c) {
                    const Column_Spec& s = g.Column(c);
                    std::string v = s.kind == Editor_Kind::Check ? check
                                    : s.choices.empty()          ? test::Cat("c", c, "r", r)
                                                                 : s.choices.back();
                    if (s.max_length > 0 && static_cast<int>(v.size()) > s.max_length) v.resize(s.max_length);
                    g.Set_Cell(c, r, v);
                }
        }
        return grids;
    }

    test::TempDir dir;
};

TEST_P(DeclaredTable, DeclarationHangsTogether) {
    // Its dialog is named and has its texts: none left unset.
    const Editor_Look& look = T().Look();
    EXPECT_STRNE(look.object_name, "");
    for (const int text : {look.title, look.desc, look.buttons}) EXPECT_NE(text, Text_Not_Set);
    EXPECT_GT(look.width, 0);
    EXPECT_GT(look.height, 0);
    ASSERT_GT(T().List_Count(), 0);
    for (int i = 0; i < T().List_Count(); ++i) {
        const List_Info& l = T().List(i);
        SCOPED_TRACE(List_Name(l, T().Root()));
        ASSERT_FALSE(l.columns.empty());
        EXPECT_EQ(l.reset_row.size(), l.columns.size());
        EXPECT_GT(l.Capacity(dir.Path()), 0);
        ASSERT_GE(l.key_col, 1);
        ASSERT_LE(l.key_col, static_cast<int>(l.columns.size()));
        EXPECT_NE(l.columns[static_cast<size_t>(l.key_col - 1)].spec.kind, Editor_Kind::Check);
        if (l.enable_col > 0) {
            EXPECT_EQ(l.columns[static_cast<size_t>(l.enable_col - 1)].spec.kind, Editor_Kind::Check);
        }
        EXPECT_NE(l.look.number_header, Text_Not_Set);
        EXPECT_NE(l.delete_question, Text_Not_Set);
        if (T().List_Count() > 1) {
            EXPECT_NE(l.look.tab_text, Text_Not_Set);
        }
        std::set<std::string> names;
        for (const Column_Info& c : l.columns) {
            EXPECT_TRUE(names.insert(c.attribute).second) << "attribute twice: " << c.attribute;
            if (c.spec.kind == Editor_Kind::List) {
                EXPECT_FALSE((c.items ? c.items() : c.spec.choices).empty()) << c.attribute;
            }
            if (c.fallback_if_attribute) {
                EXPECT_NE(l.Column_Of(c.fallback_if_attribute), 0) << c.attribute;
            }
        }
        if (T().List_Count() > 1) {
            EXPECT_STRNE(l.section, "") << "lists of one file need sections";
        }
    }
}

// The rules run on enabled rows only: with every row enabled and filled with
// values that break them, each fault starts as the list's messages do, so a
// list that forgot its fault text cannot put an unset or foreign text first.
TEST_P(DeclaredTable, FaultsOfEnabledRowsStartWithTheirListsText) {
    const Text_List& texts = test::English_Texts();
    for (const Problem& p : T().Validate_Grids(Filled_Grids("Y"), ',', Fault_Mode::All)) {
        const Grid_Spot f = Grid_Spot_Of(T(), p.place);
        if (f.row == 0) continue;  // a fault of the table as a whole
        const List_Info& l = T().List(f.list);
        const std::string message = Problem_Text(p, texts);
        SCOPED_TRACE(std::string(List_Name(l, T().Root())) + ": " + message);
        ASSERT_NE(l.error_row_text, Text_Not_Set) << "a rule fails but the list has no fault text";
        const std::string lead = l.fault_form == Question_Form::Percent_D
                                     ? texts[l.error_row_text].substr(0, texts[l.error_row_text].find("%d"))
                                     : texts[l.error_row_text] + std::to_string(f.row);
        // Every list's fault text says "Error row": a text of another kind
        // (entry 0, "Begin") there would start each message with it.
        EXPECT_EQ(lead.rfind("Error row ", 0), 0u);
        EXPECT_EQ(message.rfind(lead, 0), 0u);
    }
}

TEST_P(DeclaredTable, FullTableSurvivesSaveAndLoad) {
    std::vector<Table_Model> saved = Filled_Grids();
    // A column kept beside the file keeps only what it can hold: one of its items.
    for (size_t i = 0; i < saved.size(); ++i) {
        const List_Info& l = T().List(static_cast<int>(i));
        for (size_t k = 0; k < l.columns.size(); ++k) {
            const Column_Info& c = l.columns[k];
            if (!c.beside || !c.impossible) continue;
            const std::string item = c.items ? c.items().front() : c.spec.choices.front();
            for (int r = 1; r <= saved[i].Data_Rows(); ++r)
                if (c.impossible(saved[i].Cell(static_cast<int>(k) + 1, r)) != 0)
                    saved[i].Set_Cell(static_cast<int>(k) + 1, r, c.spec.stored ? c.spec.stored(item) : item);
        }
    }
    ASSERT_EQ(test::English(T().Save_Grids(Path(), saved)), "");
    // What only the grid holds reads back as its fallback.
    for (size_t i = 0; i < saved.size(); ++i) {
        const List_Info& l = T().List(static_cast<int>(i));
        for (size_t k = 0; k < l.columns.size(); ++k)
            if (!l.columns[k].Kept())
                for (int r = 1; r <= saved[i].Data_Rows(); ++r)
                    saved[i].Set_Cell(static_cast<int>(k) + 1, r, l.columns[k].fallback);
    }
    std::vector<Table_Model> back = Make_Grids(T(), dir.Path());
    ASSERT_EQ(English_Damage_Text(T().Load_Grids(Path(), back)), "");
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_TRUE(Same_Data(saved[i], back[i])) << "list " << i;
}

TEST_P(DeclaredTable, MissingFileGivesResetRowsWithoutError) {
    std::vector<Table_Model> grids = Filled_Grids();
    ASSERT_EQ(English_Damage_Text(T().Load_Grids(Path(), grids)), "");
    for (size_t i = 0; i < grids.size(); ++i)
        EXPECT_TRUE(Same_Data(grids[i], Make_Grid(T().List(static_cast<int>(i)), grids[i].Data_Rows())));
}

TEST_P(DeclaredTable, RowsAfterAnEmptyKeyAreNotSaved) {
    std::vector<Table_Model> grids = Filled_Grids();
    const int key = T().List(0).key_col;
    grids[0].Set_Cell(key, 3, " ");
    ASSERT_EQ(test::English(T().Save_Grids(Path(), grids)), "");
    std::vector<Table_Model> back = Make_Grids(T(), dir.Path());
    ASSERT_EQ(English_Damage_Text(T().Load_Grids(Path(), back)), "");
    EXPECT_EQ(back[0].Cell(key, 2), grids[0].Cell(key, 2));
    EXPECT_EQ(back[0].Cell(key, 3), T().List(0).reset_row[static_cast<size_t>(key - 1)]);
    EXPECT_EQ(back[0].Cell(key, 4), T().List(0).reset_row[static_cast<size_t>(key - 1)]);
}

TEST_P(DeclaredTable, ReaderTakesAttributesInAnyOrderAndReportsDamage) {
    const List_Info& l = T().List(0);
    // One row of the first list written by hand, attributes reversed, an
    // unknown one among them.
    std::string row = "<row Unknown=\"x\"";
    for (size_t k = l.columns.size(); k-- > 0;)
        row += std::string(" ") + l.columns[k].attribute + "=\"" +
               (k + 1 == static_cast<size_t>(l.key_col) ? "key" : "") + "\"";
    row += "/>";
    auto file = [&](const std::string& first_list_rows) {
        std::string x = std::string("<") + T().Root() + ">";
        for (int i = 0; i < T().List_Count(); ++i) {
            const char* s = T().List(i).section;
            const std::string rows = i == 0 ? first_list_rows : "";
            x += s[0] ? std::string("<") + s + ">" + rows + "</" + s + ">" : rows;
        }
        return x + "</" + T().Root() + ">";
    };
    dir.Write(T().File_Name(), file(row));
    std::vector<Table_Model> grids = Make_Grids(T(), dir.Path());
    ASSERT_EQ(English_Damage_Text(T().Load_Grids(Path(), grids)), "");
    EXPECT_EQ(grids[0].Cell(l.key_col, 1), "key");

    // More rows than the list holds: the first ones are kept, the rest reported.
    std::string many;
    for (int r = 0; r <= l.Capacity(dir.Path()); ++r) many += row;
    dir.Write(T().File_Name(), file(many));
    EXPECT_NE(English_Damage_Text(T().Load_Grids(Path(), grids)).find("holds more than"), std::string::npos);
    EXPECT_EQ(grids[0].Cell(l.key_col, grids[0].Data_Rows()), "key");

    // A required attribute missing stops the load there.
    for (const Column_Info& c : l.columns) {
        if (c.fallback) continue;
        const std::string attr = std::string(" ") + c.attribute + "=\"";
        std::string broken = row;
        const size_t at = broken.find(attr);
        broken.erase(at, broken.find('"', at + attr.size()) + 1 - at);
        dir.Write(T().File_Name(), file(row + broken));
        grids = Make_Grids(T(), dir.Path());
        EXPECT_NE(English_Damage_Text(T().Load_Grids(Path(), grids))
                      .find(std::string("has no attribute ") + c.attribute),
                  std::string::npos);
        EXPECT_EQ(grids[0].Cell(l.key_col, 1), "key");
        EXPECT_EQ(grids[0].Cell(l.key_col, 2), l.reset_row[static_cast<size_t>(l.key_col - 1)]);
        break;
    }
}

// Checking a file (as the command line does, row by row where it can) tells
// exactly what loading it whole and validating the table tells: the same
// damage, or the same faults in the same order, first or all.
TEST_P(DeclaredTable, CheckingAFileIsLoadingAndValidatingIt) {
    const auto same_as_loading = [&](const std::string& what) {
        SCOPED_TRACE(what);
        std::vector<Table_Model> grids = Make_Grids(T(), dir.Path());
        const std::vector<Problem> damage = T().Load_Grids(Path(), grids);
        for (const Fault_Mode mode : {Fault_Mode::First, Fault_Mode::All}) {
            const File_Check c = T().Check_File(Path(), ',', mode);
            EXPECT_EQ(c.missing, !Is_File(Path()));
            EXPECT_EQ(c.Damaged(), !damage.empty());
            const std::vector<Problem> want = damage.empty() ? T().Validate_Grids(grids, ',', mode) : damage;
            EXPECT_EQ(c.problems, want) << test::English(c.problems) << "\n" << test::English(want);
        }
    };
    same_as_loading("missing file");
    std::vector<Table_Model> grids = Filled_Grids();
    ASSERT_EQ(test::English(T().Save_Grids(Path(), grids)), "");
    same_as_loading("every row filled");
    grids[0].Set_Cell(T().List(0).key_col, 2, "");
    ASSERT_EQ(test::English(T().Save_Grids(Path(), grids)), "");
    std::string text = *Read_File(Path());
    same_as_loading("one row, then an empty key");
    // Damage after the rows: a row element of the last list that lacks
    // every attribute, and a first list with one row more than it holds.
    const List_Info& last = T().List(T().List_Count() - 1);
    const std::string close =
        last.section[0] ? std::string("</") + last.section + ">" : "</" + std::string(T().Root()) + ">";
    std::string bare_row = text;
    if (bare_row.find(close) != std::string::npos) {
        bare_row.insert(bare_row.find(close), "<row/>");
        dir.Write(T().File_Name(), bare_row);
        same_as_loading("a row without attributes at the end");
    }
    ASSERT_EQ(test::English(T().Save_Grids(Path(), Filled_Grids())), "");
    text = *Read_File(Path());
    const size_t first = text.find("<row ");
    text.insert(first, text.substr(first, text.find("/>", first) + 2 - first));
    dir.Write(T().File_Name(), text);
    same_as_loading("one row too many");
    dir.Write(T().File_Name(), "<not xml");
    same_as_loading("not XML");
}

// The file text is written directly; it must be what the XML writer makes of
// the same document, for any cell text: every ASCII character, bytes above
// 127, quotes and markup.
TEST_P(DeclaredTable, WrittenTextIsWhatTheXmlWriterWrites) {
    std::vector<Table_Model> grids = Filled_Grids();
    std::string odd;
    for (int c = 1; c < 256; ++c) odd += static_cast<char>(c);
    for (Table_Model& g : grids)
        for (int c = 1; c < g.Col_Count(); ++c) {
            g.Set_Cell(c, 2, odd);
            g.Set_Cell(c, 3, "a\"b&c<d>e'f \t\r\n g\xc3\xa9");
        }
    ASSERT_EQ(test::English(T().Save_Grids(Path(), grids)), "");
    const std::string written = *Read_File(Path());

    // The same document built and written by pugixml.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(written.c_str(), pugi::parse_default | pugi::parse_comments));
    std::ostringstream again;
    doc.save(again, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    EXPECT_EQ(written, again.str());
    // No load takes a control character back: the file names the first,
    // which XML does not allow, by its place.
    std::vector<Table_Model> back = Make_Grids(T(), dir.Path());
    const std::string refused = English_Damage_Text(T().Load_Grids(Path(), back));
    EXPECT_TRUE(refused.find(": line 1, column ") != std::string::npos &&
                refused.find(": &#01; stands for a character that XML does not allow") != std::string::npos)
        << refused;
    for (Table_Model& g : grids)
        for (int c = 1; c < g.Col_Count(); ++c) {
            g.Set_Cell(c, 2, odd.substr(31));
            g.Set_Cell(c, 3, "a\"b&c<d>e'f   g\xc3\xa9");
        }
    ASSERT_EQ(test::English(T().Save_Grids(Path(), grids)), "");
    std::vector<Problem> loaded = T().Load_Grids(Path(), back);
    // What a column kept beside the file cannot hold is set aside, not damage.
    std::erase_if(loaded, [](const Problem& p) { return p.kind == Problem_Kind::Warning; });
    ASSERT_EQ(English_Damage_Text(loaded), "");
    EXPECT_EQ(back[0].Cell(T().List(0).key_col, 3), grids[0].Cell(T().List(0).key_col, 3));
    EXPECT_EQ(back[0].Cell(T().List(0).key_col, 2), odd.substr(31));
}

INSTANTIATE_TEST_SUITE_P(Registry, DeclaredTable, ::testing::ValuesIn(Declared()),
                         [](const ::testing::TestParamInfo<const Project_File_Entry*>& i) {
                             std::string n = i.param->File_Name();
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace ks
