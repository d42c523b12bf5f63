#include "texts/problem_text.h"
#include "support/english_texts.h"

#include <gtest/gtest.h>

#include "core/problem.h"
#include "texts/added_texts.h"

namespace ks {
namespace {

const Text_List& English() { return test::English_Texts(); }

TEST(ProblemText, FillsTheEntryAndNamesThePlace) {
    Text_List texts = English();
    texts.Set(2000, "File %d, row %d:");
    struct Case {
        Problem p;
        std::string text, place;
    };
    const Case cases[] = {
        // Arguments fill the "%d"s in turn; any left over are appended.
        {{Problem_Kind::Error, 2000, {"A.xml", "3", " late"}, {}}, "File A.xml, row 3: late", ""},
        // Without an entry the arguments alone say it.
        {{Problem_Kind::Damage, Problem::No_Text, {"not XML"}, {"A.xml", "", 0, ""}}, "not XML", ""},
        {{Problem_Kind::Error, Problem::No_Text, {"bad"}, {"S7.xml", "S7_Read", 3, "PLC_Port"}},
         "bad",
         "S7_Read row 3 column PLC_Port: "},
        {{Problem_Kind::Error, Problem::No_Text, {"bad"}, {"S7.xml", "S7_Read", 12, ""}},
         "bad",
         "S7_Read row 12: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Problem_Text(c.p, texts), c.text);
        EXPECT_EQ(Place_Text(c.p.place, texts), c.place);
    }
    // A language file translates the place's words too.
    texts.Set(added_text::Place_Row, " Zeile ");
    EXPECT_EQ(Place_Text({"S7.xml", "S7_Read", 2, ""}, texts), "S7_Read Zeile 2: ");
}

TEST(ProblemResult, WarningsDoNotStopTheWork) {
    Result<int> r{7, {{Problem_Kind::Warning, Problem::No_Text, {"late"}, {}}}};
    EXPECT_TRUE(r.Ok());
    r.problems.push_back({Problem_Kind::Damage, Problem::No_Text, {"cut"}, {}});
    EXPECT_FALSE(r.Ok());
}

}  // namespace
}  // namespace ks
