/*
 * Holds the table of description-file generators and the steps that use it. A generator is found
 * by its kind, the user's chosen file name gets its extension by the generator's rule, and
 * Write_Description checks the inputs, refuses unsafe targets, builds the lines and writes them.
 * Nothing is written once any step reports a problem. Description_Source_Of supplies the project
 * folder and its name that each build reads.
 */
#include "descriptions/descriptions.h"

#include <filesystem>

#include "core/text_util.h"
#include "descriptions/ede_file.h"
#include "descriptions/eds_file.h"
#include "descriptions/gsd_file.h"
#include "descriptions/mib_file.h"
#include "descriptions/text_file.h"
#include "project/project_files.h"
#include "session/output_file.h"
#include "texts/added_texts.h"

namespace ks {

const std::vector<Description_Generator>& Description_Generators() {
    // Built once on first use; the vector is never changed afterwards, so the pointers
    // Find_Description_Generator returns stay valid for the program's life.
    static const std::vector<Description_Generator> generators = {
        {"gsd",
         "PROFIBUS GSD file of the PROFIBUS slave (GD82402), from ParGen.xml (required)",
         "Generic Station Description (*.gsd)",
         ".gsd",
         Name_Rule::Append_Unless_Ends_In,
         Project_File_Id::ParGen,
         1104,
         1103,
         &Write_GSD_File,
         {7, "Btn_PROFIBUS_GSD", 1, 2, false, 27, 28},
         "SaveGSD"},
        {"eds",
         "CANopen EDS file of the S7 / CANopen slave (GD82407), from PDO_CANopen.xml and "
         "SDO_Server_CANopen.xml",
         "Electronic Data Sheet (*.eds)",
         ".eds",
         Name_Rule::Default_Extension,
         {},
         0,
         0,
         &Write_EDS_File,
         {15, "Btn_CANopen_EDS", 1, 5, false, 49, 50},
         "SaveEDS"},
        {"mib",
         "SNMP MIB file of the SNMP agent, from SNMP_Trap.xml",
         "Management Information Base (*.mib)",
         ".mib",
         Name_Rule::Default_Extension,
         {},
         0,
         1105,
         &Write_MIB_File,
         {17, "Btn_SNMP_MIB", 1, 5, false, 53, 54},
         "SaveMIB"},
        // Strict compilers refuse the file above, which stays as it is for the
        // tools that load it today; this one is for the others.
        {"mib-strict",
         "SNMP MIB file of the SNMP agent as an SMIv2 module (GATEWAY-MIB) that strict MIB compilers accept, "
         "from SNMP_Trap.xml",
         "Management Information Base (*.mib)",
         ".mib",
         Name_Rule::Default_Extension,
         {},
         0,
         1105,
         &Write_MIB_Strict_File},
        {"ede",
         "BACnet EDE table of the BACnet server, from BACnet_Slave.xml and ParGen.xml",
         "CSV (MS-DOS) (*.csv)",
         ".csv",
         Name_Rule::Append_Unless_Ends_In,
         {},
         0,
         1105,
         &Write_EDE_File,
         {22, "Btn_BACnet_EDE_File", 1, 5, false, Text_Not_Set, Text_Not_Set},
         "SD1"},
    };
    return generators;
}

// Kinds are compared exactly, case included; an unknown kind gives null, which callers must check.
const Description_Generator* Find_Description_Generator(const std::string& kind) {
    for (const Description_Generator& g : Description_Generators())
        if (kind == g.kind) return &g;
    return nullptr;
}

std::string Description_File_Name(const Description_Generator& g, const std::string& chosen) {
    const std::string ext = g.extension;
    // Appends the extension unless the name already ends in it, in any case: "out.GSD" stays as it
    // is, while "out.txt" becomes "out.txt.gsd".
    if (g.rule == Name_Rule::Append_Unless_Ends_In) {
        const bool ends =
            chosen.size() >= ext.size() &&
            Same_Ignoring_Ascii_Case(std::string_view(chosen).substr(chosen.size() - ext.size()), ext);
        return ends ? chosen : chosen + ext;
    }
    // Only the name after the last folder separator counts.
    const size_t name_start = chosen.find_last_of("/\\");
    const size_t dot = chosen.rfind('.');
    // A dot counts only in the last path segment: "dir.v2/out" becomes "dir.v2/out.eds", while
    // "out.txt" keeps its own extension.
    const bool has_extension =
        dot != std::string::npos && (name_start == std::string::npos || dot > name_start);
    return has_extension ? chosen : chosen + ext;
}

std::vector<Problem> Missing_Input(const Description_Generator& g, const Description_Source& src) {
    // Only a generator with a required project file can report it missing; the problem carries
    // only the generator's missing_text entry, no place and no values.
    if (!g.required || Is_File(src.Path(*g.required))) return {};
    return {Problem{Problem_Kind::Error, g.missing_text, {}}};
}

std::vector<Problem> Write_Description(const Description_Generator& g, const Description_Source& src,
                                       const std::string& path) {
    // Checks run before anything is built: a missing input and then an output target that
    // Output_Target_Refusal turns down each return at once.
    if (std::vector<Problem> missing = Missing_Input(g, src); !missing.empty()) return missing;
    if (std::optional<Problem> refused = Output_Target_Refusal(src.project_dir, path))
        return {std::move(*refused)};
    Description_Lines d = g.build(src);
    // Problems from the build stop the write, so a file with errors never replaces an earlier good
    // one.
    if (!d.problems.empty()) return std::move(d.problems);
    return Write_Text_Lines(path, d.lines);
}

std::vector<Problem_Arg> Row_Place(int row, const std::string& section, const std::string& column) {
    // Six arguments to be joined, text entries alternating with values: the row entry and number,
    // then the entry for the section and its name, then the column entry and its name.
    return {Problem_Arg::Text(added_text::Desc_Row),    std::to_string(row),
            Problem_Arg::Text(added_text::Desc_Of),     section,
            Problem_Arg::Text(added_text::Desc_Column), column};
}

Description_Source Description_Source_Of(const std::string& project_dir) {
    Description_Source src;
    // The folder's own name, also for "." or a path ending in a separator.
    std::error_code ec;
    // Made absolute and normalised so that a relative path such as "." still has a last segment to
    // name the project.
    std::filesystem::path p = std::filesystem::absolute(To_Path(project_dir), ec).lexically_normal();
    // A path ending in a separator normalises to an empty file name, so its parent is taken:
    // "/x/proj/" gives "proj".
    if (p.filename().empty()) p = p.parent_path();
    src.project_name = From_Path(p.filename());
    src.project_dir = project_dir;
    return src;
}

}  // namespace ks
