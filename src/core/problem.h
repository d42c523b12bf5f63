#pragma once
// One shape for what goes wrong, wherever it is found: a problem names its
// kind, the text-table entry that says it with the values that fill it, and
// where it lies. The text is made in one place (texts/problem_text.h) from the text table, so a
// language file translates every message; core code keeps only indices.
#include <optional>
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

    static Problem_Place In_File(std::string path) { return {std::move(path), {}, 0, {}}; }

    bool operator==(const Problem_Place&) const = default;
};

// A value a problem's text is filled with: as written (a number, a name, a
// system's own message), or a text-table entry, said in the language of
// whoever reads the problem. A value may itself be made of parts: an entry
// filled with its own values, or parts joined (a list of places).
struct Problem_Arg {
    std::string value;
    int text = -1;  // the entry; -1: the value as written
    // When given: the entry's "%d"s are filled with these, or without an
    // entry these are joined in place of the value.
    std::vector<Problem_Arg> parts;

    // Implicit: most arguments are plain values, written as such.
    Problem_Arg(std::string v) : value(std::move(v)) {}  // NOLINT(google-explicit-constructor)
    Problem_Arg(const char* v) : value(v) {}             // NOLINT(google-explicit-constructor)
    static Problem_Arg Text(int entry) {
        Problem_Arg a{std::string()};
        a.text = entry;
        return a;
    }
    static Problem_Arg Filled(int entry, std::vector<Problem_Arg> values) {
        Problem_Arg a = Text(entry);
        a.parts = std::move(values);
        return a;
    }
    static Problem_Arg Joined(std::vector<Problem_Arg> parts) {
        Problem_Arg a{std::string()};
        a.parts = std::move(parts);
        return a;
    }

    bool operator==(const Problem_Arg&) const = default;
};

struct Problem {
    // Stands for a problem said by its arguments alone, joined (a system's
    // own message, or one made of several text-table entries).
    static constexpr int No_Text = -1;

    Problem() = default;
    Problem(Problem_Kind kind, int text, std::vector<Problem_Arg> args, Problem_Place place = {},
            std::vector<Problem_Arg> lead = {})
        : kind(kind), text(text), args(std::move(args)), place(std::move(place)), lead(std::move(lead)) {}

    Problem_Kind kind = Problem_Kind::Error;
    int text = No_Text;  // the text-table entry
    // Fill the entry's "%d"s in turn; any left over are appended.
    std::vector<Problem_Arg> args;
    Problem_Place place;
    // Said before the message, joined: where it lies as the work that found
    // it names the place ("CSV row 3, column Priority: ").
    std::vector<Problem_Arg> lead;

    bool operator==(const Problem&) const = default;
};

// A problem said by its parts joined (text-table entries and values), in
// `file` when given: the messages that are made of several entries.
inline Problem Parts_Problem(std::vector<Problem_Arg> parts, std::string file = {}) {
    return Problem{Problem_Kind::Error, Problem::No_Text, std::move(parts),
                   Problem_Place::In_File(std::move(file))};
}

// A system's own message (a save's "Cannot write file X: ...") as the
// problem it tells; none for an empty message, which such calls give when
// all went well.
inline std::optional<Problem> Message_Problem(std::string message) {
    if (message.empty()) return std::nullopt;
    return Problem{Problem_Kind::Error, Problem::No_Text, {std::move(message)}, {}};
}
inline std::vector<Problem> Message_Problems(std::string message) {
    if (message.empty()) return {};
    return {*Message_Problem(std::move(message))};
}

}  // namespace ks
