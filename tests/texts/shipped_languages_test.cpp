// The language files that ship with the program: every text translated, no
// stray index, and every piece of a composed message still able to join its
// number or its neighbour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "texts/language_files.h"
#include "texts/text_table.h"

namespace ks {
namespace {

const std::string kDir = KEYSTREL_LANGUAGE_DIR;
const std::string kUnnamed = "\x01unnamed";  // no file line can produce it

size_t Leading_Blanks(const std::string& s) {
    size_t n = 0;
    while (n < s.size() && s[n] == ' ') ++n;
    return n;
}

size_t Trailing_Blanks(const std::string& s) {
    size_t n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == ' ') ++n;
    return n;
}

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
    return n;
}

// The file applied over a table whose every entry is a marker, so an entry
// still holding the marker is one the file does not name.
Text_List Named_By(const std::string& file) {
    Text_List t;
    t.Load_Default_Texts();
    for (int i = 0; i < t.Size(); ++i) t.Set(i, kUnnamed);
    EXPECT_TRUE(t.Apply_Language_File(file)) << file;
    return t;
}

// "12 \"text\"", or "12: what of \"text\" differ from \"English\"".
std::string Entry(int i, const std::string& text) {
    std::string s = std::to_string(i);
    s += " \"";
    s += text;
    s += '"';
    return s;
}

std::string Differs(int i, const char* what, const std::string& text, const std::string& en) {
    std::string s = std::to_string(i);
    s += ": ";
    s += what;
    s += " of \"";
    s += text;
    s += "\" differ from \"";
    s += en;
    s += '"';
    return s;
}

std::string Show(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += "\n  " + f;
    return s;
}

class ShippedLanguage : public ::testing::TestWithParam<const char*> {
protected:
    std::string File() const { return Join_Path(kDir, std::string(GetParam()) + ".lng"); }
};

TEST_P(ShippedLanguage, IsUtf8WithAMarkSoEverySystemReadsItAlike) {
    const auto bytes = Read_File(File());
    ASSERT_TRUE(bytes) << File();
    EXPECT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF");
}

TEST_P(ShippedLanguage, TranslatesEveryTextAndNamesNoBlankIndex) {
    const Text_List t = Named_By(File());
    std::vector<std::string> missing, stray;
    for (int i = 0; i < t.Size(); ++i) {
        const std::string en = Default_Text(i);
        const bool blank = en == " ";
        if (!blank && (t[i] == kUnnamed || Trim(t[i]).empty())) missing.push_back(Entry(i, en));
        if (blank && t[i] != kUnnamed) stray.push_back(Entry(i, t[i]));
    }
    EXPECT_TRUE(missing.empty()) << "indices with an English text but none in " << File() << Show(missing);
    EXPECT_TRUE(stray.empty()) << "indices the table leaves blank but " << File() << " names" << Show(stray);
}

// Each line names, after its comment mark, the English it was translated
// from; a line whose English is no longer the program's holds the
// translation of a text that has since changed (the file was not written
// anew from the translation table, or the table's row is out of date).
TEST_P(ShippedLanguage, TranslatesTheProgramsCurrentEnglish) {
    const auto bytes = Read_File(File());
    ASSERT_TRUE(bytes) << File();
    std::vector<std::string> stale;
    size_t lines = 0;
    for (size_t at = 0; at < bytes->size();) {
        size_t end = bytes->find('\n', at);
        if (end == std::string::npos) end = bytes->size();
        const std::string line = Trim(std::string_view(*bytes).substr(at, end - at));
        at = end + 1;
        if (line.rfind("STR", 0) != 0) continue;
        const size_t eq = line.find(" = ");
        const size_t note = line.find(" /#/ ");
        ASSERT_TRUE(eq != std::string::npos && note != std::string::npos) << line;
        const int i = std::stoi(line.substr(3, eq - 3));
        ASSERT_TRUE(i >= 0 && i < Text_List::Default_Size) << line;
        ++lines;
        std::string en = Default_Text(i);
        std::replace(en.begin(), en.end(), '\n', ' ');
        std::replace(en.begin(), en.end(), '\r', ' ');
        if (Trim(line.substr(note + 5)) != Trim(en))
            stale.push_back(Differs(i, "the English", line.substr(note + 5), en));
    }
    EXPECT_GT(lines, 0u) << File();
    EXPECT_TRUE(stale.empty()) << File() << " holds translations of older English texts" << Show(stale);
}

// "Error row " + 12 + "!! ...": a piece that loses its outer blank glues the
// number to a word; one that gains or loses a %d prints the wrong number.
TEST_P(ShippedLanguage, KeepsTheJoinsOfComposedMessages) {
    Text_List t;
    t.Load_Default_Texts();
    ASSERT_TRUE(t.Apply_Language_File(File()));
    std::vector<std::string> faults;
    for (int i = 0; i < t.Size(); ++i) {
        const std::string en = Default_Text(i);
        if (en == " ") continue;
        const std::string& tr = t[i];
        if (Leading_Blanks(tr) != Leading_Blanks(en) || Trailing_Blanks(tr) != Trailing_Blanks(en))
            faults.push_back(Differs(i, "outer blanks", tr, en));
        if (Count(tr, "%d") != Count(en, "%d") || Count(tr, "%") != Count(en, "%"))
            faults.push_back(Differs(i, "placeholders", tr, en));
        if (tr.find('\t') != std::string::npos || tr.find('\n') != std::string::npos)
            faults.push_back(std::to_string(i) + ": holds a control character");
    }
    EXPECT_TRUE(faults.empty()) << File() << Show(faults);
}

// The placeholders keep their order: the row comes before the limit.
TEST_P(ShippedLanguage, PercentMessagesStillComposeWithTheirNumbers) {
    Text_List t;
    t.Load_Default_Texts();
    ASSERT_TRUE(t.Apply_Language_File(File()));
    std::string s = t[2727];
    for (const char* number : {"12", "1499"}) {
        const size_t at = s.find("%d");
        ASSERT_NE(at, std::string::npos) << s;
        s.replace(at, 2, number);
    }
    EXPECT_LT(s.find("12"), s.find("1499")) << s;
}

TEST_P(ShippedLanguage, IsListedWithAFlagOfTheSlotsSize) {
    const std::vector<std::string> listed = Language_Files(kDir);
    EXPECT_NE(std::find(listed.begin(), listed.end(), std::string(GetParam()) + ".lng"), listed.end());
    for (const std::string& name : {std::string(GetParam()), std::string("DefaultFlag")}) {
        const auto bmp = Read_File(Join_Path(kDir, name + ".bmp"));
        ASSERT_TRUE(bmp && bmp->size() > 26) << name;
        auto le32 = [&](size_t at) {
            return static_cast<uint32_t>(static_cast<unsigned char>((*bmp)[at])) |
                   static_cast<uint32_t>(static_cast<unsigned char>((*bmp)[at + 1])) << 8 |
                   static_cast<uint32_t>(static_cast<unsigned char>((*bmp)[at + 2])) << 16 |
                   static_cast<uint32_t>(static_cast<unsigned char>((*bmp)[at + 3])) << 24;
        };
        EXPECT_EQ(bmp->substr(0, 2), "BM") << name;
        EXPECT_EQ(le32(18), 48u) << name << " width";
        EXPECT_EQ(le32(22), 48u) << name << " height";
    }
}

// English is built in; its file only lets the options offer it again after
// another language was picked, and never hides a built-in text.
TEST(ShippedEnglish, IsListedAndNamesNoText) {
    const std::vector<std::string> listed = Language_Files(kDir);
    EXPECT_EQ(listed, (std::vector<std::string>{"English.lng", "German.lng", "Italian.lng"}));
    const Text_List t = Named_By(Join_Path(kDir, "English.lng"));
    std::vector<std::string> named;
    for (int i = 0; i < t.Size(); ++i)
        if (t[i] != kUnnamed) named.push_back(std::to_string(i));
    EXPECT_TRUE(named.empty()) << Show(named);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguage, ::testing::Values("German", "Italian"));

}  // namespace
}  // namespace ks
