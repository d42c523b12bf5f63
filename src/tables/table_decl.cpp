/*
 * Builds the grids that hold a project's declared lists and answers questions about them: column
 * lookup by attribute, cell checks, problems placed at a list's row, and reading one XML row's
 * attributes into column slots. Make_Grid turns a List_Info into a Table_Model whose column 0 has
 * an empty spec, so list columns count from 1, and fills rows 1 to capacity with the reset row;
 * Make_Grids does this for every list. Problems name a list by its section, or by the root when
 * the section is empty, and Grid_Spot_Of matches that name to find the list, row and column again.
 */
#include "tables/table_decl.h"

#include <algorithm>
#include <cstring>

#include "core/text_util.h"
#include "tables/conversions.h"
#include "tables/table_access.h"
#include "tables/table_ops.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

// Columns count from 1, so 0 can mean no column has this attribute, which Grid_Spot_Of passes on
// as the row as a whole.
int List_Info::Column_Of(std::string_view attribute) const {
    for (size_t k = 0; k < columns.size(); ++k)
        if (attribute == columns[k].attribute) return static_cast<int>(k) + 1;
    return 0;
}

bool In_Range(std::string_view text, int32_t lo, int32_t hi) {
    const int32_t v = Int_Value(text, -1);
    return v >= lo && v <= hi;
}

bool Filled(std::string_view text) { return !Trim_View(text).empty(); }

bool Real_Or_Empty_Text(std::string_view text, char decimal_separator) {
    (void)decimal_separator;  // either mark reads
    // A blank text passes, as an unfilled optional number.
    return !Filled(text) || Reads_As_Real(text);
}

// Items are "0" up to count-1, e.g. 3 gives "0", "1", "2"; a negative count gives none.
std::vector<std::string> Number_Items(int count) {
    std::vector<std::string> v;
    v.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) v.push_back(std::to_string(i));
    return v;
}

const char* List_Name(const List_Info& list, const char* root) {
    return list.section[0] ? list.section : root;
}

// The place holds no file, only the list's name, the row and the column, which is what
// Grid_Spot_Of reads back.
Problem Row_Problem(int text, const List_Info& list, const char* root, size_t row, const char* column) {
    const std::string n = std::to_string(row);
    return {Problem_Kind::Damage,
            text,
            {n, List_Name(list, root), column},
            {"", List_Name(list, root), static_cast<int>(row), column}};
}

namespace {

bool Same_Attribute(const char* name, const Column_Info& c) {
    // The first characters are compared before strcmp to turn most names away cheaply; a column
    // that is not in the file never matches, so its attribute is ignored.
    return name[0] == c.attribute[0] && std::strcmp(name, c.attribute) == 0 && c.in_file;
}

}  // namespace

// values gets one slot per column, null where the row has no attribute for it. The search wraps
// around once from the column after the last match: with 3 columns, next = 2 and a name of column
// 0, i = 1 gives j = 3 - 3 = 0.
void Read_Row_Attributes(pugi::xml_node row, const List_Info& list, std::vector<const char*>& values) {
    const size_t n = list.columns.size();
    values.assign(n, nullptr);
    // Without columns, cols[0] would not exist.
    if (n == 0) return;
    const Column_Info* cols = list.columns.data();
    size_t next = 0;
    for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        // Files written by the program hold the attributes in column order,
        // so the column after the previous match usually is the one.
        size_t k = next;
        if (!Same_Attribute(name, cols[k])) {
            k = n;
            for (size_t i = 1; i < n; ++i) {
                const size_t j = next + i < n ? next + i : next + i - n;
                if (Same_Attribute(name, cols[j])) {
                    k = j;
                    break;
                }
            }
            // An attribute of no column is skipped and leaves next where it was.
            if (k == n) continue;
        }
        if (!values[k]) values[k] = a.value();  // of repeated ones the first counts
        next = k + 1 == n ? 0 : k + 1;
    }
}

bool Blank_After_Number(std::string_view text) {
    // True only for a text that ends in a blank or control character, does not read as an integer
    // as it is, but does once those trailing characters are removed.
    if (text.empty() || static_cast<unsigned char>(text.back()) > ' ' || Int_Value_Opt(text)) return false;
    std::string_view kept = text;
    while (!kept.empty() && static_cast<unsigned char>(kept.back()) <= ' ') kept.remove_suffix(1);
    return Int_Value_Opt(kept).has_value();
}

Problem Rule_Problem(const List_Info& list, const char* file, const char* root, int row, int col,
                     const Rule_Fault& f, bool blank_after_number) {
    Problem p{Problem_Kind::Error,
              Problem::No_Text,
              {},
              {file, List_Name(list, root), row,
               col > 0 ? list.columns[static_cast<size_t>(col - 1)].attribute : ""}};
    // In the Percent_D form the fault's own text is the message; otherwise the list's error-row
    // text leads and the fault's text is an argument. A col of 0 leaves the column empty.
    if (list.fault_form == Question_Form::Percent_D) {
        p.text = f.text;
        p.args = {std::to_string(row), f.suffix};
    } else {
        p.args = {Problem_Arg::Text(list.error_row_text), std::to_string(row), Problem_Arg::Text(f.text),
                  f.suffix};
    }
    if (f.tail) p.args.push_back(Problem_Arg::Text(f.tail));
    if (blank_after_number) p.args.push_back(Problem_Arg::Text(added_text::Blank_After_Number));
    return p;
}

const char* Cell_After_Fallback(const Column_Info& col, const char* value) {
    // For a check-state column anything but exactly "N", a missing value included, reads as "Y". A
    // missing value gives the fallback; a value outside the choices gives unknown_reads_as when
    // one is set.
    if (col.check_state) return value && std::strcmp(value, "N") == 0 ? "N" : "Y";
    if (!value) return col.fallback;
    if (col.unknown_reads_as &&
        std::find(col.spec.choices.begin(), col.spec.choices.end(), value) == col.spec.choices.end())
        return col.unknown_reads_as;
    return value;
}

Table_Model Make_Grid(const List_Info& list, int capacity) {
    std::vector<Column_Spec> specs{Column_Spec{}};
    for (size_t k = 0; k < list.columns.size(); ++k) {
        const Column_Info& c = list.columns[k];
        specs.push_back(c.spec);
        if (c.items) specs.back().choices = c.items();
        // A check column's box counts as ticked on reset when its reset cell trims to "Y".
        specs.back().ticked_when_reset = c.spec.kind == Editor_Kind::Check && k < list.reset_row.size() &&
                                         Trim_View(list.reset_row[k]) == "Y";
    }
    // enable_col indexes specs directly because specs[0] is the empty column 0.
    if (list.enable_any_case && list.enable_col > 0 && static_cast<size_t>(list.enable_col) < specs.size())
        specs[static_cast<size_t>(list.enable_col)].yes_any_case = true;
    Table_Model grid(capacity + 1, std::move(specs));
    grid.Separate_Checks = list.check_states;
    // Empty reset cells are skipped and keep the grid's own default.
    for (int r = 1; r <= capacity; ++r)
        for (size_t k = 0; k < list.reset_row.size(); ++k)
            if (!list.reset_row[k].empty()) grid.Set_Cell(static_cast<int>(k) + 1, r, list.reset_row[k]);
    return grid;
}

void Refresh_Items(const List_Info& list, Table_Model& grid) {
    for (size_t k = 0; k < list.columns.size(); ++k)
        if (list.columns[k].items) grid.Column(static_cast<int>(k) + 1).choices = list.columns[k].items();
}

bool Enabled(const List_Info& list, std::string_view cell) {
    // With enable_any_case a "y" enables the row too.
    return list.enable_any_case ? Upper_Ascii_Equals(Trim_View(cell), "Y") : Trim_View(cell) == "Y";
}

std::vector<Table_Model> Make_Grids(const Table_Access& t, const std::string& project_path) {
    std::vector<Table_Model> grids;
    for (int i = 0; i < t.List_Count(); ++i)
        grids.push_back(Make_Grid(t.List(i), t.List(i).Capacity(project_path)));
    return grids;
}

Grid_Spot Grid_Spot_Of(const Table_Access& t, const Problem_Place& place) {
    Grid_Spot spot;
    // Row 0 is a fault of the whole file, and a name no list has also leaves the spot at its
    // defaults.
    if (place.row == 0) return spot;
    for (int i = 0; i < t.List_Count(); ++i) {
        const List_Info& list = t.List(i);
        if (place.list != List_Name(list, t.Root())) continue;
        spot.list = i;
        spot.row = place.row;
        spot.col = place.column.empty() ? 0 : list.Column_Of(place.column);
        break;
    }
    return spot;
}

}  // namespace ks
