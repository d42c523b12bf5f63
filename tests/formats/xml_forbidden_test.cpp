// The one check every project file's reader makes before parsing: the first
// character XML 1.0 forbids, raw or as a reference where a reference counts,
// with its line and column in characters.
#include <gtest/gtest.h>

#include <string>

#include "formats/xml_util.h"
#include "support/english_texts.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

TEST(XmlForbidden, FindsTheFirstByItsPlace) {
    struct Case {
        const char* what;
        std::string text;
        size_t line, column;  // 0: none
        unsigned long code;
        const char* reference;
    };
    const Case cases[] = {
        {"clean", "<a b=\"x&#9;&#10;&#13;&#x20;&#1114111;\">\t\r\n</a>", 0, 0, 0, ""},
        {"a NUL reference", "<a b=\"1.1.2&#0;junk\"/>", 1, 12, 0, "&#0;"},
        {"a hex reference", "<a>&#X41;&#x1;</a>", 1, 10, 1, "&#x1;"},
        {"a surrogate", "<a>&#xD800;</a>", 1, 4, 0xD800, "&#xD800;"},
        {"beyond Unicode, however long", "<a>&#99999999999999999999;</a>", 1, 4, 0x110000,
         "&#99999999999999999999;"},
        {"a NUL of many digits", "<a>&#x0000000000000000000;</a>", 1, 4, 0, "&#x0000000000000000000;"},
        {"a raw NUL", std::string("<a>\n<b c=\"\xC3\xA4") + '\0' + "\"/></a>", 2, 8, 0, ""},
        {"a raw control character in a comment", "<a><!-- \x01 --></a>", 1, 9, 1, ""},
        {"no reference in a comment, CDATA or instruction",
         "<a><!-- &#0; --><![CDATA[&#1;]]><?p &#2;?>&amp;#0;&#;&#x;&#12</a>", 0, 0, 0, ""},
        {"after a comment, again", "<a><!-- &#0; -->&#0;</a>", 1, 17, 0, "&#0;"},
    };
    for (const Case& c : cases) {
        const Xml_Forbidden f = Find_Xml_Forbidden(c.text);
        EXPECT_EQ(f.line, c.line) << c.what;
        EXPECT_EQ(f.column, c.column) << c.what;
        if (!f) continue;
        EXPECT_EQ(f.code, c.code) << c.what;
        EXPECT_EQ(f.reference, c.reference) << c.what;
    }
}

// A file in UTF-16 (a hand edit saved so) is checked by its characters: its
// zero bytes are no NULs, a reference in it still counts.
TEST(XmlForbidden, Utf16FilesAreCheckedAsCharacters) {
    const auto utf16le = [](const std::string& ascii, bool mark) {
        std::string out = mark ? "\xFF\xFE" : "";
        for (const char c : ascii) {
            out += c;
            out += '\0';
        }
        return out;
    };
    for (const bool mark : {true, false}) {
        std::string clean = utf16le("<a b=\"x\"/>", mark);
        EXPECT_FALSE(Prepare_Project_Xml(clean)) << mark;
        EXPECT_EQ(clean, "<a b=\"x\"/>");
        std::string bad = utf16le("<a b=\"x&#0;\"/>", mark);
        const std::optional<Problem> p = Prepare_Project_Xml(bad);
        ASSERT_TRUE(p) << mark;
        EXPECT_EQ(test::English({*p}),
                  "line 1, column 8: &#0; stands for a character that XML does not allow\n");
    }
}

}  // namespace
}  // namespace ks
