#pragma once
// A table file as a declaration: its root, its lists, each list's columns
// (file attribute, row field, grid look, editor, fallback) and its validation
// rules. One generic reader, writer, validator and grid conversion
// (table_ops.h) and one editor dialog serve every declared table, so a new
// table is data plus its few special behaviours.
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_util.h"
#include "tables/table_model.h"
#include "texts/text_table.h"

namespace ks {

// Stands for the platform's window colour instead of a fixed one.
inline constexpr uint32_t Window_Colour = 0xFFFFFFFFu;

// How a delete question carries the row number: appended to the text, or in
// place of a "%d" inside it.
enum class Question_Form { Number_Appended, Percent_D };

// How a column shows in its grid: read by the windows only, never by the
// reading, writing, validation or the command line.
struct Column_Look {
    int header = 0;                   // header text
    int hint = 0;                     // header hint text
    int width = 64;                   // pixels
    uint32_t colour = Window_Colour;  // 0xRRGGBB cell background
    // A double click on a data cell edits its text in a dialog of the
    // table's editor (Table_Editor::Edit_Cell_In_Dialog) instead of in place.
    bool edited_in_dialog = false;
};

// The row-type-free part of a column: everything a grid, a file and a message
// need to know of it.
struct Column_Info {
    const char* attribute = "";              // file attribute; also the stable name in exports
    Column_Spec spec;                        // editor kind, length limit, items
    const char* fallback = nullptr;          // what a missing attribute reads as; nullptr: required
    const char* unknown_reads_as = nullptr;  // a loaded value outside the items reads as this
    bool hidden = false;
    // False for a column that only the grid holds: files neither give nor
    // keep it, and a loaded row has its fallback there.
    bool in_file = true;
    // With in_file false: kept in the table's file of Keystrel's own beside
    // the device's file (Table_File::beside), so loads and saves keep it.
    bool beside = false;

    // Whether a file keeps the column: the device's, or the beside file.
    bool Kept() const { return in_file || beside; }
    // A check box whose state is held apart from any text: a loaded "N"
    // reads as unchecked, anything else (a missing attribute too) as
    // checked; a save writes "Y" when checked and "N" otherwise. Set for the
    // check-box columns of a list with `check_states`.
    bool check_state = false;
    // The fallback applies only when the row's cell of this attribute, as
    // read, is exactly `fallback_if_value`; otherwise a missing attribute
    // reads as the reset value. nullptr: always.
    const char* fallback_if_attribute = nullptr;
    const char* fallback_if_value = nullptr;
    // Items that follow a size the dialog sets when shown (positions of an
    // array): made with each grid and anew at each showing, in place of
    // spec.choices. nullptr: spec.choices as declared.
    std::vector<std::string> (*items)() = nullptr;
    // Why a filled cell can stand in no row, enabled or not (an address no
    // device can have): the index of a text beginning with ": ", else 0.
    // Imports that validate refuse such cells by row and column; the
    // dialog's validation looks at enabled rows only. nullptr: any text can.
    int (*impossible)(std::string_view text) = nullptr;
    Column_Look look;
};

// How a list shows in its editor: read by the windows only.
struct List_Look {
    int number_header = Text_Not_Set;  // header text of the row-number column
    int tab_text = Text_Not_Set;       // caption of the list's page when a file has several lists
    // The grid's conveniences: row selection by a click on the row number,
    // header double-click sizing, Enter jump and header hints.
    bool conveniences = true;
    int row_height = 0;          // pixels, rows the user may resize; 0 = the grid's own, fixed
    const char* grid_name = "";  // object name of the grid widget (ACG_...)
    const char* page_name = "";  // object name of its page (TS_...)
};

// The row-type-free part of a list.
struct List_Info {
    const char* section = "";   // element holding the rows; "" = rows directly under the root
    const char* cli_name = "";  // stable name of the list for the command line
    int capacity = 0;           // data rows
    // A capacity that depends on the project (nullptr: `capacity` always).
    int (*capacity_of_project)(const std::string& project_path) = nullptr;
    int key_col = 1;     // grid column whose empty (trimmed) cell ends the list
    int enable_col = 0;  // grid column of the Enable box; 0 when the list has none
    // "Error row " that starts every message; a list whose rules never fail
    // may leave it unset.
    int error_row_text = Text_Not_Set;
    int delete_question = Text_Not_Set;
    Question_Form question_form = Question_Form::Number_Appended;
    bool insert_sets_enable = true;
    // The Enable cell counts as yes when, trimmed and upper-cased, it is "Y"
    // (else only a trimmed "Y" does).
    bool enable_any_case = false;
    // How a fault message carries the row number (and the limit): after
    // `error_row_text`, or in the "%d"s of the rule's own text.
    Question_Form fault_form = Question_Form::Number_Appended;
    // The check boxes hold states apart from the cell text, and the row
    // commands are their check-box variants (Grid_*_Row_Check).
    bool check_states = false;
    // The validation walks every row, skipping the rows with an empty key
    // instead of stopping at the first (the save still stops there).
    bool validate_all_rows = false;
    // Column 0 numbers the enabled rows (1, 2, 3, ...) and leaves the
    // others blank, instead of numbering every row.
    bool number_enabled_rows = false;
    // Cells that depend on the rest of their row; nullptr: none do.
    // After the user has set one cell (typed or chosen), may set others.
    void (*cell_set)(Table_Model& grid, int col, int row) = nullptr;
    // Whether the user may not edit a cell, given its row.
    bool (*cell_locked)(const Table_Model& grid, int col, int row) = nullptr;
    std::vector<Column_Info> columns;    // grid column k+1 shows columns[k]
    std::vector<std::string> reset_row;  // a reset row's cells, one per column
    List_Look look;

    int Capacity(const std::string& project_path) const {
        return capacity_of_project ? capacity_of_project(project_path) : capacity;
    }
    // Grid column of an attribute; 0 when the list has none of that name.
    int Column_Of(std::string_view attribute) const;
};

// What the validation of one table passes from row to row (the S7 lists
// share one table of PLC connections, for example).
struct Check_Context {
    char decimal_separator = ',';
    std::any state;
};

// A failed rule: its text and what follows the text (the limit, for texts
// that end open).
struct Rule_Fault {
    int text = 0;
    std::string suffix;
    int tail = 0;  // a text after the suffix; 0: none
};

template <class Row>
struct Rule {
    std::string Row::*cell = nullptr;  // the cell the fault names
    std::function<std::optional<Rule_Fault>(const Row&, Check_Context&)> check;
    // The rule runs only while the list shows the column of this field
    // (nullptr: always): what the user cannot see, he cannot be told to mend.
    std::string Row::*shown_with = nullptr;
    // Every text its faults can name, for the manual's list of messages.
    std::vector<int> texts = {};
};

// Whether a message gives the limit after its text.
enum class Limit { Hidden, Shown };

// Integer value (default -1) from lo to hi.
bool In_Range(std::string_view text, int32_t lo, int32_t hi);
// Not empty after trimming.
bool Filled(std::string_view text);

// The rule vocabulary.
template <class Row>
Rule<Row> Int_In(std::string Row::*m, int32_t lo, int32_t hi, int text, Limit limit = Limit::Hidden) {
    return {m,
            [=](const Row& r, Check_Context&) -> std::optional<Rule_Fault> {
                if (In_Range(r.*m, lo, hi)) return std::nullopt;
                return Rule_Fault{text, limit == Limit::Shown ? std::to_string(hi) : std::string()};
            },
            nullptr,
            {text}};
}

template <class Row>
Rule<Row> Not_Empty(std::string Row::*m, int text) {
    return {m,
            [=](const Row& r, Check_Context&) -> std::optional<Rule_Fault> {
                if (Filled(r.*m)) return std::nullopt;
                return Rule_Fault{text, {}};
            },
            nullptr,
            {text}};
}

// One of the given texts exactly (case counts).
template <class Row>
Rule<Row> One_Of(std::string Row::*m, std::vector<std::string> items, int text) {
    return {m,
            [=, items = std::move(items)](const Row& r, Check_Context&) -> std::optional<Rule_Fault> {
                for (const std::string& i : items)
                    if (r.*m == i) return std::nullopt;
                return Rule_Fault{text, {}};
            },
            nullptr,
            {text}};
}

// Empty, or a real number with either decimal mark.
bool Real_Or_Empty_Text(std::string_view text, char decimal_separator);
template <class Row>
Rule<Row> Real_Or_Empty(std::string Row::*m, int text) {
    return {m,
            [=](const Row& r, Check_Context& c) -> std::optional<Rule_Fault> {
                if (Real_Or_Empty_Text(r.*m, c.decimal_separator)) return std::nullopt;
                return Rule_Fault{text, {}};
            },
            nullptr,
            {text}};
}

// The rule applies only to rows for which `when` holds.
template <class Row, class When>
Rule<Row> If(When when, Rule<Row> rule) {
    auto inner = std::move(rule.check);
    rule.check = [when, inner = std::move(inner)](const Row& r,
                                                  Check_Context& c) -> std::optional<Rule_Fault> {
        if (!when(r)) return std::nullopt;
        return inner(r, c);
    };
    return rule;
}

// The rule runs only while the column of `m` is shown.
template <class Row>
Rule<Row> If_Shown(std::string Row::*m, Rule<Row> rule) {
    rule.shown_with = m;
    return rule;
}

// A check that is not one of the above: returns the fault or nothing.
// `texts` names every text its faults can carry.
template <class Row, class Fn>
Rule<Row> Custom(std::string Row::*m, Fn fn, std::vector<int> texts = {}) {
    return {m, std::move(fn), nullptr, std::move(texts)};
}

// Whether the cell's integer value (default -1) is one of `values`.
template <class Row>
auto Int_Is(std::string Row::*m, std::vector<int32_t> values) {
    return [m, values = std::move(values)](const Row& r) {
        const int32_t v = Int_Value(r.*m, -1);
        for (int32_t x : values)
            if (v == x) return true;
        return false;
    };
}

// Integer value (default -1) equal to one of `values`.
template <class Row>
Rule<Row> Int_One_Of(std::string Row::*m, std::vector<int32_t> values, int text) {
    return {
        m,
        [text, in = Int_Is(m, std::move(values))](const Row& r, Check_Context&) -> std::optional<Rule_Fault> {
            if (in(r)) return std::nullopt;
            return Rule_Fault{text, {}};
        },
        nullptr,
        {text}};
}

// Empty or "None" (trimmed), or an integer from 0 to hi; the message gives
// the limit and then the text `tail` (" or None").
template <class Row>
Rule<Row> Position_Or_None(std::string Row::*m, int32_t hi, int text, int tail) {
    return {m,
            [=](const Row& r, Check_Context&) -> std::optional<Rule_Fault> {
                const std::string_view t = Trim_View(r.*m);
                if (t.empty() || t == "None" || In_Range(r.*m, 0, hi)) return std::nullopt;
                return Rule_Fault{text, std::to_string(hi), tail};
            },
            nullptr,
            {text}};
}

// Whether the cell, trimmed, is exactly `text`.
template <class Row>
auto Trimmed_Is(std::string Row::*m, std::string text) {
    return [m, text = std::move(text)](const Row& r) { return Trim_View(r.*m) == text; };
}

template <class When>
auto Not(When when) {
    return [when](const auto& r) { return !when(r); };
}

// Whether the count cell's integer value (default -1) is at least k: the
// k-th of the row's items (bytes of a frame, say) is in use.
template <class Row>
auto At_Least(std::string Row::*count, int32_t k) {
    return [count, k](const Row& r) { return Int_Value(r.*count, -1) >= k; };
}

// Whether the cell, trimmed and upper-cased (a to z only), equals `upper`.
template <class Row>
auto Trimmed_Upper_Is(std::string Row::*m, std::string upper) {
    return [m, upper = std::move(upper)](const Row& r) { return Upper_Ascii_Equals(Trim_View(r.*m), upper); };
}

// Whether the cell, upper-cased (a to z only), equals `upper`.
template <class Row>
auto Upper_Is(std::string Row::*m, std::string upper) {
    return [m, upper = std::move(upper)](const Row& r) { return Upper_Ascii_Equals(r.*m, upper); };
}

// One column of a list of `Row`s: its shared part and the row field it shows.
template <class Row>
struct Table_Column {
    Column_Info info;
    std::string Row::*member;
};

// A column whose items come from `items` when a grid is made.
template <class Row>
Table_Column<Row> With_Items(Table_Column<Row> c, std::vector<std::string> (*items)()) {
    c.info.items = items;
    return c;
}

template <class Row>
Table_Column<Row> With_Impossible(Table_Column<Row> c, int (*impossible)(std::string_view)) {
    c.info.impossible = impossible;
    return c;
}

// One list of a table file holding `Table`'s rows of type `Row`.
template <class Table, class Row>
struct Table_List {
    List_Info info;
    std::vector<Row> Table::*rows = nullptr;
    std::vector<std::string Row::*> members;  // parallel to info.columns
    std::vector<Rule<Row>> rules;             // in the order their messages must come

    // Fills `info.columns`, `members`, the reset row and the key and Enable
    // columns from the declared columns.
    Table_List(List_Info list, std::vector<Row> Table::*list_rows, std::string Row::*key,
               std::string Row::*enable, std::vector<Table_Column<Row>> cols,
               std::vector<Rule<Row>> list_rules)
        : info(std::move(list)), rows(list_rows), rules(std::move(list_rules)) {
        const Row reset{};
        for (size_t k = 0; k < cols.size(); ++k) {
            info.columns.push_back(std::move(cols[k].info));
            members.push_back(cols[k].member);
            info.reset_row.push_back(reset.*cols[k].member);
            if (info.check_states && info.columns.back().spec.kind == Editor_Kind::Check)
                info.columns.back().check_state = true;
            if (cols[k].member == key) info.key_col = static_cast<int>(k) + 1;
            if (enable && cols[k].member == enable) info.enable_col = static_cast<int>(k) + 1;
        }
    }

    // Grid column showing a field; 0 when none does.
    int Column_Of(std::string Row::*m) const {
        for (size_t k = 0; k < members.size(); ++k)
            if (members[k] == m) return static_cast<int>(k) + 1;
        return 0;
    }
    // Whether the list has a column for the field and shows it.
    bool Shows(std::string Row::*m) const {
        const int c = Column_Of(m);
        return c > 0 && !info.columns[static_cast<size_t>(c - 1)].hidden;
    }
};

// A file of Keystrel's own in the project folder, beside the device's file,
// holding the columns the device never reads (Column_Info::beside): one
// entry per row that fills any, with the row's number and its cell of
// `row_check`, so rows that another tool moved are noticed, not mixed up.
struct Beside_File {
    const char* file_name = nullptr;  // nullptr: the table has none
    const char* root = "";
    const char* row_check = "";  // the device file's attribute an entry names its row by
};

template <class Table, class Row>
struct Table_File {
    const char* file_name;  // in the project folder
    const char* root;       // root element written
    const char* version;    // the comment after the root
    std::vector<Table_List<Table, Row>> lists;
    // Run before a validation, to set up what its rules share.
    std::function<void(Check_Context&)> begin_validation;
    // Run after the rows: a fault of the table as a whole (its message
    // carries no row), or nothing.
    std::function<std::optional<Rule_Fault>(const Table&, Check_Context&)> end_validation = nullptr;
    // When set, the rows of all lists together (each list up to its first
    // empty key) may not outnumber one list's capacity; else this text
    // followed by that capacity.
    int total_rows_text = 0;
    Beside_File beside = {};
};

// Number texts "0" to count-1, for position-like list columns.
std::vector<std::string> Number_Items(int count);
// The same as an `items` function: a long list made only with a grid, not
// by every reader of the declaration.
template <int Count>
std::vector<std::string> Number_Items_Of() {
    return Number_Items(Count);
}

}  // namespace ks
