/*
 * Exercises the reader that overlays translated texts onto the default table. Tests start from
 * Defaults() and use Changes() to list only entries that differ from Default_Text, so each
 * expectation states exactly what an input altered. Apply_Language_Text takes raw bytes, decodes
 * them by byte order mark (UTF-8, UTF-16 LE or BE, otherwise Windows-1252) and then parses
 * STR<index> = text lines. Load_Language_File and Apply_Language_File read from disk. Load_Texts
 * picks a file by language name and falls back to English.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "support/test_support.h"
#include "texts/language_files.h"
#include "texts/text_table.h"

namespace ks {
namespace {

// The UTF-8 byte order mark; prefixing it makes the reader decode the rest as UTF-8.
const std::string kBomUtf8 = "\xEF\xBB\xBF";
const std::string kPilcrow = "\xC2\xB6";  // as UTF-8

Text_List Defaults() {
    Text_List t;
    t.Load_Default_Texts();
    return t;
}

// Every entry that differs from the English default, as index -> text.
std::vector<std::pair<int, std::string>> Changes(const Text_List& t) {
    // Compares against Default_Text rather than a second table, so a table that was never loaded
    // yields no changes.
    std::vector<std::pair<int, std::string>> r;
    for (int i = 0; i < t.Size(); ++i)
        if (t[i] != Default_Text(i)) r.emplace_back(i, t[i]);
    return r;
}

// A strict UTF-8 check written apart from the code under test. It rejects bad lead bytes,
// truncated sequences, bad continuation bytes, overlong forms, surrogates and values above
// 0x10FFFF.
bool Is_Valid_Utf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Sequence length from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3
        // and 11110xxx gives 4. Continuation bytes and 0xF8..0xFF give 0; for example, 0xE2 >> 4
        // is 14, so 3.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        // Keeps only the payload bits of the lead byte: 5 bits for two bytes, 4 for three and 3
        // for four.
        uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < len; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits; for example, C3 A9 gives (0x03 << 6) | 0x29 =
            // 0xE9.
            c = (c << 6) | (n & 0x3F);
        }
        // The smallest code point each length may encode; anything below is overlong. For example,
        // C0 BD decodes to 0x3D, which is under 0x80, and fails.
        const uint32_t min[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < min[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Writes each code unit as two bytes in the chosen order, led by U+FEFF unless bom is false. Units
// are copied unchecked, so lone surrogates in s reach the output, as the malformed-input test
// needs.
std::string Utf16(const std::u16string& s, bool big_endian, bool bom = true) {
    std::string out;
    auto put = [&](char16_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        if (big_endian) {
            out += hi;
            out += lo;
        } else {
            out += lo;
            out += hi;
        }
    };
    // U+FEFF becomes FE FF in big endian and FF FE in little endian.
    if (bom) put(0xFEFF);
    for (const char16_t u : s) put(u);
    return out;
}

// One line (UTF-8 with BOM) and what it does to the table: the expected
// changes, or none at all.
struct GrammarCase {
    // Test-name suffix, printed by PrintTo and used by the instantiation's name lambda.
    const char* name;
    // Holds no mark and no line end; the test adds both.
    std::string line;
    // Empty means the line must leave every entry at its default.
    std::vector<std::pair<int, std::string>> changes;
};

// Keeps the test names short and stable.
void PrintTo(const GrammarCase& c, std::ostream* os) { *os << c.name; }

class LanguageGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(LanguageGrammar, AppliesExactlyTheExpectedEntries) {
    const GrammarCase& c = GetParam();
    Text_List t = Defaults();
    // The mark forces UTF-8 so that kPilcrow is read as one character, and CRLF ends the line.
    t.Apply_Language_Text(kBomUtf8 + c.line + "\r\n");
    // Comparing the whole list catches both missing and stray entries.
    EXPECT_EQ(Changes(t), c.changes) << "line: " << c.line;
}

// As these cases state: the index is decimal, 0..2799, with an optional sign and leading zeros. A
// pilcrow opens a quote that the next pilcrow closes. /#/ starts a comment, and blanks and control
// characters around the text are trimmed. An unquoted empty text changes nothing, while empty
// quotes set "". The character just before '=' is taken as the separator, so STR12=text sets entry
// 1.
const GrammarCase kGrammarCases[] = {
    {"Typical",
     "STR9 = " + kPilcrow + "Keine Konfiguration " + kPilcrow + " /#/ main window, no project",
     {{9, "Keine Konfiguration "}}},
    {"IndexPastTheEnd", "STR2800 = x", {}},
    {"NegativeIndex", "STR-1 = x", {}},
    {"LastIndex", "STR2799 = x", {{2799, "x"}}},
    {"FirstIndex", "STR0 = Anfang", {{0, "Anfang"}}},
    {"OnlyComment", "STR5 = /#/ note", {}},
    {"QuotedBlank", "STR5 = " + kPilcrow + " " + kPilcrow, {{5, " "}}},
    {"TextCutAtPilcrow", "STR5 = abc" + kPilcrow + "def", {{5, "abc"}}},
    {"EmptyQuotesEmptyText", "STR5 = " + kPilcrow + kPilcrow + "abc", {{5, ""}}},
    {"EmptyQuotesWholeText", "STR61 = " + kPilcrow + kPilcrow, {{61, ""}}},
    {"OpenQuoteKeepsBlanksInside", "STR5 = " + kPilcrow + "  abc", {{5, "  abc"}}},
    {"LowerCaseMarker", "str5 = abc", {}},
    {"LeadingBlanksTrimmed", "  STR5 = abc", {{5, "abc"}}},
    {"LeadingControlCharsTrimmed", "\t\x01 STR5 = abc \t", {{5, "abc"}}},
    {"NoSeparatorTakesLastDigitAsSeparator", "STR12=text", {{1, "text"}}},
    {"NoSeparatorSingleDigit", "STR1=text", {}},
    {"BlankBeforeIndex", "STR 12 = text", {{12, "text"}}},
    {"TabSeparator", "STR12\t= text", {{12, "text"}}},
    {"AnySeparatorCharacter", "STR12x= text", {{12, "text"}}},
    {"NonAsciiSeparatorIsOneCharacter", "STR12\xC3\xA9= text", {{12, "text"}}},
    {"SeparatorOutside16Bits", "STR12\xF0\x9F\x98\x80= text", {}},
    {"NoEquals", "STR12 text", {}},
    {"EmptyText", "STR12 = ", {}},
    {"OnlyBlanksAfterEquals", "STR12 =  \t ", {}},
    {"IndexWithInnerBlank", "STR1 2 = x", {}},
    {"IndexNotANumber", "STRx = y", {}},
    {"HexIndexRejected", "STR$1F = y", {}},
    {"HexIndexRejected0x", "STR0x1F = y", {}},
    {"PlusSign", "STR+5 = x", {{5, "x"}}},
    {"MinusZero", "STR-0 = x", {{0, "x"}}},
    {"SignOnly", "STR- = x", {}},
    {"HugeIndex", "STR99999999999999999999999 = x", {}},
    {"LeadingZeros", "STR007 = x", {{7, "x"}}},
    {"LaterEqualsBelongToText", "STR5 = a=b", {{5, "a=b"}}},
    {"FirstCommentWins", "STR5 = x /#/ c1 /#/ c2", {{5, "x"}}},
    {"CommentCutBeforeQuotes", "STR5 = " + kPilcrow + "a /#/ b" + kPilcrow, {{5, "a"}}},
    {"CommentLeavesOpenQuote", "STR5 = " + kPilcrow + " /#/", {{5, ""}}},
    {"InnerBlanksKept", "STR5 =  two  words  ", {{5, "two  words"}}},
    {"FreeComment", "# STR5 = x", {}},
    {"EmptyLine", "", {}},
    {"MarkerOnly", "STR", {}},
    {"EqualsRightAfterMarker", "STR= x", {}},
    {"EmbeddedNulKept", std::string("STR5 = a\0b", 10), {{5, std::string("a\0b", 3)}}},
};

// Names each case, for example Lines/LanguageGrammar.AppliesExactlyTheExpectedEntries/Typical.
INSTANTIATE_TEST_SUITE_P(Lines, LanguageGrammar, ::testing::ValuesIn(kGrammarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFile, LaterLinesOverwriteAndOthersKeepDefaults) {
    Text_List t = Defaults();
    // Without a mark the bytes are read as Windows-1252, which leaves ASCII unchanged. For index
    // 7, the later line wins.
    t.Apply_Language_Text("STR7 = first\nSTR8 = eight\nSTR7 = second\n");
    EXPECT_EQ(Changes(t), (std::vector<std::pair<int, std::string>>{{7, "second"}, {8, "eight"}}));
}

TEST(LanguageFile, AllLineEnds) {
    Text_List t = Defaults();
    // Covers CRLF, LF, lone CR, LF CR, CR CR LF and a last line without an end; no empty line in
    // between may cause a change.
    t.Apply_Language_Text("STR1 = a\r\nSTR2 = b\nSTR3 = c\rSTR4 = d\n\rSTR5 = e\r\r\nSTR6 = f");
    EXPECT_EQ(Changes(t), (std::vector<std::pair<int, std::string>>{
                              {1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}}));
}

// UTF-8 with a mark and UTF-16 in both byte orders must give the same UTF-8 entries, including a
// character beyond 16 bits that UTF-16 carries as a surrogate pair.
TEST(LanguageFile, EncodingsAreChosenByByteOrderMark) {
    // "¶Größe x¶" in every supported form, on the second line.
    const std::u16string text16 = u"; comment\r\nSTR5 = \u00B6Gr\u00F6\u00DFe x\u00B6\r\nSTR6 = \U0001F600";
    const std::string expect5 =
        "Gr\xC3\xB6\xC3\x9F"
        "e x";
    // The UTF-8 form of the same code point written in text16.
    const std::string expect6 = "\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf8", kBomUtf8 +
                     "; comment\r\nSTR5 = \xC2\xB6Gr\xC3\xB6\xC3\x9F"
                     "e x\xC2\xB6\r\nSTR6 = " +
                     expect6},
        {"utf16le", Utf16(text16, false)},
        {"utf16be", Utf16(text16, true)},
    };
    // Each case gets a fresh table, so one encoding's result cannot carry into the next.
    for (const auto& c : cases) {
        Text_List t = Defaults();
        t.Apply_Language_Text(c.bytes);
        EXPECT_EQ(t[5], expect5) << c.name;
        EXPECT_EQ(t[6], expect6) << c.name;
    }
}

// Each byte is one Windows-1252 character: 0x80..0x9F map through that code page, and the bytes it
// leaves undefined become U+FFFD.
TEST(LanguageFile, WithoutMarkBytesAreWindows1252) {
    Text_List t = Defaults();
    t.Apply_Language_Text(
        "STR5 = \xB6Gr\xF6\xDF"
        "e x \xB6\nSTR6 = \x80 \x93q\x94 \x9F\nSTR7 = a\x81"
        "b\x8D\x8F\x90\x9D");
    EXPECT_EQ(t[5],
              "Gr\xC3\xB6\xC3\x9F"
              "e x ");                                                   // 0xB6 is the pilcrow
    EXPECT_EQ(t[6], "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\xB8");  // euro, quotes, Y diaeresis
    EXPECT_EQ(t[7],
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // undefined bytes
    // UTF-8 without a mark is not recognised: its bytes are read as 8-bit characters.
    Text_List u = Defaults();
    // Each of the two bytes becomes its own two-byte UTF-8 sequence, so the entry grows to four
    // bytes.
    u.Apply_Language_Text("STR5 = \xC3\xA9");
    EXPECT_EQ(u[5], "\xC3\x83\xC2\xA9");
}

// Each malformed unit becomes U+FFFD and decoding goes on. In the first case: 0xFF gives one, a
// lead byte before '(' gives one and keeps the '(', a cut three-byte sequence gives one, and ED A0
// 80 gives three.
TEST(LanguageFile, MalformedUnicodeBecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string bytes;
        std::string expect5;
    } cases[] = {
        {"utf8 invalid bytes",
         kBomUtf8 + "STR5 = a\xFF"
                    "b\xC3(\xE2\x82 \xED\xA0\x80!",
         "a" + fffd + "b" + fffd + "(" + fffd + " " + fffd + fffd + fffd + "!"},
        {"utf8 truncated at end", kBomUtf8 + "STR5 = ab\xE2\x82", "ab" + fffd},
        {"utf8 overlong", kBomUtf8 + "STR5 = \xC0\xBD", fffd + fffd},
        {"utf16le odd byte count", Utf16(u"STR5 = ab", false) + "x", "ab" + fffd},
        {"utf16le lone high surrogate",
         Utf16(u"STR5 = a\xD800"
               u"b",
               false),
         "a" + fffd + "b"},
        {"utf16be lone low surrogate",
         Utf16(u"STR5 = a\xDC00"
               u"b",
               true),
         "a" + fffd + "b"},
        {"utf16le high surrogate at end", Utf16(u"STR5 = ab\xD83D", false), "ab" + fffd},
    };
    for (const auto& c : cases) {
        Text_List t = Defaults();
        t.Apply_Language_Text(c.bytes);
        EXPECT_EQ(t[5], c.expect5) << c.name;
        // Checks well-formedness independently of the exact expected bytes.
        EXPECT_TRUE(Is_Valid_Utf8(t[5])) << c.name;
    }
}

TEST(LanguageFile, MarkOnlyOrEmptyFileChangesNothing) {
    // The last input is an odd byte count after a UTF-16 LE mark; none of these inputs may change
    // anything.
    for (const std::string& bytes : {std::string(), kBomUtf8, std::string("\xFF\xFE"),
                                     std::string("\xFE\xFF"), std::string("\xFF\xFE\x00", 3)}) {
        Text_List t = Defaults();
        t.Apply_Language_Text(bytes);
        EXPECT_TRUE(Changes(t).empty());
    }
}

TEST(LanguageFile, GarbageNeverBreaksTheTable) {
    // A fixed seed makes a failing round repeat with the same bytes.
    std::mt19937 rng(12345);
    const std::string prefixes[] = {"", kBomUtf8, "\xFF\xFE", "\xFE\xFF"};
    for (int round = 0; round < 200; ++round) {
        // Rounds cycle through no mark, the UTF-8 mark and both UTF-16 marks.
        std::string bytes = prefixes[round % 4];
        const int n = static_cast<int>(rng() % 600);
        for (int k = 0; k < n; ++k) {
            // Bias towards the bytes the grammar cares about.
            static const char kSpecial[] = "STR0123456789 =/#\r\n\xB6\xC2";
            // About half the bytes come from kSpecial; subtracting one from sizeof skips its
            // terminating NUL.
            bytes += (rng() % 2) ? kSpecial[rng() % (sizeof(kSpecial) - 1)] : static_cast<char>(rng() % 256);
        }
        Text_List t = Defaults();
        t.Apply_Language_Text(bytes);
        // ASSERT stops at the first bad round, so the message names it.
        ASSERT_EQ(t.Size(), 2800);
        ASSERT_EQ(t.Entries().size(), 2800u);
        for (const auto& [i, text] : Changes(t))
            ASSERT_TRUE(Is_Valid_Utf8(text)) << "round " << round << " index " << i;
    }
}

TEST(LanguageFile, VeryLongLines) {
    const std::string mb(1 << 20, 'x');
    Text_List t = Defaults();
    // A 1 MiB text is kept whole, and a 1 MiB line without STR changes nothing. A text of 1 MiB
    // digits is kept, while an index of 1 MiB digits is rejected, so exactly 5, 6 and 7 change.
    t.Apply_Language_Text("STR5 = " + mb + "\n" + mb + "\nSTR6 = " + std::string(1 << 20, '7') + "\nSTR" +
                          std::string(1 << 20, '1') + " = y\nSTR7 = z");
    EXPECT_EQ(t[5], mb);
    EXPECT_EQ(t[6].size(), size_t{1} << 20);
    EXPECT_EQ(t[7], "z");
    EXPECT_EQ(Changes(t).size(), 3u);
}

TEST(LanguageFile, NoTableMeansNothingToChange) {
    Text_List t;  // defaults not loaded: the index bound is 0
    // Even index 0 is out of range here, so nothing is added.
    t.Apply_Language_Text("STR0 = x\n");
    EXPECT_EQ(t.Size(), 0);
    EXPECT_EQ(t[0], "");
}

TEST(LanguageFile, LoadFromDisk) {
    test::TempDir dir;
    // UTF-16 LE with a mark, so reading from disk must also honour the mark.
    const std::string path = dir.Write("Deutsch.lng", Utf16(u"STR15 = Neue Konfiguration\r\n", false));
    Text_List t = Defaults();
    t.Load_Language_File(path);
    EXPECT_EQ(Changes(t), (std::vector<std::pair<int, std::string>>{{15, "Neue Konfiguration"}}));
}

TEST(LanguageFile, UnreadableFileChangesNothing) {
    test::TempDir dir;
    std::filesystem::create_directories(To_Path(dir / "Folder.lng"));
    // Covers a missing file, a directory carrying the .lng name and an empty path.
    for (const std::string& path : {dir / "Missing.lng", dir / "Folder.lng", std::string()}) {
        Text_List t = Defaults();
        t.Set(3, "kept");
        t.Load_Language_File(path);
        // Apply_Language_File reports that it could not read by returning false.
        EXPECT_FALSE(t.Apply_Language_File(path)) << path;
        EXPECT_EQ(t[3], "kept");
        // Only the hand-set entry 3 differs, so neither call touched the table.
        EXPECT_EQ(Changes(t).size(), 1u);
    }
}

// Load_Texts is given an empty Text_List and must itself load the 2800 defaults before applying
// the file.
TEST(LoadTexts, NamedFileIsApplied) {
    test::TempDir dir;
    dir.Write("Deutsch.lng", "STR0 = Anfang\n");
    dir.Write("English.lng", "STR0 = Start\n");
    Text_List t;
    std::string name = "Deutsch";
    Load_Texts(t, dir.Path(), name);
    // name is both input and output; it stays as given when the named file was used.
    EXPECT_EQ(name, "Deutsch");
    EXPECT_EQ(t.Size(), 2800);
    EXPECT_EQ(t[0], "Anfang");
}

TEST(LoadTexts, MissingFileFallsBackToEnglishFile) {
    test::TempDir dir;
    dir.Write("English.lng", "STR0 = Start\n");
    Text_List t;
    std::string name = "Deutsch";
    Load_Texts(t, dir.Path(), name);
    // Deutsch.lng is absent, so name is rewritten to English and English.lng is applied instead.
    EXPECT_EQ(name, "English");
    EXPECT_EQ(t[0], "Start");
    EXPECT_EQ(Changes(t).size(), 1u);
}

TEST(LoadTexts, NoFilesGiveBuiltInEnglish) {
    test::TempDir dir;
    // Covers no language files, or no folder at all, for any name including an empty one; the
    // result is the built-in table.
    for (const std::string& language_dir : {dir.Path(), dir / "no-such-folder"}) {
        for (std::string name : {"Deutsch", "English", ""}) {
            Text_List t;
            Load_Texts(t, language_dir, name);
            EXPECT_EQ(name, "English");
            EXPECT_EQ(t.Size(), 2800);
            EXPECT_TRUE(Changes(t).empty());
        }
    }
}

TEST(LoadTexts, UnreadableNamedFileFallsBackToEnglish) {
    test::TempDir dir;
    // A directory named Deutsch.lng cannot be read, and the reader treats it as missing.
    std::filesystem::create_directories(To_Path(dir / "Deutsch.lng"));
    dir.Write("English.lng", "STR0 = Start\n");
    Text_List t;
    std::string name = "Deutsch";
    Load_Texts(t, dir.Path(), name);
    EXPECT_EQ(name, "English");
    EXPECT_EQ(t[0], "Start");
}

TEST(LoadTexts, NameCannotLeaveTheLanguageFolder) {
    test::TempDir dir;
    dir.Write("secret.lng", "STR0 = outside\n");
    dir.Write("LANGUAGE/English.lng", "STR0 = Start\n");
    // Relative escapes with either separator and an absolute path outside the folder must be
    // refused, so secret.lng is never read.
    for (std::string name : {std::string("../secret"), std::string("..\\secret"), dir / "secret"}) {
        Text_List t;
        Load_Texts(t, dir / "LANGUAGE", name);
        EXPECT_EQ(name, "English");
        EXPECT_EQ(t[0], "Start");
    }
}

TEST(LoadTexts, SwitchingLanguageLeavesNothingOfTheFirst) {
    test::TempDir dir;
    dir.Write("A.lng", "STR0 = A0\nSTR1 = A1\nSTR2 = A2\n");
    dir.Write("B.lng", "STR1 = B1\n");
    Text_List t;
    std::string name = "A";
    Load_Texts(t, dir.Path(), name);
    EXPECT_EQ(t[2], "A2");
    // The hand-made change and A's entries 0 and 2 must be gone after B loads, so switching starts
    // again from the defaults.
    t.Set(3, "changed by hand");
    name = "B";
    Load_Texts(t, dir.Path(), name);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(Changes(t), (std::vector<std::pair<int, std::string>>{{1, "B1"}}));
}

TEST(LanguageBytes, ConversionIsAlwaysValidUtf8) {
    // Decoding alone: 0xB6 without a mark is widened to two bytes, and a mark is dropped.
    EXPECT_EQ(Language_Bytes_To_Utf8("\xB6"), "\xC2\xB6");
    EXPECT_EQ(Language_Bytes_To_Utf8(kBomUtf8 + "x"), "x");
    EXPECT_EQ(Language_Bytes_To_Utf8(std::string("\xFF\xFE"
                                                 "A\0",
                                                 4)),
              "A");
    // "A" as UTF-16 is 41 00 in little endian and 00 41 in big endian.
    EXPECT_EQ(Language_Bytes_To_Utf8(std::string("\xFE\xFF\0A", 4)), "A");
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Every byte value, with each possible start, must give well-formed UTF-8.
    EXPECT_TRUE(Is_Valid_Utf8(Language_Bytes_To_Utf8(all)));
    EXPECT_TRUE(Is_Valid_Utf8(Language_Bytes_To_Utf8(kBomUtf8 + all)));
    EXPECT_TRUE(Is_Valid_Utf8(Language_Bytes_To_Utf8("\xFF\xFE" + all)));
    EXPECT_TRUE(Is_Valid_Utf8(Language_Bytes_To_Utf8("\xFE\xFF" + all)));
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// Only files ending in .lng are listed, a read-only one included, in the order the expectation
// gives. A directory with that ending and other extensions are left out.
TEST(LanguageFiles, ReadOnlyFilesAreListed) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    dir.Write("Deutsch.lng", "STR1 = x\n");
    const std::string locked = dir.Write("Italiano.lng", "STR1 = y\n");
    // Removes every write bit and leaves the file readable.
    fs::permissions(To_Path(locked),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_directories(To_Path(dir / "Folder.lng"));
    dir.Write("readme.txt", "");
    EXPECT_EQ(Language_Files(dir.Path()), (std::vector<std::string>{"Deutsch.lng", "Italiano.lng"}));
}

// Lookup accepts the English name in any case or the native name. An unknown name maps to itself
// with an empty code, and an empty name gives empty results.
TEST(LanguageFiles, NativeNamesAndQtCodes) {
    // The file name, then how its speakers write it and the code of Qt's
    // catalogue; names the program does not know stay as they are.
    const struct {
        const char* language;
        const char* native;
        const char* code;
    } cases[] = {
        {"German", "Deutsch", "de"},  {"Italian", "Italiano", "it"},
        {"English", "English", "en"}, {"german", "Deutsch", "de"},
        {"Deutsch", "Deutsch", "de"}, {"French", "Fran\u00e7ais", "fr"},
        {"Klingon", "Klingon", ""},   {"", "", ""},
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure in this loop body.
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Native_Language_Name(c.language), c.native);
        EXPECT_EQ(Language_Code(c.language), c.code);
    }
}

}  // namespace
}  // namespace ks
