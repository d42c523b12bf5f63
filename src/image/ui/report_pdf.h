#pragma once
// The commissioning report as a PDF: the report's page (headings, tables,
// lists) laid out on paper and painted through Qt's PDF writer, the data map
// drawn where the page has its picture, as the map window paints it.
#include <string>
#include <vector>

#include "image/report.h"

namespace ks {

class Text_List;

// Writes the report of the project folder to `file` as a PDF, atomically:
// the same contents as the HTML page (Commissioning_Report, `options`
// included), on landscape A4 pages. None on success, else what stopped it.
std::vector<Problem> Save_Report_Pdf(const std::string& project_path, const std::string& file,
                                     const std::string& date_text, const Text_List& texts,
                                     char decimal_separator, const Report_Options& options = {});

// The same PDF as bytes; empty and why on failure.
struct Report_Pdf {
    std::string bytes;
    std::vector<Problem> problems;
};
Report_Pdf Report_Pdf_Bytes(const std::string& project_path, const std::string& date_text,
                            const Text_List& texts, char decimal_separator,
                            const Report_Options& options = {});

}  // namespace ks
