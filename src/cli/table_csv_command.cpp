// "lists", "export", "import" and "import-ets": a project's declared lists
// to and from CSV files and .xlsx workbooks, and KNX rules from an ETS group-address export.
// Every list of every declared table is reachable by its command-line name,
// so tables declared later come without a line here.
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "platform/decimal_separator.h"
#include "platform/file_lock.h"
#include "platform/folders.h"
#include "project/project_files.h"
#include "session/output_file.h"
#include "tables/conversions.h"
#include "tables/ets_import.h"
#include "tables/knx_table.h"
#include "tables/table_csv.h"
#include "tables/table_xlsx.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

// The arguments with `min_positional` to `max_positional` positional ones;
// nothing after a usage error was reported.
std::optional<Arguments> Parse(std::string_view command, const std::vector<std::string>& args,
                               std::initializer_list<Option_Spec> options, size_t min_positional,
                               size_t max_positional) {
    // The count check runs only when Parse_Arguments succeeded; a failed parse passes through as
    // nullopt. With export's bounds of 2 and 3, two positionals print CSV, three write a file, and
    // one or four print the usage error and yield nothing.
    std::optional<Arguments> a = Parse_Arguments(command, args, options);
    if (a && (a->positional.size() < min_positional || a->positional.size() > max_positional)) {
        Print_Error(command,
                    "wrong number of arguments (see keystrel-cli " + std::string(command) + " --help)");
        return std::nullopt;
    }
    return a;
}

// A list located by its command-line name: the registry entry of its table file and the list's
// index within that table, which is also the index of its grid in a Loaded_Table.
struct Found_List {
    const Project_File_Entry* file = nullptr;
    int list = 0;
};

// Walks the registry in its order, skipping entries without a table, and returns the first list
// whose cli_name matches exactly, so a name declared twice resolves to the earlier one. With no
// match it returns the default Found_List, whose null file is what callers test.
Found_List Find_List(std::string_view cli_name) {
    for (const Project_File_Entry& f : Project_File_Registry()) {
        if (!f.table()) continue;
        for (int i = 0; i < f.table()->List_Count(); ++i)
            if (cli_name == f.table()->List(i).cli_name) return {&f, i};
    }
    return {};
}

// A project folder's file of a table, loaded into its grids.
struct Loaded_Table {
    // The table file's path in the project folder; it stays empty when the folder check fails.
    std::string path;
    // One grid per list of the table, indexed as List(i) is.
    std::vector<Table_Model> grids;
    // Set only after a load left nothing but warnings. Every caller returns Exit_Failure on false
    // without touching the grids.
    bool ok = false;
};

Loaded_Table Load(std::string_view command, const std::string& project, const Project_File_Entry& f) {
    Loaded_Table t;
    // A missing folder is reported before any path is built, leaving path and grids empty and ok
    // false.
    if (!Is_Directory(project)) {
        Print_Not_A_Folder(command, project);
        return t;
    }
    t.path = Project_File_Path(project, f.id);
    // The grids are made from the table declaration first, then Load_Grids fills them in place and
    // returns every problem it met.
    t.grids = Make_Grids(*f.table(), project);
    std::vector<Problem> damage = f.table()->Load_Grids(t.path, t.grids);
    // What a file of Keystrel's own set aside is said, and the work goes on.
    const auto set_aside = std::stable_partition(
        damage.begin(), damage.end(), [](const Problem& p) { return p.kind != Problem_Kind::Warning; });
    // After the partition, warnings sit behind set_aside in their original order. They are printed
    // and then erased, so only the non-warnings decide damage: [W1, E1, W2] becomes [E1, W1, W2],
    // two warning lines are printed, and [E1] remains.
    for (auto w = set_aside; w != damage.end(); ++w)
        Print_Error(command, "warning: " + Escape_Line(Problem_Text(*w, English_Texts())));
    damage.erase(set_aside, damage.end());
    // Any problem left refuses the whole command, and the table file is not written.
    if (!damage.empty()) {
        const std::string error = English_Damage_Text(damage);
        // A file that cannot be read is not damaged: say which it is.
        const File_Bytes read =
            Is_Link(t.path) ? File_Bytes{std::string(), {}, false} : Read_File_Checked(t.path);
        // A link is not read and counts as unreadable with an empty error. Otherwise the file is
        // read again: absent bytes mean a read error, while present bytes mean the content itself
        // was damaged and the joined problem text is shown.
        if (!read.bytes)
            Print_Error(command, std::string(f.File_Name()) +
                                     ": read error, nothing done: " + Escape_Line(read.error));
        else
            Print_Error(command,
                        std::string(f.File_Name()) + ": damaged file, nothing done: " + Escape_Line(error));
        // Returned with ok false, although path and grids are already filled.
        return t;
    }
    t.ok = true;
    return t;
}

// Lists every fault on standard error; true when there was none.
bool Report_Faults(std::string_view command, const std::vector<Problem>& faults, const char* file,
                   const Text_List& texts) {
    // Each fault goes on its own line with the file name before it, followed by a count line. Two
    // faults give two lines and then "FILE: 2 fault(s), nothing written". With no faults nothing
    // is printed and the result is true.
    for (const Problem& f : faults)
        Print_Error(command, std::string(file) + ": " + Escape_Line(Problem_Text(f, texts)));
    if (!faults.empty())
        Print_Error(command,
                    std::string(file) + ": " + std::to_string(faults.size()) + " fault(s), nothing written");
    return faults.empty();
}

bool Save(std::string_view command, const Project_File_Entry& f, const Loaded_Table& t) {
    // Save_Grids writes the whole table file from every grid, not only the list that changed; its
    // problems are printed in English without the file name in front.
    const std::vector<Problem> failed = f.table()->Save_Grids(t.path, t.grids);
    if (failed.empty()) return true;
    const Text_List& texts = English_Texts();
    for (const Problem& p : failed) Print_Error(command, Escape_Line(Problem_Text(p, texts)));
    return false;
}

// The file to import, refused unread when it is larger than any table.
std::optional<std::string> Read_Input(std::string_view command, const std::string& path) {
    // The size bound is handed to the reader, which flags too_large. Each failure is reported
    // here, and the callers treat a nullopt result as already reported.
    File_Bytes read = Read_File_Checked(path, Import_Byte_Limit);
    if (read.too_large) {
        const Text_List& texts = English_Texts();
        // The message is the stored text followed directly by the byte limit as a number.
        Print_Error(command, Quoted_Line(path) + ": " + texts[added_text::File_Too_Large] +
                                 std::to_string(Import_Byte_Limit) + ", nothing written");
    } else if (!read.bytes) {
        Print_Error(command, "cannot read \"" + Escape_Line(path) + "\": " + Escape_Line(read.error));
    }
    return std::move(read.bytes);
}

int Run_Lists(const std::vector<std::string>& args) {
    // lists takes neither options nor positional arguments.
    if (!Parse("lists", args, {}, 0, 0)) return Exit_Usage;
    for (const Project_File_Entry& f : Project_File_Registry()) {
        if (!f.table()) continue;
        for (int i = 0; i < f.table()->List_Count(); ++i) {
            const List_Info& l = f.table()->List(i);
            // One tab-separated line per list: registry order first, then list index within the
            // table. The capacity is followed by " rows".
            std::cout << l.cli_name << "\t" << f.File_Name() << "\t" << List_Name(l, f.table()->Root())
                      << "\t" << l.capacity << " rows\n";
        }
    }
    return Exit_Ok;
}

// The list named by the second argument, or a usage error.
const Found_List* List_Argument(std::string_view command, const std::string& name, Found_List& found) {
    // The caller's found is filled and its address returned, so a null result means the name was
    // unknown and has already been reported. Export and import turn that into Exit_Usage,
    // import-ets into Exit_Failure.
    found = Find_List(name);
    if (found.file) return &found;
    Print_Error(command, "no list named \"" + Escape_Line(name) + "\" (keystrel-cli lists names them)");
    return nullptr;
}

// Writes `bytes` to `path`, which may be none of the project's own files.
bool Write_Output(std::string_view command, const std::string& project, const std::string& path,
                  std::string_view bytes) {
    // Write_Output_File is given the project folder so it can check the path against it; its
    // problems are joined into one error line.
    const std::vector<Problem> failed = Write_Output_File(project, path, bytes);
    if (failed.empty()) return true;
    Print_Error(command, Escape_Line(English_Damage_Text(failed)));
    return false;
}

// Every list of every table file of the project, one sheet each.
int Export_Workbook(std::string_view command, const std::string& project, const std::string& path) {
    std::vector<Xlsx_Sheet> sheets;
    for (const Project_File_Entry& f : Project_File_Registry()) {
        if (!f.table()) continue;
        // Tables are loaded in registry order, and the first one that fails to load ends the
        // export before any workbook is built or written.
        const Loaded_Table t = Load(command, project, f);
        if (!t.ok) return Exit_Failure;
        for (int i = 0; i < f.table()->List_Count(); ++i)
            sheets.push_back(List_Sheet(f.table()->List(i), t.grids[static_cast<size_t>(i)]));
    }
    // The workbook is written once, only after every table has loaded.
    if (!Write_Output(command, project, path, Write_Xlsx(sheets))) return Exit_Failure;
    // The row count leaves out one row, the header row each sheet carries: a sheet with a header
    // and 12 rules prints 12.
    for (const Xlsx_Sheet& s : sheets) std::cout << s.name << ": " << s.rows.size() - 1 << " rows exported\n";
    return Exit_Ok;
}

int Run_Export(const std::vector<std::string>& args) {
    constexpr std::string_view kName = "export";
    const std::optional<Arguments> parsed = Parse(kName, args, {}, 2, 3);
    if (!parsed) return Exit_Usage;
    const Arguments& a = *parsed;
    const std::string& project = a.positional[0];
    // Two arguments ending in .xlsx that name no list mean "every list into one workbook". A list
    // whose name itself ends in .xlsx still goes to standard output as CSV. For example, "export P
    // all.xlsx" writes a workbook, while "export P knx" prints CSV.
    if (a.positional.size() == 2 && Is_Xlsx_Path(a.positional[1]) && !Find_List(a.positional[1]).file)
        return Export_Workbook(kName, project, a.positional[1]);
    Found_List found;
    // The list is resolved before the project is loaded, so an unknown list gives exit 2 even when
    // the folder is missing.
    if (!List_Argument(kName, a.positional[1], found)) return Exit_Usage;
    const Loaded_Table t = Load(kName, project, *found.file);
    if (!t.ok) return Exit_Failure;
    const List_Info& list = found.file->table()->List(found.list);
    const Table_Model& grid = t.grids[static_cast<size_t>(found.list)];
    // Without a FILE argument, only the CSV text reaches standard output, with no row-count line,
    // so the output can be piped as a file.
    if (a.positional.size() == 2) {
        std::cout << List_To_Csv(list, grid) << std::flush;
        return Exit_Ok;
    }
    const std::string& path = a.positional[2];
    // The third argument's extension alone picks the format: .xlsx gives a workbook, anything else
    // CSV.
    if (!Write_Output(kName, project, path,
                      Is_Xlsx_Path(path) ? List_To_Xlsx(list, grid) : List_To_Csv(list, grid)))
        return Exit_Failure;
    // The count is List_Length of the grid, the rows up to the end of the list, not its capacity.
    std::cout << list.cli_name << ": " << List_Length(list, grid) << " rows exported\n";
    return Exit_Ok;
}

int Run_Import(const std::vector<std::string>& args) {
    constexpr std::string_view kName = "import";
    const std::optional<Arguments> parsed =
        Parse(kName, args, {{"--append"}, {"--allow-empty"}, {"--skip-duplicates"}}, 3, 3);
    if (!parsed) return Exit_Usage;
    const Arguments& a = *parsed;
    // The pairing is checked before the list or folder is touched, so a lone --skip-duplicates
    // never waits on the lock.
    if (a.Has("--skip-duplicates") && !a.Has("--append")) {
        Print_Error(kName, "--skip-duplicates goes with --append");
        return Exit_Usage;
    }
    Found_List found;
    if (!List_Argument(kName, a.positional[1], found)) return Exit_Usage;
    const Project_File_Entry& f = *found.file;
    // From load to save: another import into this project waits, so both land.
    const Folder_Lock lock(a.positional[0]);
    // The lock lives until the function returns, so it covers the load, the import, the save and
    // the report lines. It is taken only after the list name has been resolved.
    Loaded_Table t = Load(kName, a.positional[0], f);
    if (!t.ok) return Exit_Failure;
    const Text_List& texts = English_Texts();
    const List_Info& list = f.table()->List(found.list);
    Import_Options options;
    // Replace unless --append is given; Import_Into_Grids applies the mode to the one list chosen.
    options.mode = a.Has("--append") ? Import_Mode::Append : Import_Mode::Replace;
    options.allow_empty = a.Has("--allow-empty");
    options.skip_equal = a.Has("--skip-duplicates");
    std::vector<std::string> notes;
    // The file's text and rows are freed before the save needs memory.
    const auto import = [&]() -> std::optional<Import_Result> {
        const std::optional<std::string> bytes = Read_Input(kName, a.positional[2]);
        if (!bytes) return std::nullopt;
        // The target grid's data-row count bounds how many rows the CSV and xlsx readers take from
        // the file.
        const int capacity = t.grids[static_cast<size_t>(found.list)].Data_Rows();
        Csv_Rows csv = Is_Xlsx_Path(a.positional[2]) ? Xlsx_To_Rows(list, *bytes, capacity)
                                                     : Csv_To_Rows(list, *bytes, capacity);
        // A file without a header row is refused before anything reaches the grids.
        if (csv.no_header) {
            Print_Error(kName, Escape_Line(texts[added_text::No_Header_Row]) + ", nothing written");
            return std::nullopt;
        }
        // The column notes are kept outside the lambda and printed only after a successful save.
        notes = Column_Notes(csv, texts);
        // Import_Into_Grids changes t.grids in place for the chosen list and returns the faults,
        // count, first_row and skipped_equal that the code below reads.
        return Import_Into_Grids(*f.table(), t.grids, found.list, std::move(csv.rows), options,
                                 Decimal_Separator());
    };
    const std::optional<Import_Result> imported = import();
    if (!imported) return Exit_Failure;
    const Import_Result& r = *imported;
    // The hint is printed only when the first fault's rendered text equals the no-data-rows text
    // and --allow-empty was not given. It comes before the fault lines that Report_Faults prints.
    if (!r.faults.empty() && Problem_Text(r.faults.front(), texts) == texts[added_text::No_Data_Rows] &&
        !options.allow_empty)
        Print_Error(kName, "an empty list is imported only with --allow-empty");
    // Any fault stops the command before Save, so the table file stays as it was.
    if (!Report_Faults(kName, r.faults, f.File_Name(), texts)) return Exit_Failure;
    if (!Save(kName, f, t)) return Exit_Failure;
    // Nothing imported and nothing skipped is reported as emptied. Nothing imported but rows
    // skipped is "0 rows imported": with --append --skip-duplicates and five rows already present,
    // count is 0, skipped_equal is 5, and both lines are printed.
    if (r.count == 0 && r.skipped_equal == 0)
        std::cout << f.File_Name() << ": " << list.cli_name << ": emptied (--allow-empty)\n";
    else if (r.count == 0)
        std::cout << f.File_Name() << ": " << list.cli_name << ": 0 rows imported\n";
    else
        std::cout << f.File_Name() << ": " << list.cli_name << ": " << r.count << " rows imported from row "
                  << r.first_row << "\n";
    // The skip line appears whenever --skip-duplicates was given, even when it skipped none.
    if (options.skip_equal)
        std::cout << f.File_Name() << ": " << list.cli_name << ": " << r.skipped_equal
                  << " rows skipped (already in the table)\n";
    for (const std::string& note : notes)
        std::cout << f.File_Name() << ": " << list.cli_name << ": " << Escape_Line(note) << "\n";
    return Exit_Ok;
}

int Run_Import_Ets(const std::vector<std::string>& args) {
    constexpr std::string_view kName = "import-ets";
    // Both options take a value and may be repeated; the loop below reads every --only occurrence.
    const std::optional<Arguments> parsed = Parse(kName, args, {{"--source", true}, {"--only", true}}, 2, 2);
    if (!parsed) return Exit_Usage;
    const Arguments& a = *parsed;
    std::vector<Group_Choice> only;
    for (const auto& [option, value] : a.options) {
        if (option != "--only") continue;
        // Each value is a comma-separated list, and all occurrences are joined: "--only 1/2,3
        // --only 4/5/6" gives three choices. The first bad value ends the command with exit 2.
        const std::optional<std::vector<Group_Choice>> c = Parse_Group_Choices(value);
        if (!c) {
            Print_Error(kName, "--only \"" + Escape_Line(value) +
                                   "\" is not a list of main groups (0 to 31), main/middle groups (such as "
                                   "1/2) or group addresses (such as 1/2/3)");
            return Exit_Usage;
        }
        only.insert(only.end(), c->begin(), c->end());
    }
    const std::string source = Trim(a.Value("--source"));
    // The address is checked only when --source was given. A missing source passes here and is
    // refused after the summary has been printed.
    if (a.Has("--source") && !Check_KNX_Address(source, false, true)) {
        Print_Error(kName,
                    "--source \"" + Escape_Line(source) + "\" is not a KNX individual address (Ex. 1.1.20)");
        return Exit_Usage;
    }
    Found_List found;
    // The KNX list is found by the fixed name "knx". It is not the user's argument, so its absence
    // is exit 1 rather than a usage error.
    if (!List_Argument(kName, "knx", found)) return Exit_Failure;
    const Project_File_Entry& f = *found.file;
    const Folder_Lock lock(a.positional[0]);
    Loaded_Table t = Load(kName, a.positional[0], f);
    if (!t.ok) return Exit_Failure;
    // The export file is read only after the table has loaded under the lock.
    std::optional<std::string> bytes = Read_Input(kName, a.positional[1]);
    if (!bytes) return Exit_Failure;

    const Text_List& texts = English_Texts();
    // Every group is read, so the refusal can say how many there are and
    // --only can take a part of them; the file's size bounds the count.
    Ets_Export ets = Read_Owned_Ets_Export(std::move(*bytes), std::numeric_limits<int>::max());
    Keep_Only(ets, only);
    // The xml flag picks which of the two "not an export" texts is shown.
    if (ets.no_address_column) {
        Print_Error(
            kName,
            Escape_Line(texts[ets.xml ? added_text::Ets_Not_An_Xml_Export : added_text::Ets_Not_An_Export]));
        return Exit_Failure;
    }
    // An empty source address would end the list at the first new rule; the
    // rest of a rule (position, format, ...) is the engineer's to decide, so
    // the rules are written disabled: the file stays one its dialog accepts.
    const Table_Model& grid = t.grids[static_cast<size_t>(found.list)];
    // The rows after the last one in use are free: a grid of 100 data rows whose last used row is
    // 40 has 60.
    const int free_rows = grid.Data_Rows() - Last_Row_In_Use(grid);
    // Rows for no more addresses than fit: the rest are only counted.
    const Ets_Rules rules = KNX_Rules_From_Ets(ets, source, "N", &grid, free_rows + 1);
    // Without a source the summary still goes to standard error, with the number of rows built, so
    // the user sees what would have been added. Then the refusal follows and the exit status is 1.
    if (source.empty()) {
        Print_Error(kName, Escape_Line(Ets_Summary(static_cast<int>(rules.rows.cells.size()), ets, rules.cut,
                                                   texts, rules.doubles)));
        Print_Error(kName,
                    "nothing written: the new rules have no Source_Address, and an empty Source_Address "
                    "ends the list; give one with --source ADDRESS");
        return Exit_Failure;
    }
    // Every group address is already in the table: nothing to add, nothing to
    // refuse, and the file stays as it is.
    if (rules.rows.cells.empty() && rules.doubles > 0) {
        std::cout << f.File_Name() << ": " << Ets_Summary(0, ets, rules.cut, texts, rules.doubles) << "\n";
        for (const std::string& line : Malformed_Lines(ets, texts))
            std::cout << f.File_Name() << ": " << Escape_Line(line) << "\n";
        return Exit_Ok;
    }
    // Prints the lines of addresses that were skipped as malformed; it is used both after the
    // refusal below and after a save.
    const auto malformed = [&] {
        for (const std::string& line : Malformed_Lines(ets, texts))
            std::cout << f.File_Name() << ": " << Escape_Line(line) << "\n";
    };
    // More new groups than free rows: refused with both numbers, before
    // any row is looked at, and the way to take a part.
    if (rules.new_groups > free_rows) {
        Print_Error(kName, Escape_Line(Fill_Percent_D(
                               texts[added_text::Ets_Too_Many],
                               {std::to_string(rules.new_groups), std::to_string(free_rows)})) +
                               " with --only MAIN or --only MAIN/MIDDLE");
        malformed();
        return Exit_Failure;
    }
    Import_Options options;
    // Append only, without skip_equal: addresses already in the table were left out when the rules
    // were built.
    options.mode = Import_Mode::Append;
    const Import_Result r =
        Import_Into_Grids(*f.table(), t.grids, found.list, rules.rows, options, Decimal_Separator());
    if (!Report_Faults(kName, r.faults, f.File_Name(), texts)) return Exit_Failure;
    if (!Save(kName, f, t)) return Exit_Failure;
    std::cout << f.File_Name() << ": " << Ets_Summary(r.count, ets, rules.cut, texts, rules.doubles) << "\n";
    malformed();
    // The range shown is first_row to first_row + count - 1: 20 rules starting at row 41 fill rows
    // 41 to 60.
    if (r.count > 0)
        std::cout
            << f.File_Name() << ": rows " << r.first_row << " to " << r.first_row + r.count - 1
            << " added disabled; still to fill in before enabling them: Position, APCI, Format, TimeOut, "
               "and Length and Bit_Mode where the datapoint type gave none\n";
    return Exit_Ok;
}

}  // namespace

// Each Command holds its name, a one-line summary, the full --help text and the function that runs
// it.
const Command Lists_Command = {
    "lists",
    "name the lists that export and import take",
    "Usage: keystrel-cli lists\n"
    "\n"
    "Prints one line per list of the project's tables: its name for export\n"
    "and import, its file, its element in the file and its capacity, separated\n"
    "by tabs.\n",
    &Run_Lists,
};

const Command Export_Command = {
    "export",
    "write one list of a project (or every list) as a CSV file or .xlsx workbook",
    "Usage: keystrel-cli export PROJECT_DIR LIST [FILE]\n"
    "       keystrel-cli export PROJECT_DIR FILE.xlsx\n"
    "\n"
    "Writes the list LIST (see keystrel-cli lists) of the project folder\n"
    "PROJECT_DIR to FILE, or to standard output without FILE: a header row of\n"
    "the file's attribute names, then one row per rule up to the first row\n"
    "with an empty key, as the table's file holds it.\n"
    "\n"
    "A FILE ending in .xlsx becomes a workbook with one sheet named LIST, in\n"
    "which every cell is text: a spreadsheet program shows 1/2/3, 007 or =1+2\n"
    "as they are, where it would turn them into a date, 7 or 3 on opening a\n"
    "CSV file. The header row is bold and stays in sight, the columns are as\n"
    "wide as their contents. Without LIST, FILE.xlsx gets one sheet per list\n"
    "of the project, named as keystrel-cli lists names them.\n"
    "\n"
    "Any other FILE is a CSV file in UTF-8 with a byte-order mark,\n"
    "comma-separated, for scripts: its bytes stay the same from one export to\n"
    "the next. A cell that a spreadsheet would take for a formula (it begins\n"
    "with = + - @, tab or CR and is not a plain number) is written with an\n"
    "apostrophe before it; import takes it off. FILE may not be an existing\n"
    "non-regular file (a device, a pipe) nor one of the project's own files.\n"
    "\n"
    "Exit status: 0 written; 1 a table file is damaged, FILE is refused or\n"
    "cannot be written, or standard output fails; 2 wrong arguments or an\n"
    "unknown LIST.\n",
    &Run_Export,
};

const Command Import_Command = {
    "import",
    "replace (or extend) one list of a project from a CSV file or .xlsx workbook",
    "Usage: keystrel-cli import PROJECT_DIR LIST FILE [--append [--skip-duplicates]] [--allow-empty]\n"
    "\n"
    "Reads FILE and makes its rows the list LIST of the project in\n"
    "PROJECT_DIR; with --append they come after the last filled row instead.\n"
    "With --skip-duplicates as well, a row equal in every cell (as the table\n"
    "stores it) to a row the list holds, or to an earlier row of FILE, is left\n"
    "out, and the number left out is printed (\"N rows skipped (already in the\n"
    "table)\"); the ETS import skips known group addresses the same way.\n"
    "Columns are matched by their header (the attribute names export writes)\n"
    "in any order and letter case; blanks, non-breaking spaces and byte-order\n"
    "marks around a name do not count.\n"
    "\n"
    "A FILE ending in .xlsx is a workbook: the sheet named LIST is read, or\n"
    "the first sheet when none is; its first row holding anything is the\n"
    "header. Text cells are read as they are, numbers as the spreadsheet shows\n"
    "them (7, not 7.0), TRUE and FALSE as such, a formula by the result the\n"
    "file holds. A cell holding a date, an error value or a formula without\n"
    "its result is refused with its cell named (C7). Faults name the sheet's\n"
    "rows.\n"
    "\n"
    "Any other FILE is CSV: comma, semicolon or tab; UTF-8 with or without\n"
    "byte-order mark, UTF-16 with mark or recognisable without, or\n"
    "Windows-1252. A cell that export wrote with an apostrophe before it\n"
    "(text beginning with = + - @ that a spreadsheet would take for a formula)\n"
    "is read without the apostrophe. Faults name the CSV file's rows (the\n"
    "header being row 1).\n"
    "\n"
    "Refused, with nothing written: a header cell that is no column of the\n"
    "list, a column named twice, a file without any column of the list, a\n"
    "missing key column, Enable column or column the table file requires\n"
    "(a missing column that has a reset value gets it, and is named); a file\n"
    "without data rows (unless --allow-empty: then the list is emptied); a\n"
    "cell holding a control character; a KNX address no device can have\n"
    "(99999/99999/99999, 1.16.1), in a rule enabled or not; rows after a row\n"
    "with an empty key, which the next save would drop; more rows than the\n"
    "table holds; a file larger than 64 MiB, in UTF-32, or a workbook part\n"
    "unpacking to more than 16 MiB.\n"
    "\n"
    "The file of the table is written only when every imported row fits the\n"
    "table and the whole table passes the validation its dialog runs on OK.\n"
    "Otherwise every fault is printed on standard error with its row and\n"
    "column, and nothing is written. Two imports into one project at once\n"
    "take turns, so both land.\n"
    "\n"
    "Exit status: 0 written; 1 faults, a damaged table file or an unreadable\n"
    "FILE; 2 wrong arguments or an unknown LIST.\n",
    &Run_Import,
};

const Command Import_Ets_Command = {
    "import-ets",
    "add KNX rules from an ETS group-address export",
    "Usage: keystrel-cli import-ets PROJECT_DIR FILE --source ADDRESS [--only MAIN[/MIDDLE[/SUB]],...]...\n"
    "\n"
    "Reads an ETS group-address export FILE and appends one KNX rule per\n"
    "group address after the last filled row of the KNX table of PROJECT_DIR:\n"
    "the address as Destination_Address, the name as Mnemonic, Priority\n"
    "Normal, Length and Bit_Mode from the datapoint type where it gives them.\n"
    "FILE is CSV (one name column, the three columns Main, Middle, Sub, or\n"
    "the older four fields Main, Middle, Sub, Address; with or without the\n"
    "header line; or Main, Middle, Sub as the address's numbers, alone or\n"
    "after the three name columns Main, Middle, Sub, with or without Central\n"
    "... Security; any separator and encoding ETS writes) or XML\n"
    "(GroupAddress-Export of ETS 4, 5 or 6, read as a stream).\n"
    "The summary says when the file has no name or no DatapointType column.\n"
    "Main and middle groups are skipped and counted; an address that is no\n"
    "group address in any form (1/2/3x, -1/2/3, 1.2.3) is skipped and listed\n"
    "with its line; an address no KNX group can have (such as 32/8/256) is\n"
    "refused with its row, as is a file without any group address.\n"
    "Group addresses are compared by their value: 01/2/3, 1/515 and 2563 are\n"
    "the one address 1/2/3, which the table or the file holds only once.\n"
    "\n"
    "A file with more new group addresses than the table has free rows is\n"
    "refused, naming both numbers. --only MAIN (0 to 31), --only MAIN/MIDDLE\n"
    "(such as 1/2) or --only MAIN/MIDDLE/SUB (one address, such as 1/2/3),\n"
    "given as often as needed or as a list (--only 1/2,3), takes the\n"
    "addresses of those main or middle groups only, or those addresses (of\n"
    "the 3-level view of the address): the choice the KNX dialog's ETS\n"
    "import window makes with its check boxes.\n"
    "\n"
    "Every rule needs a source address (an empty one ends the list): ADDRESS,\n"
    "a KNX individual address such as 1.1.20, is given to every new rule.\n"
    "Without --source nothing is written. The new rules are written disabled\n"
    "(Enable N), so the table stays one the KNX dialog accepts; fill in their\n"
    "position and the rest in the dialog, then enable them. The rest of the\n"
    "table must pass the dialog's validation, or nothing is written.\n"
    "\n"
    "Exit status: 0 written; 1 nothing written (faults, no --source, not an\n"
    "ETS export, unreadable files); 2 wrong arguments.\n",
    &Run_Import_Ets,
};

}  // namespace ks::cli
