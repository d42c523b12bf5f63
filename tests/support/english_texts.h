#pragma once
// The built-in English texts, loaded once for the tests that compose messages.
#include <string>
#include <vector>

#include "core/problem.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::test {

inline const Text_List& English_Texts() { return ks::English_Texts(); }

// Problems as the English texts say them, one each.
inline std::vector<std::string> English_Lines(const std::vector<Problem>& problems) {
    std::vector<std::string> lines;
    for (const Problem& p : problems) lines.push_back(Problem_Text(p, English_Texts()));
    return lines;
}

// The same, a line each: empty for none, so a check of "no problem" shows
// the problems when it fails.
inline std::string English(const std::vector<Problem>& problems) {
    std::string all;
    for (const std::string& line : English_Lines(problems)) all += line + "\n";
    return all;
}

}  // namespace ks::test
