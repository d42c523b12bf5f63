#pragma once
// The program started by keystrel-cli to write a report as a PDF
// (Report_Pdf_Mode): no window, no display, only Qt's PDF writer.

namespace ks {

// True when the arguments are those of the mode.
bool Is_Report_Pdf_Mode(int argc, char** argv);
// Writes the report the arguments name; the exit status (0 written, 1 not,
// with the reason on standard error).
int Run_Report_Pdf_Mode(int argc, char** argv);

}  // namespace ks
