#pragma once
// The small text files of the program's own beside Keystrel.xml (window
// places, recent projects, last folders): a first line that names the file
// and its version, then one entry per line.
#include <optional>
#include <string_view>
#include <vector>

namespace ks {

// The entries of such a file whose first line is `first_line` (blanks round
// it ignored): every later line, its carriage return dropped, empty lines
// left out. Nothing when the first line is another (a damaged or foreign
// file, another version).
std::optional<std::vector<std::string_view>> Own_File_Lines(std::string_view text,
                                                            std::string_view first_line);

}  // namespace ks
