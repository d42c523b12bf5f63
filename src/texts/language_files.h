#pragma once
// The language files offered in the software options.
#include <string>
#include <vector>

namespace ks {

// File names (with extension) of the plain files in `language_dir` whose name
// ends in ".lng", sorted without regard to letter case. Folders are left out;
// read-only files are listed (a read-only installation still offers its
// languages); a missing folder gives an empty list.
std::vector<std::string> Language_Files(const std::string& language_dir);

// The language of a file name: the name without its last four characters.
std::string Language_Of_File(const std::string& file_name);

// A language as its speakers name it ("Deutsch" for "German"), so that a
// reader finds it in a list whatever language the windows show now. A
// language the program does not know keeps the name of its file.
std::string Native_Language_Name(const std::string& language);

// The ISO 639-1 code of a language ("de" for "German"), which names Qt's
// own catalogue for it (qtbase_de.qm); empty for a language not known.
std::string Language_Code(const std::string& language);

}  // namespace ks
