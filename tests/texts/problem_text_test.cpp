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
    texts.Set(2001, "Row ");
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
        // An argument may be an entry, said in the texts' language, and the
        // lead comes before the message, its arguments joined.
        {{Problem_Kind::Error, Problem::No_Text, {Problem_Arg::Text(2001), "7", " late"}, {}},
         "Row 7 late",
         ""},
        {{Problem_Kind::Error, 2000, {"A.xml", "3"}, {}, {Problem_Arg::Text(2001), "2", ": "}},
         "Row 2: File A.xml, row 3:",
         ""},
        // An argument made of parts: an entry filled with its own values, or
        // parts joined, entries among them.
        {{Problem_Kind::Error,
          2000,
          {Problem_Arg::Filled(2000, {"B.xml", Problem_Arg::Joined({Problem_Arg::Text(2001), "4"})}), "5"},
          {}},
         "File File B.xml, row Row 4:, row 5:",
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Problem_Text(c.p, texts), c.text);
        EXPECT_EQ(Place_Text(c.p.place, texts), c.place);
    }
    // A language file translates the place's words too, and the entries
    // among the arguments.
    texts.Set(2001, "Zeile ");
    EXPECT_EQ(Problem_Text(cases[4].p, texts), "Zeile 7 late");
    EXPECT_EQ(Problem_Text(cases[6].p, texts), "File File B.xml, row Zeile 4:, row 5:");
    texts.Set(added_text::Place_Row, " Zeile ");
    EXPECT_EQ(Place_Text({"S7.xml", "S7_Read", 2, ""}, texts), "S7_Read Zeile 2: ");
}

}  // namespace
}  // namespace ks
