// "dpt": what bytes a value becomes in a KNX datapoint type, and what value
// bytes carry, one line per value, for the engineer and for scripts.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "dpt/dpt.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "dpt";

// Every error line starts with "error: ". Run's answer lambda counts a line as failed by that
// prefix, so the two must stay in step.
std::string Error_Line(const Problem& p) { return "error: " + Escape_Line(Problem_Text(p, English_Texts())); }

// Returns either the hex text of the encoded bytes or an error line, never both.
std::string Encode_Line(const dpt::Type& type, const std::string& value) {
    const dpt::Encoded e = dpt::Encode(type, value);
    return e.problem ? Error_Line(*e.problem) : dpt::Hex_Text(e.bytes);
}

// Decoding has two stages: Parse_Hex turns the text into bytes, then Decode reads those bytes as
// the type.
std::string Decode_Line(const dpt::Type& type, const std::string& hex) {
    const std::optional<std::vector<uint8_t>> bytes = dpt::Parse_Hex(hex);
    // Text that is not hex becomes an Error-kind problem built here with Dpt_Not_Hex, carrying the
    // offending text as its argument.
    if (!bytes) return Error_Line(Problem{Problem_Kind::Error, added_text::Dpt_Not_Hex, {hex}});
    const dpt::Decoded d = dpt::Decode(type, *bytes);
    if (d.problem) return Error_Line(*d.problem);
    // The decoded text is escaped. The type's unit, when there is one, follows after a single
    // blank and is not escaped.
    std::string line = Escape_Line(d.text);
    if (!type.Unit().empty()) line += " " + std::string(type.Unit());
    return line;
}

// Arguments are scanned by hand. Before the mode, a word starting with "-" that is longer than one
// character is an unknown option, and a second plain word is refused. A lone "-" before the mode
// is taken as TYPE.
int Run(const std::vector<std::string>& args) {
    // Everything after --encode or --decode is a value, "-5" too.
    std::optional<std::string> type_text;
    std::string mode;
    std::vector<std::string> values;
    for (const std::string& a : args) {
        // Once a mode is set, every later argument is a value, even a second "--encode". For
        // example, "dpt 9.001 --encode -5 --decode" encodes both "-5" and "--decode".
        if (!mode.empty()) {
            values.push_back(a);
        } else if (a == "--encode" || a == "--decode") {
            mode = a;
        } else if (a.size() > 1 && a[0] == '-') {
            Print_Error(kName, "unknown option \"" + Escape_Line(a) + "\" (see keystrel-cli dpt --help)");
            return Exit_Usage;
        } else if (type_text) {
            Print_Error(kName,
                        "one TYPE, then --encode or --decode and the values (see keystrel-cli dpt --help)");
            return Exit_Usage;
        } else {
            type_text = a;
        }
    }
    // A missing TYPE, mode or value all produce the same usage message.
    if (!type_text || mode.empty() || values.empty()) {
        Print_Error(
            kName,
            "usage: keystrel-cli dpt TYPE --encode VALUE... | --decode HEX... (see keystrel-cli dpt --help)");
        return Exit_Usage;
    }
    Problem why;
    // The type is parsed only after the arguments are scanned, so argument errors come first. An
    // unknown type gives exit 2, while a bad value gives 1.
    const std::optional<dpt::Type> type = dpt::Parse_Type(*type_text, &why);
    if (!type) {
        Print_Error(kName, Escape_Line(Problem_Text(why, English_Texts())));
        return Exit_Usage;
    }
    const bool encode = mode == "--encode";
    bool failed = false;
    // Prints one line per value and records whether it failed. Once failed is set it stays set, so
    // one bad value makes the exit 1 while the remaining values are still answered.
    const auto answer = [&](const std::string& value) {
        const std::string line = encode ? Encode_Line(*type, value) : Decode_Line(*type, value);
        failed = failed || line.starts_with("error: ");
        std::cout << line << "\n";
    };
    for (const std::string& v : values) {
        // "-" reads standard input to its end, one value per line. A second "-" then reads
        // nothing, since cin already stands at end of file.
        if (v != "-") {
            answer(v);
            continue;
        }
        for (std::string line; std::getline(std::cin, line);) {
            // A trailing CR is dropped so CR LF input gives the same values as LF input; an empty
            // line is still answered as a value.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            answer(line);
        }
    }
    std::cout << std::flush;
    // Returns 1 when any printed line was an error, and 0 otherwise.
    return failed ? Exit_Failure : Exit_Ok;
}

}  // namespace

const Command Dpt_Command = {
    kName,
    "encode values into a KNX datapoint type's bytes, or decode bytes",
    "Usage: keystrel-cli dpt TYPE --encode VALUE...\n"
    "       keystrel-cli dpt TYPE --decode HEX...\n"
    "\n"
    "TYPE is a KNX datapoint type as ETS writes it: 9.001, 5.001, 14.068, the\n"
    "main type alone (9), or DPST-9-1 and DPT-9. Every argument after\n"
    "--encode or --decode is one value; \"-\" reads one value per line from\n"
    "standard input. One line is printed per value, in order.\n"
    "\n"
    "--encode prints the bytes the value becomes, as upper-case hex pairs\n"
    "between blanks (\"0C 33\"). A number the type cannot carry exactly\n"
    "becomes the nearest one it can (halfway: the one farther from zero);\n"
    "--decode of the bytes shows what arrives.\n"
    "--decode takes hex pairs (\"0C 33\" or \"0C33\"), exactly as many bytes as\n"
    "the type has (one for types 1, 2 and 3), and prints the value, then a\n"
    "blank and the unit when the type has one (\"21.5 °C\").\n"
    "\n"
    "Values (decode prints them the same way):\n"
    "  numbers (5, 6, 7, 8, 9, 12, 13, 14)   21.5, -3, 1.5e3 (\".\" as decimal point),\n"
    "                                        in the subtype's unit: 5.001 is 0 to\n"
    "                                        100 (%), 5.003 0 to 360 (degrees)\n"
    "  1, 17, 20                             the number: 0 or 1; scene 0 to 63; 0 to 255\n"
    "  2 control,value                       1,0 (each 0 or 1)\n"
    "  3 direction,step                      1,3 (direction 0 or 1, step code 0 to 7)\n"
    "  10 time of day                        08:15:00, or 3,08:15:00 with the\n"
    "                                        weekday 1 (Monday) to 7 (Sunday)\n"
    "  11 date                               2026-12-14 (years 1990 to 2089)\n"
    "  16 text                               up to 14 characters: ASCII for 16.000,\n"
    "                                        ISO 8859-1 for 16.001 and 16\n"
    "  18 learn,scene                        0,5 (learn 0 or 1, scene 0 to 63)\n"
    "  232 red,green,blue                    255,128,0 (each 0 to 255)\n"
    "\n"
    "A value that cannot be encoded, or bytes that cannot be decoded, print\n"
    "\"error: \" and the reason on their line.\n"
    "\n"
    "Exit status: 0 every value was encoded or decoded; 1 at least one line\n"
    "is an error; 2 wrong arguments or an unknown TYPE.\n",
    &Run,
};

}  // namespace ks::cli
