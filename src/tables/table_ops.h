#pragma once
// The operations every declared table shares: reset, load, save, validate
// and the conversion to and from the grids the editor shows. Written once
// over the declarations of table_decl.h.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/problem.h"
#include "core/text_util.h"
#include "formats/xml_util.h"
#include "platform/file_text.h"
#include "platform/safe_save.h"
#include "session/recovery.h"
#include "tables/table_decl.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks {

// The name a list goes by in messages: its section, or the root when its
// rows stand directly under the root.
const char* List_Name(const List_Info& list, const char* root);

// One pass over a row element's attributes: values[k] is the first attribute
// named like column k, or null when the row has none.
void Read_Row_Attributes(pugi::xml_node row, const List_Info& list, std::vector<const char*>& values);

// The cell value of column k after the fallbacks, or null when a required
// attribute is missing.
const char* Cell_After_Fallback(const Column_Info& col, const char* value);

// The list's columns with items made at each showing get them anew.
void Refresh_Items(const List_Info& list, Table_Model& grid);

// Whether a row with this Enable cell is validated.
bool Enabled(const List_Info& list, std::string_view cell);

// A fault of row `row` (from 1) of a list, its attribute `column`: the
// entry filled with the row, the list's name and the attribute.
Problem Row_Problem(int text, const List_Info& list, const char* root, size_t row, const char* column);

// Reading one list: rows beyond the capacity are not loaded and reported; a
// row without a required attribute stops the whole load.
struct List_Read {
    std::optional<Problem> problem;
    bool stopped = false;
    int rows = 0;  // row elements read into the table
};

// A load always gives a table. When it has problems the file is damaged:
// either loading stopped there (not XML, a list missing, a row without a
// required attribute) and the table holds the rows read before, the rest
// reset; or a list held more rows than its capacity and only the first rows
// were kept (the other lists are still read).
template <class Table>
struct Table_Load {
    Table table;
    std::vector<Problem> problems;
    // Per list, how many row elements the file held (up to the capacity):
    // the rows read, told apart from the reset rows after them.
    std::vector<int> rows_read;
    // What the file of Keystrel's own beside it held that was not applied
    // (Beside_File): the table is not damaged for it.
    std::vector<Problem> warnings;

    bool Damaged() const { return !problems.empty(); }
};

template <class Table, class Row>
void Reset_Table(const Table_File<Table, Row>& f, Table& t, const std::vector<int>& capacities = {}) {
    for (size_t i = 0; i < f.lists.size(); ++i) {
        const int cap = i < capacities.size() ? capacities[i] : f.lists[i].info.capacity;
        (t.*f.lists[i].rows).assign(static_cast<size_t>(cap), Row{});
    }
}

// Reads a list's row elements in turn, at most `capacity`: row n (from 0)
// into `slot(n)`, then `done(n, row)` once the row is complete.
template <class Table, class Row, class Slot, class Done>
List_Read Read_List_Rows(const Table_File<Table, Row>& f, const Table_List<Table, Row>& list,
                         pugi::xml_node section, size_t capacity, Slot slot, Done done) {
    List_Read r;
    const List_Info& info = list.info;
    const size_t ncols = info.columns.size();
    std::vector<const char*> values;
    const bool conditional = std::any_of(info.columns.begin(), info.columns.end(), [](const Column_Info& c) {
        return c.fallback_if_attribute != nullptr;
    });
    size_t n = 0;
    for (pugi::xml_node e = section.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;  // comments and text between rows carry nothing
        if (n == capacity) {
            const std::string cap = std::to_string(capacity);
            r.problem = Problem{Problem_Kind::Damage,
                                added_text::Load_Over_Capacity,
                                {List_Name(info, f.root), cap, cap},
                                {"", List_Name(info, f.root), 0, ""}};
            return r;
        }
        Read_Row_Attributes(e, info, values);
        Row& row = slot(n);
        for (size_t k = 0; k < ncols; ++k) {
            const Column_Info& c = info.columns[k];
            const char* v = values[k];
            // Most cells take the attribute as written.
            if (!v || c.check_state || c.unknown_reads_as) v = Cell_After_Fallback(c, v);
            if (!v) {
                row = Row{};
                r.problem = Row_Problem(added_text::Load_Row_Lacks, info, f.root, n + 1, c.attribute);
                r.stopped = true;
                return r;
            }
            // One test per byte finds the end and any control character
            // before it (the end, 0, is below 0x20 too): a character
            // reference such as &#9; reads as one, which no cell may hold
            // (those XML 1.0 does not allow never reach here).
            size_t len = 0;
            while (static_cast<unsigned char>(v[len]) >= 0x20) ++len;
            if (v[len] != 0) {
                r.problem = Row_Problem(added_text::Load_Control_Character, info, f.root, n + 1, c.attribute);
                r.problem->args.emplace_back(std::to_string(static_cast<unsigned char>(v[len])));
                row = Row{};
                r.stopped = true;
                return r;
            }
            // Cleared and appended, not assigned: a reused row keeps each
            // cell's room, and append skips assign's overlap checks.
            std::string& cell = row.*list.members[k];
            cell.clear();
            cell.append(v, len);
        }
        // A fallback that depends on another cell of the row, now all are read.
        for (size_t k = 0; conditional && k < ncols; ++k) {
            const Column_Info& c = info.columns[k];
            if (values[k] || !c.fallback_if_attribute) continue;
            const int other = info.Column_Of(c.fallback_if_attribute);
            if (other == 0 || row.*list.members[static_cast<size_t>(other - 1)] != c.fallback_if_value)
                row.*list.members[k] = Row{}.*list.members[k];
        }
        done(n, static_cast<const Row&>(row));
        ++n;
        r.rows = static_cast<int>(n);
    }
    return r;
}

template <class Table, class Row>
List_Read Read_List(const Table_File<Table, Row>& f, const Table_List<Table, Row>& list,
                    pugi::xml_node section, std::vector<Row>& rows) {
    return Read_List_Rows(
        f, list, section, rows.size(), [&rows](size_t n) -> Row& { return rows[n]; },
        [](size_t, const Row&) {});
}

// Parses a file's contents and reads each list with `read(index, section)`,
// a List_Read. The parser works in `xml` itself, which it changes. The
// problems that make the file damaged, or none.
template <class Table, class Row, class Read>
std::vector<Problem> Read_Lists_Xml(const Table_File<Table, Row>& f, std::string& xml, Read read) {
    std::vector<Problem> problems;
    pugi::xml_document doc;
    if (std::optional<Problem> p = Parse_Project_Xml(doc, xml, Parse_Options())) {
        problems.push_back(std::move(*p));
        return problems;
    }
    const pugi::xml_node root = First_Node(doc);
    for (size_t li = 0; li < f.lists.size(); ++li) {
        const char* name = f.lists[li].info.section;
        const pugi::xml_node section = name[0] ? root.child(name) : root;
        if (!section) {
            problems.push_back({Problem_Kind::Damage, added_text::Load_No_List, {name}, {"", name, 0, ""}});
            return problems;
        }
        List_Read lr = read(li, section);
        if (lr.problem) problems.push_back(std::move(*lr.problem));
        if (lr.stopped) return problems;
    }
    return problems;
}

// Reads a file's contents into `t`, which must be reset, counting each
// list's rows into `rows_read`. The parser works in `xml` itself, which it
// changes.
template <class Table, class Row>
std::vector<Problem> Read_Table_Xml(const Table_File<Table, Row>& f, std::string& xml, Table& t,
                                    std::vector<int>& rows_read) {
    rows_read.assign(f.lists.size(), 0);
    return Read_Lists_Xml(f, xml, [&](size_t li, pugi::xml_node section) {
        List_Read lr = Read_List(f, f.lists[li], section, t.*f.lists[li].rows);
        rows_read[li] = lr.rows;
        return lr;
    });
}

template <class Table, class Row>
Table_Load<Table> Load_Table_From_String(const Table_File<Table, Row>& f, std::string_view xml,
                                         const std::vector<int>& capacities = {}) {
    Table_Load<Table> r;
    Reset_Table(f, r.table, capacities);
    std::string text(xml);
    r.problems = Read_Table_Xml(f, text, r.table, r.rows_read);
    return r;
}

// The path of a table's file of Keystrel's own, beside its file at `path`;
// empty when the table has none.
template <class Table, class Row>
std::string Beside_Path(const Table_File<Table, Row>& f, const std::string& path) {
    return f.beside.file_name ? Join_Path(Parent_Folder(path), f.beside.file_name) : std::string();
}

// The beside columns of the rows read, from the file of Keystrel's own at
// `path`. An entry is applied only where the row still holds the cell it
// names and every value could stand in the row; otherwise it is set aside,
// told by a warning. A file that cannot be read is a warning too: the device
// file it accompanies is whole.
template <class Table, class Row>
std::vector<Problem> Read_Beside(const Table_File<Table, Row>& f, const std::string& path, Table& t,
                                 const std::vector<int>& rows_read) {
    std::vector<Problem> warnings;
    Project_File_Text text = Read_Project_File(path);
    if (text.missing) return warnings;
    const auto warn = [&](std::optional<Problem> p) {
        p->kind = Problem_Kind::Warning;
        warnings.push_back(std::move(*p));
    };
    if (std::optional<Problem> p = Read_Problem(text, path)) {
        warn(std::move(p));
        return warnings;
    }
    pugi::xml_document doc;
    if (std::optional<Problem> p = Parse_Project_Xml(doc, text.text, Parse_Options())) {
        p->place.file = f.beside.file_name;
        warn(std::move(p));
        return warnings;
    }
    const pugi::xml_node root = First_Node(doc);
    for (size_t li = 0; li < f.lists.size(); ++li) {
        const Table_List<Table, Row>& list = f.lists[li];
        const char* name = list.info.section;
        const pugi::xml_node section = name[0] ? root.child(name) : root;
        const int check_col = list.info.Column_Of(f.beside.row_check);
        std::vector<Row>& rows = t.*list.rows;
        for (pugi::xml_node e = section.child("row"); e; e = e.next_sibling("row")) {
            const std::string number = e.attribute("Row").value();
            const int n =
                In_Range(number, 1, li < rows_read.size() ? rows_read[li] : 0) ? Int_Value(number, 0) : 0;
            const std::string kept_for = e.attribute(f.beside.row_check).value();
            const std::string now =
                n > 0 && check_col > 0
                    ? rows[static_cast<size_t>(n - 1)].*list.members[static_cast<size_t>(check_col - 1)]
                    : std::string();
            bool fits = n > 0 && Trim_View(kept_for) == Trim_View(now);
            std::vector<Problem_Arg> values;
            for (size_t k = 0; k < list.members.size(); ++k) {
                const Column_Info& c = list.info.columns[k];
                const char* v = e.attribute(c.attribute).value();
                if (!c.beside || !v[0]) continue;
                values.emplace_back(std::string(c.attribute) + " " + v);
                fits = fits && First_Control_Character(v) == std::string::npos &&
                       (!c.impossible || c.impossible(v) == 0);
            }
            if (values.empty()) continue;
            if (!fits) {
                warnings.push_back({Problem_Kind::Warning,
                                    added_text::Beside_Set_Aside,
                                    {f.beside.file_name, number, Problem_Arg::Joined(values), kept_for, now},
                                    {f.beside.file_name, List_Name(list.info, f.beside.root), n, ""}});
                continue;
            }
            for (size_t k = 0; k < list.members.size(); ++k)
                if (list.info.columns[k].beside)
                    rows[static_cast<size_t>(n - 1)].*list.members[k] =
                        e.attribute(list.info.columns[k].attribute).value();
        }
    }
    return warnings;
}

// The file of Keystrel's own as a save writes it: an entry for each row in
// use that fills a beside column, with the row's number and its cell of
// `row_check`; an empty text when no row fills one.
template <class Table, class Row>
std::string Beside_To_Xml(const Table_File<Table, Row>& f, const Table& t) {
    std::string out = std::string("<") + f.beside.root + ">";
    bool any = false;
    for (const Table_List<Table, Row>& list : f.lists) {
        const char* section = list.info.section;
        if (section[0]) out += std::string("<") + section + ">";
        const int check_col = list.info.Column_Of(f.beside.row_check);
        const std::vector<Row>& rows = t.*list.rows;
        for (size_t i = 0; i < rows.size() && !Ends_List(list, rows[i]); ++i) {
            std::string entry;
            for (size_t k = 0; k < list.members.size(); ++k) {
                const std::string& v = rows[i].*list.members[k];
                if (!list.info.columns[k].beside || v.empty()) continue;
                entry += std::string(" ") + list.info.columns[k].attribute + "=\"";
                Append_Attribute_Value(entry, v.c_str());
                entry += '"';
            }
            if (entry.empty()) continue;
            any = true;
            out += "<row Row=\"" + std::to_string(i + 1) + "\" " + f.beside.row_check + "=\"";
            if (check_col > 0)
                Append_Attribute_Value(out,
                                       (rows[i].*list.members[static_cast<size_t>(check_col - 1)]).c_str());
            out += '"' + entry + "/>";
        }
        if (section[0]) out += std::string("</") + section + ">";
    }
    out += std::string("</") + f.beside.root + ">";
    return any ? out : std::string();
}

// A missing file gives the reset table without a problem.
template <class Table, class Row>
Table_Load<Table> Load_Table(const Table_File<Table, Row>& f, const std::string& path,
                             const std::vector<int>& capacities = {}) {
    Project_File_Text text = Read_Project_File(path);
    Table_Load<Table> r;
    Reset_Table(f, r.table, capacities);
    r.rows_read.assign(f.lists.size(), 0);
    if (text.missing) return r;
    if (std::optional<Problem> p = Read_Problem(text, path)) {
        r.problems.push_back(std::move(*p));
        return r;
    }
    r.problems = Read_Table_Xml(f, text.text, r.table, r.rows_read);
    Place_In_File(r.problems, path);
    if (r.problems.empty() && f.beside.file_name)
        r.warnings = Read_Beside(f, Beside_Path(f, path), r.table, r.rows_read);
    return r;
}

// The declaration as a generator of other files reads it: the same file,
// lists and columns, but every attribute as written (no check-box state, no
// list item in place of an unknown value), a missing one empty, except the
// `required` ones, whose absence stops the load.
template <class Table, class Row>
Table_File<Table, Row> Raw_Reading(const Table_File<Table, Row>& f,
                                   const std::vector<std::string>& required) {
    Table_File<Table, Row> raw = f;
    for (Table_List<Table, Row>& list : raw.lists)
        for (Column_Info& c : list.info.columns) {
            c.check_state = false;
            c.unknown_reads_as = nullptr;
            c.fallback =
                std::find(required.begin(), required.end(), c.attribute) != required.end() ? nullptr : "";
        }
    return raw;
}

// Loads with each list's capacity for the project the file lies in.
template <class Table, class Row>
Table_Load<Table> Load_Project_Table(const Table_File<Table, Row>& f, const std::string& path) {
    std::vector<int> caps;
    const std::string project = Parent_Folder(path);
    for (const auto& l : f.lists) caps.push_back(l.info.Capacity(project));
    return Load_Table(f, path, caps);
}

// Loads a project's file and calls `fn(list, number, row)` for every row it
// held (number from 1), list by list; a problem from `fn` stops there.
// None, or the load's problems or `fn`'s. A missing file holds no row.
template <class Table, class Row, class Fn>
std::vector<Problem> For_Each_Row_Read(const Table_File<Table, Row>& f, const std::string& path, Fn fn) {
    Table_Load<Table> t = Load_Project_Table(f, path);
    if (t.Damaged()) return std::move(t.problems);
    for (size_t k = 0; k < f.lists.size(); ++k) {
        const std::vector<Row>& rows = t.table.*f.lists[k].rows;
        for (int i = 0; i < t.rows_read[k]; ++i)
            if (std::optional<Problem> p = fn(f.lists[k], i + 1, rows[static_cast<size_t>(i)])) return {*p};
    }
    return {};
}

template <class Table, class Row>
bool Ends_List(const Table_List<Table, Row>& list, const Row& row) {
    return !Filled(row.*list.members[static_cast<size_t>(list.info.key_col - 1)]);
}

// The rows up to the first with an empty key: those a save writes.
template <class Table, class Row>
size_t Rows_In_Use(const Table_List<Table, Row>& list, const std::vector<Row>& rows) {
    size_t n = 0;
    while (n < rows.size() && !Ends_List(list, rows[n])) ++n;
    return n;
}

// The file's contents as a save writes them: each list up to its first row
// with an empty key, every column (hidden ones too) in column order.
template <class Table, class Row>
std::string Table_To_Xml(const Table_File<Table, Row>& f, const Table& t) {
    // Written as text directly, byte for byte what the XML writer makes of
    // the same document (no declaration, no indentation), without building
    // the document first: a save of a full table stays fast.
    std::string out;
    out.reserve(256 * 1024);
    // An element without content closes itself: "<x>" becomes "<x/>".
    const auto close = [&out](const char* name, size_t content_start) {
        if (out.size() == content_start) {
            out.back() = '/';
            out += '>';
        } else {
            out += std::string("</") + name + ">";
        }
    };
    out += std::string("<") + f.root + ">";
    const size_t root_content = out.size();
    for (const Table_List<Table, Row>& list : f.lists) {
        const char* section = list.info.section;
        if (section[0]) out += std::string("<") + section + ">";
        const size_t rows_start = out.size();
        for (const Row& row : t.*list.rows) {
            if (Ends_List(list, row)) break;
            out += "<row";
            for (size_t k = 0; k < list.members.size(); ++k) {
                if (!list.info.columns[k].in_file) continue;
                out += ' ';
                out += list.info.columns[k].attribute;
                out += "=\"";
                const std::string& v = row.*list.members[k];
                // A check-box state that cannot be read counts as unchecked.
                const char* text = !list.info.columns[k].check_state ? v.c_str()
                                   : Trim_View(v) == "Y"             ? "Y"
                                                                     : "N";
                Append_Attribute_Value(out, text);
                out += '"';
            }
            out += "/>";
        }
        if (section[0]) close(section, rows_start);
    }
    close(f.root, root_content);
    out += std::string("<!--") + f.version + "-->";
    return out;
}

// Writes the file anew, atomically. None, or why it could not be written.
template <class Table, class Row>
std::vector<Problem> Save_Table(const Table_File<Table, Row>& f, const std::string& path, const Table& t) {
    const std::string beside = Beside_Path(f, path);
    // What the file of Keystrel's own held that the rows as saved before
    // did not take (another tool moved them) is moved aside, never lost.
    if (!beside.empty() && Is_File(beside) && !Load_Table(f, path).warnings.empty() &&
        Set_Aside_Recovery(beside, Local_Now()).empty())
        return Message_Problems("Cannot set aside " + beside);
    std::vector<Problem> problems = Message_Problems(Write_File_Atomic(path, Table_To_Xml(f, t)));
    if (!problems.empty() || beside.empty()) return problems;
    // A project that never had a column of its own gets no file for it.
    const std::string xml = Beside_To_Xml(f, t);
    if (xml.empty() && !Is_File(beside)) return problems;
    return Message_Problems(
        Write_File_Atomic(beside, xml.empty() ? std::string("<") + f.beside.root + "/>" : xml));
}

enum class Fault_Mode { First, All };

// A failed rule of row `row` (from 1) of a list, naming grid column `col`
// (0: none): "Error row " + row + the rule's text + limit, or the rule's
// text with the row and limit in its "%d"s; then the rule's tail and, when
// `blank_after_number`, why a number with a blank after it is refused.
Problem Rule_Problem(const List_Info& list, const char* file, const char* root, int row, int col,
                     const Rule_Fault& f, bool blank_after_number);
// Whether a refused cell's text looks like a number but has a blank after
// it ("2000 "), which the integer reading refuses.
bool Blank_After_Number(std::string_view text);

// Where a validation goes after a row.
enum class Row_Check { Next_Row, Next_List, Stop };

// Validates row `i` (from 0) of list `li` into `problems`: the list ends at
// its first row with an empty key (past it, skipping such rows, when the
// list says so); a disabled row is skipped; in First mode the first fault
// stops the validation.
template <class Table, class Row>
Row_Check Validate_Row(const Table_File<Table, Row>& f, size_t li, size_t i, const Row& row,
                       Check_Context& ctx, Fault_Mode mode, std::vector<Problem>& problems) {
    const Table_List<Table, Row>& list = f.lists[li];
    if (Ends_List(list, row)) return list.info.validate_all_rows ? Row_Check::Next_Row : Row_Check::Next_List;
    const int enable = list.info.enable_col;
    if (enable > 0 && !Enabled(list.info, row.*list.members[static_cast<size_t>(enable - 1)]))
        return Row_Check::Next_Row;
    for (const Rule<Row>& rule : list.rules) {
        if (rule.shown_with && !list.Shows(rule.shown_with)) continue;
        const std::optional<Rule_Fault> rf = rule.check(row, ctx);
        if (!rf) continue;
        problems.push_back(Rule_Problem(list.info, f.file_name, f.root, static_cast<int>(i) + 1,
                                        list.Column_Of(rule.cell), *rf,
                                        rule.cell && Blank_After_Number(row.*rule.cell)));
        if (mode == Fault_Mode::First) return Row_Check::Stop;
    }
    return Row_Check::Next_Row;
}

inline void Begin_Validation_Of(const std::function<void(Check_Context&)>& begin, Check_Context& ctx,
                                char decimal_separator) {
    ctx.decimal_separator = (decimal_separator == '.' || decimal_separator == ',') ? decimal_separator : ',';
    if (begin) begin(ctx);
}

// Validates the enabled rows of each list (see Validate_Row), then what only
// the whole table can tell. First: stops at the first fault, as the dialogs
// do. All: every failed rule of every row. `ctx_out` receives what the rules
// shared (the S7 connection table, say).
template <class Table, class Row>
std::vector<Problem> Validate_Table(const Table_File<Table, Row>& f, const Table& t, char decimal_separator,
                                    Fault_Mode mode = Fault_Mode::First, Check_Context* ctx_out = nullptr) {
    std::vector<Problem> problems;
    Check_Context local;
    Check_Context& ctx = ctx_out ? *ctx_out : local;
    Begin_Validation_Of(f.begin_validation, ctx, decimal_separator);
    for (size_t li = 0; li < f.lists.size(); ++li) {
        const std::vector<Row>& rows = t.*f.lists[li].rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row_Check next = Validate_Row(f, li, i, rows[i], ctx, mode, problems);
            if (next == Row_Check::Stop) return problems;
            if (next == Row_Check::Next_List) break;
        }
    }
    // What only the whole table can tell: reported without a row.
    std::optional<Rule_Fault> whole;
    if (f.total_rows_text != 0 && !f.lists.empty()) {
        size_t used = 0;
        for (const Table_List<Table, Row>& list : f.lists) used += Rows_In_Use(list, t.*list.rows);
        const size_t limit = (t.*f.lists.front().rows).size();
        if (used > limit) whole = Rule_Fault{f.total_rows_text, std::to_string(limit)};
    }
    if (!whole && f.end_validation) whole = f.end_validation(t, ctx);
    if (whole)
        problems.push_back({Problem_Kind::Error,
                            Problem::No_Text,
                            {Problem_Arg::Text(whole->text), whole->suffix},
                            {f.file_name, "", 0, ""}});
    return problems;
}

// A project file checked as its dialog checks it: missing (the dialog's
// defaults), or its problems: why it is damaged (then nothing is
// validated), else the faults its validation finds.
struct File_Check {
    bool missing = false;
    std::vector<Problem> problems;

    bool Damaged() const {
        return std::any_of(problems.begin(), problems.end(),
                           [](const Problem& p) { return p.kind == Problem_Kind::Damage; });
    }
};

// Checks a project's file as loading it whole and validating the table
// would, with each list's capacity for the project. A table without checks
// of the whole is validated row by row as it is read, in one reused row:
// checking a large file then holds no table in memory.
template <class Table, class Row>
File_Check Check_Project_File(const Table_File<Table, Row>& f, const std::string& path,
                              char decimal_separator, Fault_Mode mode) {
    File_Check c;
    if (f.total_rows_text != 0 || f.end_validation) {
        c.missing = !Is_File(path);
        const Table_Load<Table> r = Load_Project_Table(f, path);
        c.problems = r.Damaged() ? r.problems : Validate_Table(f, r.table, decimal_separator, mode);
        return c;
    }
    Project_File_Text text = Read_Project_File(path);
    c.missing = text.missing;
    if (std::optional<Problem> p = Read_Problem(text, path)) {
        c.problems.push_back(std::move(*p));
        return c;
    }
    const std::string project = Parent_Folder(path);
    Check_Context ctx;
    Begin_Validation_Of(f.begin_validation, ctx, decimal_separator);
    bool stopped = false;
    Row scratch;
    const Row reset{};
    // Validates rows from `i` on, up to the list's end or a stop.
    const auto check = [&](size_t li, size_t i, const Row& row, bool& list_ended) {
        if (stopped || list_ended) return;
        const Row_Check next = Validate_Row(f, li, i, row, ctx, mode, c.problems);
        stopped = next == Row_Check::Stop;
        list_ended = next == Row_Check::Next_List;
    };
    const auto check_list = [&](size_t li, pugi::xml_node section) {
        const size_t capacity = static_cast<size_t>(std::max(f.lists[li].info.Capacity(project), 0));
        bool list_ended = false;
        List_Read lr;
        if (section)
            lr = Read_List_Rows(
                f, f.lists[li], section, capacity, [&scratch](size_t) -> Row& { return scratch; },
                [&](size_t i, const Row& row) { check(li, i, row, list_ended); });
        // The reset rows after those the file held.
        for (size_t i = static_cast<size_t>(lr.rows); i < capacity && !stopped && !list_ended; ++i)
            check(li, i, reset, list_ended);
        return lr;
    };
    if (text.missing) {
        for (size_t li = 0; li < f.lists.size(); ++li) check_list(li, pugi::xml_node());
        return c;
    }
    std::vector<Problem> damage = Read_Lists_Xml(f, text.text, check_list);
    if (!damage.empty()) {
        Place_In_File(damage, path);
        c.problems = std::move(damage);
    }
    return c;
}

// An empty grid of `capacity` data rows for a list: row numbers in column 0,
// every data row reset. Headers are the dialog's (texts).
Table_Model Make_Grid(const List_Info& list, int capacity);

template <class Table, class Row>
void Rows_To_Grid(const Table_List<Table, Row>& list, const std::vector<Row>& rows, Table_Model& grid) {
    const int n = std::min(static_cast<int>(rows.size()), grid.Data_Rows());
    const int ncols = std::min(static_cast<int>(list.members.size()), grid.Col_Count() - 1);
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < ncols; ++k) grid.Set_Cell(k + 1, r + 1, rows[r].*list.members[k]);
}

// The grid's data cells as rows, as many as the grid has.
template <class Table, class Row>
std::vector<Row> Rows_From_Grid(const Table_List<Table, Row>& list, const Table_Model& grid) {
    std::vector<Row> rows(static_cast<size_t>(grid.Data_Rows()));
    const int ncols = std::min(static_cast<int>(list.members.size()), grid.Col_Count() - 1);
    for (int r = 0; r < grid.Data_Rows(); ++r)
        for (int k = 0; k < ncols; ++k) rows[r].*list.members[k] = grid.Cell(k + 1, r + 1);
    return rows;
}

}  // namespace ks
