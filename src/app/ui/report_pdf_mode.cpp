#include "app/ui/report_pdf_mode.h"

#include <QGuiApplication>
#include <algorithm>
#include <iostream>
#include <string_view>

#include "image/report.h"
#include "image/ui/report_pdf.h"
#include "platform/decimal_separator.h"
#include "platform/safe_save.h"
#include "platform/ui/headless_gui.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks {

bool Is_Report_Pdf_Mode(int argc, char** argv) {
    return argc > 1 && std::string_view(argv[1]) == Report_Pdf_Mode;
}

int Run_Report_Pdf_Mode(int argc, char** argv) {
    const std::optional<Report_Job> job =
        Parse_Report_Pdf_Mode(std::vector<std::string>(argv + 1, argv + argc));
    if (!job) {
        std::cerr << "keystrel-cli report: the program was not given a report to write\n";
        return 1;
    }
    // Qt's own notes (a missing runtime folder, fonts) are not the
    // command's to print.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::vector<std::string> qt_args{argv[0]};
    for (const std::string& a : Headless_Gui_Arguments()) qt_args.push_back(a);
    std::vector<char*> qt_argv;
    for (std::string& a : qt_args) qt_argv.push_back(a.data());
    int qt_argc = static_cast<int>(qt_argv.size());
    qt_argv.push_back(nullptr);
    const QGuiApplication app(qt_argc, qt_argv.data());
    Text_List texts;
    texts.Load_Default_Texts();
    std::vector<Problem> failed;
    if (job->part.empty()) {
        failed = Save_Report_Pdf(job->project_path, job->file, job->date_text, texts, Decimal_Separator(),
                                 job->options);
    } else {
        // The command saves the file from the part once this program ended
        // well; a command killed meanwhile leaves the file as it was.
        Report_Pdf pdf =
            Report_Pdf_Bytes(job->project_path, job->date_text, texts, Decimal_Separator(), job->options);
        failed = std::move(pdf.problems);
        if (failed.empty()) failed = Message_Problems(Write_Synced(job->part, pdf.bytes, job->file));
    }
    if (!failed.empty()) {
        std::string err = Damage_Text(failed, texts);
        std::replace(err.begin(), err.end(), '\n', ' ');  // the command's messages are one line each
        std::cerr << "keystrel-cli report: " << err << " No report was written.\n";
        return 1;
    }
    return 0;
}

}  // namespace ks
