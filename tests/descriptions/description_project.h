#pragma once
// A project folder written by hand and the description files written from
// it as the program writes them.
#include <string>
#include <utility>
#include <vector>

#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "support/english_texts.h"
#include "support/project_files.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks::test {

// A file of lists: the root holding each section with its rows.
inline std::string Lists_File(const std::string& root,
                              const std::vector<std::pair<std::string, std::vector<Fields>>>& lists) {
    std::string s = "<" + root + ">";
    for (const auto& [section, rows] : lists) {
        s += "<" + section + ">";
        for (const Fields& r : rows) s += Row(r);
        s += "</" + section + ">";
    }
    return s + "</" + root + "><!--SW_VERSION = 1.000-->";
}

struct Description_Project {
    TempDir tmp;
    std::string dir = tmp / "Plant 7";
    Local_Time time{2026, 3, 7, 9, 5, 4};

    void Write(const std::string& name, const std::string& text) const { tmp.Write("Plant 7/" + name, text); }

    // Writes the file of `kind` to "out" beside the project (over `old`, when
    // given); the message, and the file as it then is.
    std::pair<std::string, std::string> Describe(const std::string& kind, const std::string& old = "",
                                                 const Text_List& texts = English_Texts()) const {
        const std::string out = tmp / "out";
        if (!old.empty()) tmp.Write("out", old);
        Description_Source src = Description_Source_Of(dir);
        src.now = [t = time] { return t; };
        const std::string err =
            Damage_Text(Write_Description(*Find_Description_Generator(kind), src, out), texts);
        return {err, Read_File(out).value_or("")};
    }

    // The lines of a written file; fails the test unless every line, the
    // last too, ends in CR LF.
    std::vector<std::string> Lines(const std::string& kind) const {
        const auto [err, bytes] = Describe(kind);
        EXPECT_EQ(err, "");
        EXPECT_TRUE(bytes.ends_with("\r\n"));
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
            lines.push_back(bytes.substr(from, at - from));
        EXPECT_EQ(from, bytes.size());
        return lines;
    }
};

}  // namespace ks::test
