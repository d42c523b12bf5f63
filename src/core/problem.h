#pragma once
// One shape for what goes wrong, wherever it is found: a problem names its
// kind, the text-table entry that says it with the values that fill it, and
// where it lies. A result carries its value and its problems. The text is
// made in one place (texts/problem_text.h) from the text table, so a
// language file translates every message; core code keeps only indices.
#include <string>
#include <utility>
#include <vector>

namespace ks {

enum class Problem_Kind {
    Error,    // the work stops; nothing is written
    Damage,   // a file exists but cannot be read whole
    Warning,  // the work goes on; the user is told
};

// Where a problem lies; a part that does not apply stays empty (or 0).
struct Problem_Place {
    std::string file;    // the project file's name
    std::string list;    // the list's name in the file
    int row = 0;         // 1 for the first row
    std::string column;  // the column's attribute

    bool operator==(const Problem_Place&) const = default;
};

struct Problem {
    // Stands for a problem said by its arguments alone (a system's own
    // message, or one already made from the text table).
    static constexpr int No_Text = -1;

    Problem_Kind kind = Problem_Kind::Error;
    int text = No_Text;  // the text-table entry
    // Fill the entry's "%d"s in turn; any left over are appended.
    std::vector<std::string> args;
    Problem_Place place;

    bool operator==(const Problem&) const = default;
};

// A value and what went wrong while making it.
template <class T>
struct Result {
    T value{};
    std::vector<Problem> problems;

    // True when no problem stopped the work (warnings do not).
    bool Ok() const {
        for (const Problem& p : problems)
            if (p.kind != Problem_Kind::Warning) return false;
        return true;
    }
};

}  // namespace ks
