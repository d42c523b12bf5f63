#pragma once
// The device description files of the family's sibling models, written from
// a project on request: one registry of generators that the main window's
// steps and `keystrel-cli describe` both go through, so each file is made,
// checked and saved the same way wherever it is asked for.
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/problem.h"
#include "session/project_file_id.h"
#include "session/step_place.h"
#include "texts/text_table.h"

namespace ks {

// What a generator reads: the open project's name and folder, and the clock
// for the files that carry their time of writing.
struct Description_Source {
    std::string project_name;
    std::string project_dir;
    Clock now = Local_Now;

    std::string Path(Project_File_Id id) const { return Project_File_Path(project_dir, id); }
};

// A generator's lines, or why it refuses to write (nothing is written then).
struct Description_Lines {
    std::vector<std::string> lines;
    std::vector<Problem> problems;
};

// How the name chosen in the save dialog becomes the file's name.
enum class Name_Rule {
    Append_Unless_Ends_In,  // the extension is appended unless the name ends in it (any letter case)
    Default_Extension,      // the extension is appended only to a name without any extension
};

struct Description_Generator {
    const char* kind;       // the command line's name for it
    const char* summary;    // what it writes from which files, for the command line's help
    const char* filter;     // the save dialog's filter
    const char* extension;  // with its dot
    Name_Rule rule;
    // The project file without which nothing is written, and the text that
    // then says so; none and 0 when every input may be missing.
    std::optional<Project_File_Id> required;
    int missing_text = 0;
    // The question before an existing file is replaced; 0: replaced without one.
    int overwrite_question = 0;
    Description_Lines (*build)(const Description_Source&) = nullptr;
    // Its step in the main window, whose button asks for the file's name
    // in a save dialog of this object name; none for a kind only the
    // command line writes.
    Step_Place step{};
    const char* save_dialog = nullptr;
};

// Every generator, in the order the command line lists them.
const std::vector<Description_Generator>& Description_Generators();
// The generator of that kind, or nullptr.
const Description_Generator* Find_Description_Generator(const std::string& kind);

// The file name that the name chosen in the save dialog stands for.
std::string Description_File_Name(const Description_Generator& g, const std::string& chosen);

// The problem when the project lacks the generator's required input; none
// when nothing is missing.
std::vector<Problem> Missing_Input(const Description_Generator& g, const Description_Source& src);

// Checks the inputs, builds the file and writes it through the safe save,
// replacing `path`. None, or why not; on any problem `path` is left as it
// was.
std::vector<Problem> Write_Description(const Description_Generator& g, const Description_Source& src,
                                       const std::string& path);

// Where a refused value stands, for a generator's message: "Row N of
// SECTION, column NAME".
std::vector<Problem_Arg> Row_Place(int row, const std::string& section, const std::string& column);

// The source of a project folder, named by it.
Description_Source Description_Source_Of(const std::string& project_dir);

}  // namespace ks
