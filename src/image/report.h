#pragma once
// The commissioning report: what a project loads into the converter, as one
// self-contained XHTML page for the hand-over documents. The image is
// compiled in memory for it; no bank file is written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/problem.h"
#include "tables/data_map.h"

namespace ks {

class Text_List;

// The sections a report may hold besides its title block, the compiled
// banks and the signatures (which it always holds).
enum Report_Section : unsigned {
    Section_Settings = 1,
    Section_S7 = 2,
    Section_Knx = 4,
    Section_Map = 8,
    Section_Changes = 16,  // only with Report_Options::compare_with
};
inline constexpr unsigned All_Report_Sections = 31;

// The sections named in a list such as "settings,s7,knx,map,changes" (the
// names of Report_Section_Names, in any order); empty optional when a name
// is unknown or the list names none.
std::optional<unsigned> Parse_Report_Sections(std::string_view list);
// The same list of the sections `sections` holds, in the order above.
std::string Report_Sections_Text(unsigned sections);
inline constexpr const char* Report_Section_Names[] = {"settings", "s7", "knx", "map", "changes"};

struct Report_Options {
    // An earlier version of the project (a folder): the report then ends with
    // what changed since, as keystrel-cli diff finds it. Empty for none.
    std::string compare_with;
    // The title block: whom the converter was set up for, where, and by
    // whom. An empty field is left blank to fill in by hand.
    std::string customer, site, engineer;
    unsigned sections = All_Report_Sections;
};

struct Report_Result {
    std::string html;               // the page; empty on failure
    std::vector<Problem> problems;  // why the project could not be compiled or read; none on success
    Data_Map map;                   // the map the page's <svg> shows, for another rendering
    std::string project_name;       // as the page names it: the folder's name
};

// The report of the project folder: a title block (its name, the customer,
// site and engineer of `options`, `date_text`, the program version), the
// communication settings under the captions of their dialog, the enabled
// rows of the S7 read, S7 write and KNX lists (as the compiler takes them,
// under the captions of their grids), the data map with its findings, the
// size and SHA-256 of each compiled bank, with `options.compare_with` what
// changed since that version, and lines to sign on. `options.sections`
// leaves sections out.
// `decimal_separator` reads the KNX factors, as the compiler does.
Report_Result Commissioning_Report(const std::string& project_path, const std::string& date_text,
                                   const Text_List& texts, char decimal_separator,
                                   const Report_Options& options = {});

// Writes the report to `file` atomically. None on success, else what
// stopped it.
std::vector<Problem> Save_Commissioning_Report(const std::string& project_path, const std::string& file,
                                               const std::string& date_text, const Text_List& texts,
                                               char decimal_separator, const Report_Options& options = {});

// What the engineer last chose for the reports of one project (the title
// block's fields and the sections), kept in the project folder in a small
// file of the program's own: it travels with the project to another folder
// or computer, where the same customer and site still hold. A missing or
// damaged file gives the defaults (blank fields, every section).
inline constexpr const char* Report_Choices_File = "Keystrel_Report.txt";
Report_Options Load_Report_Choices(const std::string& project_path);
// None on success, else what stopped it. `compare_with` is not kept.
std::vector<Problem> Save_Report_Choices(const std::string& project_path, const Report_Options& choices);

// keystrel-cli writes a PDF through the program itself (Qt's PDF writer),
// started without a window: `Report_Pdf_Mode`, then the job as
// Report_Pdf_Mode_Arguments makes it. The program's exit status is the
// command's; a failure is said on standard error.
inline constexpr const char* Report_Pdf_Mode = "--write-report-pdf";
struct Report_Job {
    std::string project_path, file, date_text;
    Report_Options options;
    // Where the program writes the PDF, a new file the command made up: the
    // command itself then saves it as `file`, so that a program that
    // outlives a killed command never replaces `file`. Messages still name
    // `file`. Empty: the program saves `file` itself.
    std::string part;
};
std::vector<std::string> Report_Pdf_Mode_Arguments(const Report_Job& job);
// The job of the arguments after the program's name; empty when they are
// not those of the mode.
std::optional<Report_Job> Parse_Report_Pdf_Mode(const std::vector<std::string>& args);

// The name a report of the project is offered under, without extension:
// "<project folder's name>_report_<YYYY-MM-DD>".
std::string Report_File_Name(const std::string& project_path, const Local_Time& t);

// A date and time as "YYYY-MM-DD HH:MM" (Local_Now() for now).
std::string Report_Date(const Local_Time& t);

}  // namespace ks
