// The commissioning report as a PDF, read back with pdftotext (Debian's
// poppler-utils): every cell whole however narrow its column, no header word
// split over two lines, from the program and from keystrel-cli alike.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <signal.h>
#endif
#include <filesystem>

#include <memory>
#include <pugixml.hpp>

#include "core/text_util.h"
#include "image/report.h"
#include "image/ui/report_pdf.h"
#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "support/english_texts.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

using namespace ks;

namespace {

// Mnemonics wider than their column: words to wrap at, and one word wider
// than any column that must be broken inside.
const char* const Long_Texts[] = {
    "Vorlauftemperatur Heizkreis Erdgeschoss Süd Istwert gefiltert",
    "Aussenluft_Temperatur_Nordfassade_Messwert_gefiltert_Mittelwert_ueber_fuenfzehn_Minuten",
    "Rücklauf Heizkreis 2",
};

S7_Access_Row S7(int n) {
    S7_Access_Row r;
    r.PLC_Address = "192.168.10.11";
    r.PLC_Port = "102";
    r.Data_Type = "Word";
    r.Position = std::to_string(2 * n);
    r.Bit = '0';  // a char: a one-letter literal trips GCC 12's false -Wrestrict at -O3
    r.Mnemonic = Long_Texts[n % 3];
    return r;
}

QString Flat(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }
QString Words(const QString& s) {
    return s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// Every text of the node and its descendants.
QString All_Text(pugi::xml_node n) {
    QString s;
    for (pugi::xml_node c : n.children())
        s += c.type() == pugi::node_pcdata ? QString::fromUtf8(c.value()) : All_Text(c);
    return s;
}

}  // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir_;
    std::string project_;
    Text_List texts_;
    Report_Options options_;

    // The PDF's text in the order it was drawn: a cell's lines one after
    // another, cell after cell.
    static QString Pdf_Text(const std::string& file) {
        QProcess extract;
        extract.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                      {QStringLiteral("-raw"), QString::fromStdString(file), QStringLiteral("-")});
        if (!extract.waitForFinished(60000) || extract.exitCode() != 0) return {};
        // Compatibility forms undone: the writer sets "fl" as one ligature.
        return QString::fromUtf8(extract.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }

    // Each row of every table of the report's page is in the PDF whole, its
    // cells in order (a cut cell would break the row's run of text), but
    // for the date, which the command line takes when it runs; a header row
    // keeps each word on one line.
    void Check_Every_Cell(const QString& text) {
        QVERIFY(!text.isEmpty());
        const Report_Result page = Commissioning_Report(project_, "d", texts_, '.', options_);
        QCOMPARE(QString::fromStdString(test::English(page.problems)), QString());
        pugi::xml_document doc;
        QVERIFY(doc.load_string(page.html.c_str()));
        const QString flat = Flat(text), words = Words(text);
        int rows = 0, headers = 0;
        for (pugi::xpath_node t : doc.select_nodes("//table")) {
            for (pugi::xml_node tr : t.node().children("tr")) {
                QString row;
                for (pugi::xml_node cell : tr.children()) row += All_Text(cell);
                if (row.startsWith(Tx(added_text::Report_Date))) continue;
                QVERIFY2(flat.contains(Flat(row)), qPrintable(row));
                ++rows;
                if (std::string_view(t.node().attribute("class").value()) == "rows" && tr.child("th")) {
                    QStringList captions;
                    for (pugi::xml_node th : tr.children("th")) captions << All_Text(th);
                    QVERIFY2(words.contains(Words(captions.join(QLatin1Char(' ')))),
                             qPrintable(captions.join(QLatin1Char('|'))));
                    ++headers;
                }
            }
        }
        QVERIFY(rows > 40);
        QCOMPARE(headers, 3);  // S7comm Read, S7comm Write, KNX
        // What the issue saw cut, checked by name too.
        QVERIFY(text.contains(QStringLiteral("192.168.10.11")));
        QVERIFY(text.contains(QStringLiteral("gw-sued-3")));
        QVERIFY(words.contains(QStringLiteral("Poll Time")));
    }
    QString Tx(int index) const { return QString::fromStdString(texts_[index]); }

private slots:
    void init() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils, scripts/deps.sh) is not installed");
        dir_ = std::make_unique<test::TempDir>();
        project_ = *dir_ / "Gebäude Süd 3";
        std::filesystem::create_directories(To_Path(project_));
        texts_.Load_Default_Texts();
        ParGenSettings p;
        p.Eth_Conn_Device_Name = "gw-sued-3";
        QVERIFY(Save_ParGen(Join_Path(project_, "ParGen.xml"), p).empty());
        S7_Access_Table s7;
        for (int i = 0; i < 12; ++i) s7.S7_Protocol_Read[size_t(i)] = S7(i);
        for (int i = 0; i < 4; ++i) s7.S7_Protocol_Write[size_t(i)] = S7(100 + i);
        QVERIFY(Save_Table(S7_Protocol_File(), Join_Path(project_, "S7_Protocol.xml"), s7).empty());
        KNX_Access_Table knx;
        for (int i = 0; i < 40; ++i) {
            knx.KNX_in_Write[size_t(i)] = test::Valid_Knx_Rule(i + 1);
            knx.KNX_in_Write[size_t(i)].Position = std::to_string(300 + 2 * i);
            knx.KNX_in_Write[size_t(i)].Mnemonic = Long_Texts[i % 3];
        }
        QVERIFY(Save_Table(KNX_SetAccess_File(), Join_Path(project_, "KNX_SetAccess.xml"), knx).empty());
        options_ = {};
        options_.customer = "Stadtwerke Süd";
        options_.site = "Gebäude Süd 3, Heizzentrale";
        options_.engineer = "Anna Roth";
    }

    void everyCellWholeAndNoHeaderWordSplit() {
        const std::string pdf = *dir_ / "report.pdf";
        QCOMPARE(QString::fromStdString(test::English(
                     Save_Report_Pdf(project_, pdf, "2026-12-14 09:30", texts_, '.', options_))),
                 QString());
        Check_Every_Cell(Pdf_Text(pdf));
    }

    // The findings as the page says them, in the engineer's language: under
    // the lists' captions, without internal names or the windows' "!!".
    void findingsInTheEngineersWords() {
        Text_List german;
        german.Load_Default_Texts();
        german.Load_Language_File(KEYSTREL_LANGUAGE_DIR "/German.lng");
        for (const Text_List* texts : {&texts_, &german}) {
            const std::string pdf = *dir_ / "words.pdf";
            QCOMPARE(QString::fromStdString(test::English(
                         Save_Report_Pdf(project_, pdf, "2026-12-14 09:30", *texts, '.', options_))),
                     QString());
            const QString flat = Flat(Pdf_Text(pdf));
            QVERIFY(!flat.isEmpty());
            const Report_Result page = Commissioning_Report(project_, "d", *texts, '.', options_);
            pugi::xml_document doc;
            QVERIFY(doc.load_string(page.html.c_str()));
            int findings = 0;
            for (pugi::xpath_node li : doc.select_nodes("//li")) {
                QVERIFY2(flat.contains(Flat(All_Text(li.node()))), qPrintable(All_Text(li.node())));
                ++findings;
            }
            QVERIFY(findings > 40);  // the KNX rules' positions and the writes, none fed
            for (const char* internal : {"!!", "KNX_in_Write", "S7_Protocol_Read", "S7_Protocol_Write"})
                QVERIFY2(!flat.contains(QLatin1String(internal)), internal);
        }
        QVERIFY(Flat(Pdf_Text(*dir_ / "words.pdf")).contains(QStringLiteral("KNXZeile1:Ziel1/2/1")));
    }

    // A cell taller than a page goes on over the next pages, every
    // character printed in order; a character no installed font can draw
    // is printed as its code point, one the fonts hold as itself.
    void tallCellAndCharactersWithoutGlyphs() {
        QString tall;
        for (int i = 0; tall.size() < 10000; ++i)
            tall += QStringLiteral("Z%1 ").arg(i, 5, 10, QLatin1Char('0'));
        tall.truncate(10000);
        const struct {
            QString mnemonic, printed;
        } cases[] = {
            // A private-use character no font draws (an emoji is drawn where a
            // font of the machine has it).
            {QStringLiteral("Pumpe \U0010FFFD an"), QStringLiteral("Pumpe [U+10FFFD] an")},
            {QStringLiteral("Kessel \u4E2D Süd \u03A9"), QStringLiteral("Kessel [U+4E2D] Süd \u03A9")},
        };
        KNX_Access_Table knx =
            Load_Table(KNX_SetAccess_File(), Join_Path(project_, "KNX_SetAccess.xml")).table;
        knx.KNX_in_Write[0].Mnemonic = tall.toStdString();
        for (size_t i = 0; i < std::size(cases); ++i)
            knx.KNX_in_Write[i + 1].Mnemonic = cases[i].mnemonic.toStdString();
        QVERIFY(Save_Table(KNX_SetAccess_File(), Join_Path(project_, "KNX_SetAccess.xml"), knx).empty());
        const std::string pdf = *dir_ / "tall.pdf";
        QCOMPARE(QString::fromStdString(test::English(
                     Save_Report_Pdf(project_, pdf, "2026-12-14 09:30", texts_, '.', options_))),
                 QString());
        const QString text = Pdf_Text(pdf);
        QVERIFY(!text.isEmpty());
        // Each word of the tall cell, in order (the header and the page's
        // foot come between its pages).
        const QString flat = Flat(text);
        qsizetype at = 0;
        const QStringList words = tall.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            const qsizetype found = flat.indexOf(word, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 missing after %2 of %3 characters")
                                                .arg(word)
                                                .arg(at)
                                                .arg(flat.size())));
            at = found + word.size();
        }
        QCOMPARE(QString(words.last()), QStringLiteral("Z014"));  // the cell's last characters, cut at 10,000
        for (const auto& c : cases) QVERIFY2(Words(text).contains(c.printed), qPrintable(c.printed));
    }

    // keystrel-cli killed while the program it started writes the PDF: the
    // program goes on to its end, and the file stays as it was.
    void killedCommandLeavesTheFileAsItWas() {
#ifdef Q_OS_LINUX
        const std::string pdf = *dir_ / "kept.pdf";
        dir_->Write("kept.pdf", "the earlier report");
        QProcess cli;
        cli.start(QStringLiteral(KEYSTREL_CLI_PATH),
                  {QStringLiteral("report"), QString::fromStdString(project_), QString::fromStdString(pdf)});
        QVERIFY(cli.waitForStarted());
        const QString children = QStringLiteral("/proc/%1/task/%1/children").arg(cli.processId());
        QElapsedTimer waited;
        waited.start();
        qint64 program = 0;
        while (program == 0 && waited.elapsed() < 30000) {
            QFile f(children);
            if (f.open(QIODevice::ReadOnly))
                program = QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0).toLongLong();
            if (program == 0) QThread::msleep(2);
        }
        QVERIFY2(program > 0, "the command started no program");
        QVERIFY(::kill(static_cast<pid_t>(cli.processId()), SIGKILL) == 0);
        QVERIFY(cli.waitForFinished());
        // The program's end: gone, or a zombie no one reaps.
        const auto running = [&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(program));
            if (!stat.open(QIODevice::ReadOnly)) return false;
            const QByteArray s = stat.readAll();
            const qsizetype close = s.lastIndexOf(')');
            return close < 0 || s.mid(close + 2, 1) != "Z";
        };
        while (running() && waited.elapsed() < 60000) QThread::msleep(20);
        QVERIFY2(!running(), "the program did not end");
        QCOMPARE(QString::fromStdString(Read_File(pdf).value_or("")), QStringLiteral("the earlier report"));

        // Not killed, the command replaces it, and leaves nothing beside it.
        test::TempDir out, streams;
        const std::string replaced = out.Write("r.pdf", "the earlier report");
        const test::CliResult r =
            test::Run_Program(KEYSTREL_CLI_PATH, {"report", project_, replaced}, streams);
        QVERIFY2(r.code == 0, r.err.c_str());
        QVERIFY(Read_File(replaced).value_or("").starts_with("%PDF"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(To_Path(out.Path())),
                               std::filesystem::directory_iterator()),
                 std::ptrdiff_t(1));
#else
        QSKIP("the program a command started is found through /proc");
#endif
    }

    // keystrel-cli starts the program without a display (no DISPLAY, no
    // platform named) and gets the same pages.
    void commandLineWritesTheSamePdfWithoutADisplay() {
        const std::string pdf = *dir_ / "cli.pdf";
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
        const test::CliResult r =
            test::Run_Program(KEYSTREL_CLI_PATH,
                              {"report", project_, pdf, "--customer", options_.customer, "--site",
                               options_.site, "--engineer", options_.engineer},
                              *dir_);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QVERIFY2(r.code == 0, r.err.c_str());
        QCOMPARE(QString::fromStdString(r.err), QString());
        Check_Every_Cell(Pdf_Text(pdf));

        // A project that does not compile: the program's reason, no file.
        test::TempDir broken;
        broken.Write("KNX_SetAccess.xml", "<BACnet_to_KNX/>");
        const test::CliResult bad =
            test::Run_Program(KEYSTREL_CLI_PATH, {"report", broken.Path(), broken / "r.pdf"}, *dir_);
        QCOMPARE(bad.code, 1);
        QVERIFY2(bad.err.rfind("keystrel-cli report: ", 0) == 0 &&
                     bad.err.find("KNX_in_Write") != std::string::npos,
                 bad.err.c_str());
        QVERIFY(!Is_File(broken / "r.pdf"));
    }
};

QTEST_MAIN(ReportPdfTest)
#include "report_pdf_test.moc"
