#pragma once
// The commissioning report: what a project loads into the converter, as one
// self-contained XHTML page for the hand-over documents. The image is
// compiled in memory for it; no bank file is written.
#include <string>

#include "core/clock.h"
#include "tables/data_map.h"

namespace ks {

class Text_List;

struct Report_Options {
    // An earlier version of the project (a folder): the report then ends with
    // what changed since, as keystrel-cli diff finds it. Empty for none.
    std::string compare_with;
};

struct Report_Result {
    std::string html;          // the page; empty on failure
    std::string error;         // why the project could not be compiled or read
    Data_Map map;              // the map the page's <svg> shows, for another rendering
    std::string project_name;  // as the page names it: the folder's name
};

// The report of the project folder: its name, `date_text`, the program
// version, the communication settings, the enabled rows of the S7 read,
// S7 write and KNX lists (as the compiler takes them), the data map with
// its findings, and the size and SHA-256 of each compiled bank; with
// `options.compare_with`, what changed since that version.
// `decimal_separator` reads the KNX factors, as the compiler does.
Report_Result Commissioning_Report(const std::string& project_path, const std::string& date_text,
                                   const Text_List& texts, char decimal_separator,
                                   const Report_Options& options = {});

// Writes the report to `file` atomically. Empty on success, else the error.
std::string Save_Commissioning_Report(const std::string& project_path, const std::string& file,
                                      const std::string& date_text, const Text_List& texts,
                                      char decimal_separator, const Report_Options& options = {});

// A date and time as "YYYY-MM-DD HH:MM" (Local_Now() for now).
std::string Report_Date(const Local_Time& t);

}  // namespace ks
