/*
 * Runs keystrel-cli as a separate process on temporary project folders to check how KNX rules move
 * between KNX_SetAccess.xml and CSV files, xlsx workbooks and ETS group address exports. Rule sets
 * come from Save_Rules, with names that need CSV quoting. Most tests compare the project file's
 * bytes before and after a command to prove that a refused command wrote nothing. Exit code 0
 * means done, 1 a fault in files or content, and 2 a malformed command line. Further tests cover
 * duplicate skipping, concurrent appends, outputs that must not be replaced and a failing standard
 * output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include "core/text_util.h"
#include "formats/xlsx_workbook.h"
#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "tables/knx_table.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
}

// Rules with a name a CSV file must quote.
KNX_Access_Row Rule(int n) {
    // The name holds a comma and double quotes, so export must quote the field and double its
    // quotes. The literal is split so the escape ends before d, which is also a hex digit.
    KNX_Access_Row r = test::Valid_Knx_Rule(n);
    r.Mnemonic = "Raum " + std::to_string(n) +
                 ", \"S\xC3\xBC"
                 "d\"";
    return r;
}

std::string Knx_File(const test::TempDir& dir) { return dir / "KNX_SetAccess.xml"; }

// Writes rules 1 to n into the first n rows and leaves every later row empty, so a later call with
// a smaller n replaces the whole list.
void Save_Rules(const test::TempDir& dir, int n) {
    KNX_Access_Table t;
    for (int i = 0; i < n; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = Rule(i + 1);
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), Knx_File(dir), t).empty());
}

// Lines are matched by their start, so more columns may follow. The knx line must name the file,
// the list inside it and its 1024 rows.
TEST(CliTableCsv, ListsNamesEveryDeclaredList) {
    test::TempDir dir;
    const test::CliResult r = Cli(dir, {"lists"});
    EXPECT_EQ(r.code, 0) << r.err;
    const auto lines = test::Output_Lines(r.out);
    const std::vector<std::string> names = {"s7-read\tS7_Protocol.xml", "s7-write\tS7_Protocol.xml",
                                            "knx\tKNX_SetAccess.xml\tKNX_in_Write\t1024 rows"};
    for (const std::string& n : names) {
        bool found = false;
        for (const std::string& l : lines) found |= l.starts_with(n);
        EXPECT_TRUE(found) << n << " in\n" << r.out;
    }
}

TEST(CliTableCsv, ExportThenImportIntoAnotherProjectGivesTheSameFile) {
    test::TempDir from, to;
    Save_Rules(from, 5);
    // With no output path the CSV goes to standard output, opening with three marker bytes and
    // then the header row.
    const test::CliResult out = Cli(from, {"export", from.Path(), "knx"});
    ASSERT_EQ(out.code, 0) << out.err;
    EXPECT_TRUE(
        out.out.starts_with("\xEF\xBB\xBF"
                            "Enable,Source_Address,"));
    // With a path, the same bytes go to the file and standard output only reports the count.
    const test::CliResult file = Cli(from, {"export", from.Path(), "knx", from / "rules.csv"});
    ASSERT_EQ(file.code, 0) << file.err;
    EXPECT_EQ(file.out, "knx: 5 rows exported\n");
    EXPECT_EQ(Read_File(from / "rules.csv"), out.out);

    // Importing into an empty project must reproduce the source project's XML byte for byte.
    const test::CliResult in = Cli(to, {"import", to.Path(), "knx", from / "rules.csv"});
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(in.out, "KNX_SetAccess.xml: knx: 5 rows imported from row 1\n");
    EXPECT_EQ(Read_File(Knx_File(to)), Read_File(Knx_File(from)));

    // --append puts them after the rules already there.
    ASSERT_EQ(Cli(to, {"import", to.Path(), "knx", from / "rules.csv", "--append"}).code, 0);
    const KNX_Load_Result back = Load_Table(KNX_SetAccess_File(), Knx_File(to));
    int rules = 0;
    while (!KNX_Ends_List(back.table.KNX_in_Write[static_cast<size_t>(rules)])) ++rules;
    EXPECT_EQ(rules, 10);
    EXPECT_EQ(back.table.KNX_in_Write[9], Rule(5));
}

// An appended import of a file already imported, with --skip-duplicates,
// adds only the rows the table lacks and says how many it left out; rows
// equal only in part still land, and without --append the flag is refused.
TEST(CliTableCsv, AppendSkippingDuplicatesAddsOnlyNewRowsAndCountsTheRest) {
    test::TempDir dir;
    Save_Rules(dir, 6);
    // all.csv holds rules 1 to 6. The table is then cut to rules 1 to 4, and rule 2 is renamed.
    ASSERT_EQ(Cli(dir, {"export", dir.Path(), "knx", dir / "all.csv"}).code, 0);
    Save_Rules(dir, 4);
    KNX_Access_Table t = Load_Table(KNX_SetAccess_File(), Knx_File(dir)).table;
    t.KNX_in_Write[1].Mnemonic = "renamed";  // rule 2 now differs from the file's in one cell
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), Knx_File(dir), t).empty());

    // Rules 1, 3 and 4 match whole rows and are skipped. Rule 2 differs only in its name, so it
    // lands with 5 and 6 in rows 5 to 7, which are indexes 4 to 6.
    const test::CliResult r =
        Cli(dir, {"import", dir.Path(), "knx", dir / "all.csv", "--append", "--skip-duplicates"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "KNX_SetAccess.xml: knx: 3 rows imported from row 5\n"
              "KNX_SetAccess.xml: knx: 3 rows skipped (already in the table)\n");
    const KNX_Access_Table back = Load_Table(KNX_SetAccess_File(), Knx_File(dir)).table;
    EXPECT_EQ(back.KNX_in_Write[4], Rule(2));
    EXPECT_EQ(back.KNX_in_Write[5], Rule(5));
    EXPECT_EQ(back.KNX_in_Write[6], Rule(6));
    EXPECT_TRUE(KNX_Ends_List(back.KNX_in_Write[7]));

    // Again: everything is there now.
    const test::CliResult again =
        Cli(dir, {"import", dir.Path(), "knx", dir / "all.csv", "--append", "--skip-duplicates"});
    // The table now holds rule 2 in both forms plus rules 5 and 6, so all six file rows match and
    // the table stays as it is.
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out,
              "KNX_SetAccess.xml: knx: 0 rows imported\n"
              "KNX_SetAccess.xml: knx: 6 rows skipped (already in the table)\n");
    EXPECT_EQ(Load_Table(KNX_SetAccess_File(), Knx_File(dir)).table, back);

    const test::CliResult replace =
        Cli(dir, {"import", dir.Path(), "knx", dir / "all.csv", "--skip-duplicates"});
    // --skip-duplicates without --append is a malformed command, code 2.
    EXPECT_EQ(replace.code, 2);
    EXPECT_NE(replace.err.find("--skip-duplicates goes with --append"), std::string::npos) << replace.err;
}

TEST(CliTableCsv, ImportRefusedByValidationWritesNothingAndListsEveryFault) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const auto before = Read_File(Knx_File(dir));
    // Rule 1 with a length the dialog refuses, rule 2 with a position that
    // runs past the end.
    std::string csv = Cli(dir, {"export", dir.Path(), "knx"}).out;
    // Rule 1's Bit_Mode No and Length 2 become Length 20, outside the 1 to 14 the dialog allows.
    csv.replace(csv.find("No,2,,0,\"Raum 1"), 5, "No,20,");
    // The field before Bit_Mode in rule 2's row, its Position per the expected error, becomes
    // 1499. With Length 2 the rule reaches 1501, past 1500.
    csv.replace(csv.find(",2,No,2,,0,\"Raum 2"), 3, ",1499,");
    dir.Write("bad.csv", csv);
    const test::CliResult r = Cli(dir, {"import", dir.Path(), "knx", dir / "bad.csv"});
    // The header is CSV row 1, so rule 1 is CSV row 2. Both faults are listed before the refusal
    // line.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(
        r.err,
        "keystrel-cli import: KNX_SetAccess.xml: CSV row 2, column Length: Error row 1!! [KNX in Write] "
        "Length must be between 1 and 14\n"
        "keystrel-cli import: KNX_SetAccess.xml: CSV row 3, column Position: Error row 2!! [KNX in Write] "
        "Position plus Length must be minor or equal to 1500\n"
        "keystrel-cli import: KNX_SetAccess.xml: 2 fault(s), nothing written\n");
    EXPECT_EQ(Read_File(Knx_File(dir)), before);
}

// Files that would have wiped the list or turned rules on: refused, the
// project file untouched; an intended emptying needs --allow-empty.
TEST(CliTableCsv, ImportRefusesFilesThatAreNotClearlyRight) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const auto before = Read_File(Knx_File(dir));
    // The first 400 characters of an export hold the header line; only_header keeps that line with
    // its CRLF and no rule.
    const std::string header = Cli(dir, {"export", dir.Path(), "knx"}).out.substr(0, 400);
    const std::string only_header = header.substr(0, header.find("\r\n") + 2);
    struct Case {
        const char* name;
        std::string file;
        std::string err_part;
    };
    // The cases are a header with no known column, a header alone that would empty the list, and a
    // header with Enable misspelt followed by one rule row. Each must fail with 1 and leave the
    // file unchanged.
    const std::vector<Case> cases = {
        {"no known column", "hello world\n",
         "No column of the file is a column of this list; the header row holds: hello world"},
        {"header only", only_header, "an empty list is imported only with --allow-empty"},
        {"misspelt Enable", "Enabel" + only_header.substr(6) + "N,1.1.1,1/1/1\r\n",
         "Not a column of this list: Enabel"},
    };
    for (const Case& c : cases) {
        dir.Write("in.csv", c.file);
        const test::CliResult r = Cli(dir, {"import", dir.Path(), "knx", dir / "in.csv"});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(Read_File(Knx_File(dir)), before) << c.name;
    }
    // A folder is named as what it is, not as a file that cannot be read.
    const test::CliResult folder = Cli(dir, {"import", dir.Path(), "knx", dir.Path()});
    EXPECT_NE(folder.err.find("it is a folder"), std::string::npos) << folder.err;

    // A header-only file empties the list only with --allow-empty, leaving row 0 as the end of the
    // list.
    dir.Write("in.csv", only_header);
    const test::CliResult emptied = Cli(dir, {"import", dir.Path(), "knx", dir / "in.csv", "--allow-empty"});
    EXPECT_EQ(emptied.code, 0) << emptied.err;
    EXPECT_EQ(emptied.out, "KNX_SetAccess.xml: knx: emptied (--allow-empty)\n");
    EXPECT_TRUE(KNX_Ends_List(Load_Table(KNX_SetAccess_File(), Knx_File(dir)).table.KNX_in_Write[0]));
}

// A file that cannot be read is named as such, with the system's reason,
// never as a damaged file; nothing is written.
TEST(CliTableCsv, ImportSaysWhyAFileCannotBeRead) {
    test::TempDir dir, folder_as_file;
    Save_Rules(dir, 2);
    const auto before = Read_File(Knx_File(dir));
    dir.Write("in.csv", Cli(dir, {"export", dir.Path(), "knx"}).out);
    // Here the project's KNX_SetAccess.xml is a directory, so it is the project side that cannot
    // be read, not the input.
    std::filesystem::create_directories(To_Path(folder_as_file / "KNX_SetAccess.xml"));
    struct Case {
        std::string project, input, err;
    };
    // A missing input is named in quotes, followed by the system's reason.
    std::vector<Case> cases = {
        {dir.Path(), dir / "missing.csv", "missing.csv\": "},
        {folder_as_file.Path(), dir / "in.csv",
         "KNX_SetAccess.xml: read error, nothing done: it is a folder"},
    };
#ifndef _WIN32
    const std::string fifo = dir / "pipe";
    // A named pipe must be refused as not a regular file; the case is added only where mkfifo
    // succeeds.
    if (::mkfifo(fifo.c_str(), 0600) == 0)
        cases.push_back({dir.Path(), fifo, "cannot read \"" + fifo + "\": it is not a regular file"});
    // A regular file whose every read fails.
    if (Is_File("/proc/self/mem"))
        cases.push_back({dir.Path(), "/proc/self/mem", "cannot read \"/proc/self/mem\": Input/output error"});
#endif
    for (const Case& c : cases) {
        const test::CliResult r = Cli(dir, {"import", c.project, "knx", c.input});
        EXPECT_EQ(r.code, 1) << c.input;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // No unreadable file may be reported as damaged.
        EXPECT_EQ(r.err.find("damaged"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Read_File(Knx_File(dir)), before);
}

// Two imports that append to one list at the same moment both land.
TEST(CliTableCsv, ConcurrentAppendsAllLand) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const std::string csv = Cli(dir, {"export", dir.Path(), "knx"}).out;
    // One row each: rule 1 as the file holds it.
    const size_t row = csv.find("\r\n") + 2;
    dir.Write("one.csv", csv.substr(0, csv.find("\r\n", row) + 2));
    test::TempDir out_a, out_b;
    // Each of 20 rounds starts two appending imports of that rule at once, one on a thread and one
    // here, each in its own working folder. 2 rules plus 40 appends gives 42.
    for (int round = 0; round < 20; ++round) {
        test::CliResult a, b;
        std::thread first([&] {
            a = test::Run_Program(KEYSTREL_CLI_PATH,
                                  {"import", dir.Path(), "knx", dir / "one.csv", "--append"}, out_a);
        });
        b = test::Run_Program(KEYSTREL_CLI_PATH, {"import", dir.Path(), "knx", dir / "one.csv", "--append"},
                              out_b);
        first.join();
        ASSERT_EQ(a.code, 0) << a.err;
        ASSERT_EQ(b.code, 0) << b.err;
    }
    const KNX_Load_Result back = Load_Table(KNX_SetAccess_File(), Knx_File(dir));
    // The file must still load without damage, so the two writes did not mix.
    ASSERT_EQ(English_Damage_Text(back.problems), "");
    int rules = 0;
    while (!KNX_Ends_List(back.table.KNX_in_Write[static_cast<size_t>(rules)])) ++rules;
    EXPECT_EQ(rules, 42);
}

// export and describe never replace what is not a file of theirs to replace.
TEST(CliTableCsv, OutputsThatAreNotPlainFilesOrAreTheProjectsOwnAreRefused) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const auto before = Read_File(Knx_File(dir));
    // The project's own KNX file, the project folder and, on POSIX, /dev/null and a named pipe:
    // none is a plain file the command may replace.
    std::vector<std::string> refused = {Knx_File(dir), dir.Path()};
#ifndef _WIN32
    refused.push_back("/dev/null");
    const std::string fifo = dir / "pipe";
    if (::mkfifo(fifo.c_str(), 0600) == 0) refused.push_back(fifo);
#endif
    for (const std::string& out : refused) {
        const test::CliResult e = Cli(dir, {"export", dir.Path(), "knx", out});
        EXPECT_EQ(e.code, 1) << out;
        EXPECT_NE(e.err.find("it is left as it is"), std::string::npos) << e.err;
        // describe mib also writes to an output path and must refuse the same targets.
        const test::CliResult d = Cli(dir, {"describe", "mib", dir.Path(), out});
        EXPECT_EQ(d.code, 1) << out;
        EXPECT_NE(d.err.find("it is left as it is"), std::string::npos) << d.err;
    }
    EXPECT_EQ(Read_File(Knx_File(dir)), before);
#ifndef _WIN32
    struct stat st {};
    // The pipe is still a pipe afterwards, so neither command removed or replaced it.
    if (refused.back() == dir / "pipe") {
        EXPECT_TRUE(::stat(refused.back().c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    }
#endif
}

#ifndef _WIN32
// Output that never reached standard output is a failure, said on stderr.
TEST(CliTableCsv, AFailedStandardOutputFailsTheCommand) {
    // Skipped where /dev/full is absent. Every write to it fails with no space left.
    if (!Is_File("/dev/full") && !std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    test::TempDir dir;
    Save_Rules(dir, 2);
    for (const std::string& args : {"export '" + dir.Path() + "' knx", std::string("lists"),
                                    "validate '" + dir.Path() + "'", "compile '" + dir.Path() + "'"}) {
        // The shell sends standard output to /dev/full and standard error to err.txt. The paths
        // are single-quoted so that spaces in them survive.
        const std::string command =
            std::string("'") + KEYSTREL_CLI_PATH + "' " + args + " >/dev/full 2>'" + (dir / "err.txt") + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args;
        EXPECT_NE(Read_File(dir / "err.txt").value_or("").find("cannot write to standard output"),
                  std::string::npos)
            << args;
    }
}
#endif

TEST(CliTableCsv, ImportEtsNeedsASourceAddressAndWritesTheRulesDisabled) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const auto before = Read_File(Knx_File(dir));
    // An ETS group address export: semicolon-separated, quoted, one header row. 1/-/- and 1/1/-
    // are main and middle groups, so only the two complete addresses become rules.
    dir.Write("ets.csv",
              "\"Group "
              "name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"\n"
              "\"Lights\";\"1/-/-\";\"\";\"\";\"\";\"\";\"Auto\"\n"
              "\"Hall\";\"1/1/-\";\"\";\"\";\"\";\"\";\"Auto\"\n"
              "\"Hall light\";\"1/1/10\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\"\n"
              "\"Hall temperature\";\"1/1/11\";\"\";\"\";\"\";\"DPST-9-1\";\"Auto\"\n");

    // Without --source the new rules would lack a Source_Address, so the command fails with 1 and
    // writes nothing.
    test::CliResult r = Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("Rules added from group addresses: 2, rows skipped (main and middle groups, incomplete "
                   "addresses): 2"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("nothing written: the new rules have no Source_Address"), std::string::npos)
        << r.err;
    EXPECT_EQ(Read_File(Knx_File(dir)), before);

    // 1.1.x is no individual address and is refused as a malformed argument, code 2.
    r = Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv", "--source", "1.1.x"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Read_File(Knx_File(dir)), before);

    // With a source, both rules land disabled after the two rules already there, in rows 3 and 4.
    r = Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv", "--source", "1.1.30"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(
        r.out.starts_with("KNX_SetAccess.xml: Rules added from group addresses: 2, rows skipped (main and "
                          "middle groups, incomplete addresses): 2, names cut to the column's length: 0\n"
                          "KNX_SetAccess.xml: rows 3 to 4 added disabled;"))
        << r.out;
    const KNX_Load_Result back = Load_Table(KNX_SetAccess_File(), Knx_File(dir));
    ASSERT_EQ(English_Damage_Text(back.problems), "");
    EXPECT_EQ(back.table.KNX_in_Write[0], Rule(1));
    const KNX_Access_Row& light = back.table.KNX_in_Write[2];
    EXPECT_EQ(light.Enable, "N");
    EXPECT_EQ(light.Source_Address, "1.1.30");
    EXPECT_EQ(light.Destination_Address, "1/1/10");
    EXPECT_EQ(light.Mnemonic, "Hall light");
    EXPECT_EQ(light.Bit_Mode, "0");
    // DPST-1-1 gives a one-byte rule and DPST-9-1 a two-byte one.
    EXPECT_EQ(light.Length, "1");
    EXPECT_EQ(back.table.KNX_in_Write[3].Length, "2");
    // The dialog accepts the file as written.
    EXPECT_EQ(Cli(dir, {"validate", dir.Path()}).code, 0);

    // The same export again adds nothing and says why.
    r = Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv", "--source", "1.1.30"});
    // Both destinations are already in the table, so nothing is added and index 4 stays empty.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Rules added from group addresses: 0, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("group addresses already in the table as destination addresses, skipped: 2"),
              std::string::npos)
        << r.out;
    const KNX_Access_Table again = Load_Table(KNX_SetAccess_File(), Knx_File(dir)).table;
    EXPECT_EQ(again.KNX_in_Write[3].Destination_Address, "1/1/11");
    EXPECT_EQ(again.KNX_in_Write[4].Destination_Address, "");
}

TEST(CliTableCsv, ArgumentsAreChecked) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // A missing or unknown list, a missing input or an unknown option gives 2. A right command
    // line with a missing file gives 1.
    const std::vector<Case> cases = {
        {{"export", dir.Path()}, 2},
        {{"export", dir.Path(), "nolist"}, 2},
        {{"export", dir / "missing", "knx"}, 1},
        {{"import", dir.Path(), "knx"}, 2},
        {{"import", dir.Path(), "knx", dir / "missing.csv"}, 1},
        {{"import", dir.Path(), "knx", "x.csv", "--replace"}, 2},
        {{"import-ets", dir.Path(), "x.csv", "--source"}, 2},
        {{"lists", "extra"}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cli(dir, c.args).code, c.code) << c.args.front() << " " << c.args.back();
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(CliTableXlsx, WorkbookOfEveryListThenOneListBackFromIt) {
    test::TempDir from, to;
    Save_Rules(from, 3);
    // A .xlsx path with no list name exports every list into one workbook, one sheet per list
    // named after it, with s7-read first.
    const test::CliResult all = Cli(from, {"export", from.Path(), from / "plant.xlsx"});
    ASSERT_EQ(all.code, 0) << all.err;
    const std::vector<std::string> lines = test::Output_Lines(all.out);
    EXPECT_EQ(lines.at(0), "s7-read: 0 rows exported");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "knx: 3 rows exported"), lines.end()) << all.out;
    const std::optional<std::string> book = Read_File(from / "plant.xlsx");
    ASSERT_TRUE(book);
    for (const char* sheet : {"s7-read", "s7-write", "knx", "opc-ua"})
        EXPECT_EQ(Read_Xlsx(*book, sheet).sheet, sheet);

    // The knx sheet among all the others is the one read, and the summary says so.
    const test::CliResult in = Cli(to, {"import", to.Path(), "knx", from / "plant.xlsx"});
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(
        in.out,
        "KNX_SetAccess.xml: knx: 3 rows imported from row 1\nKNX_SetAccess.xml: knx: sheet read: knx\n");
    EXPECT_EQ(Read_File(Knx_File(to)), Read_File(Knx_File(from)));

    // One list: a workbook of its one sheet.
    ASSERT_EQ(Cli(from, {"export", from.Path(), "knx", from / "KNX.XLSX"}).code, 0);
    const std::optional<std::string> one = Read_File(from / "KNX.XLSX");
    ASSERT_TRUE(one);
    EXPECT_EQ(Read_Xlsx(*one, "").sheet, "knx");
    EXPECT_EQ(Read_Xlsx(*one, "").rows.size(), 4u);

    // A CSV file named as a workbook is refused, nothing written.
    const auto before = Read_File(Knx_File(to));
    // CSV text saved under a .xlsx name is refused as not a workbook, code 1, and nothing is
    // written.
    to.Write("rules.xlsx", Cli(from, {"export", from.Path(), "knx"}).out);
    const test::CliResult wrong = Cli(to, {"import", to.Path(), "knx", to / "rules.xlsx"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.err,
              "keystrel-cli import: KNX_SetAccess.xml: The file is not an .xlsx workbook\n"
              "keystrel-cli import: KNX_SetAccess.xml: 1 fault(s), nothing written\n");
    EXPECT_EQ(Read_File(Knx_File(to)), before);
}

}  // namespace
}  // namespace ks
