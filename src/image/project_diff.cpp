/*
 * Compares two project folders file by file and renders the result as lines or as JSON.
 * Diff_Projects handles ParGen.xml, S7_Protocol.xml and KNX_SetAccess.xml in that order. For each
 * file it notes presence on one side only, loads both sides, keeps the first load problems it
 * meets, and then appends Setting entries or Changed, Added and Removed row entries. Diff_Line,
 * Diff_Text and Diff_Json only read the finished Project_Diff, so both outputs list entries in the
 * order they were appended.
 */
#include "image/project_diff.h"

#include <pugixml.hpp>

#include "core/text_util.h"
#include "formats/xml_util.h"
#include "image/image_decode.h"
#include "settings/par_gen.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {

namespace {

// Each differing element becomes its own Setting entry with an empty list, row 0 and one cell
// holding the old and new text.
void Diff_Settings(const ParGenSettings& a, const ParGenSettings& b, Project_Diff& d) {
    // Defaults filled in: a missing element and its default compare equal.
    const auto ea = Settings_Elements(a), eb = Settings_Elements(b);
    // Both lists come from the one writer: same names in the same order.
    for (size_t i = 0; i < ea.size() && i < eb.size(); ++i)
        if (ea[i].second != eb[i].second)
            d.entries.push_back(
                {Diff_Kind::Setting, "ParGen.xml", {}, 0, {{ea[i].first, ea[i].second, eb[i].second}}});
}

// Gives a whole added or removed row's non-empty kept cells, with the value on the old side for a
// removed row and on the new side for an added one; Diff_Line prints only that side.
template <class Table, class Row>
std::vector<Cell_Difference> Filled_Cells(const Table_List<Table, Row>& list, const Row& r, bool old_side) {
    std::vector<Cell_Difference> cells;
    for (size_t k = 0; k < list.members.size(); ++k) {
        const std::string& v = r.*list.members[k];
        if (!list.info.columns[k].Kept() || v.empty()) continue;
        cells.push_back(
            {list.info.columns[k].attribute, old_side ? v : std::string(), old_side ? std::string() : v});
    }
    return cells;
}

// Rows are matched by index up to the shorter in-use count, and the rest of the longer side become
// Removed or Added entries. For example, 5 rows in use in `a` and 3 in `b` give Changed checks on
// rows 1 to 3 and Removed entries for rows 4 and 5.
template <class Table, class Row>
void Diff_Table(const Table_File<Table, Row>& f, const Table& a, const Table& b, Project_Diff& d) {
    for (const Table_List<Table, Row>& list : f.lists) {
        const std::vector<Row>& ra = a.*list.rows;
        const std::vector<Row>& rb = b.*list.rows;
        const size_t na = Rows_In_Use(list, ra), nb = Rows_In_Use(list, rb);
        // A list whose section text is empty is reported under the file's root name instead.
        const std::string name = list.info.section[0] ? list.info.section : f.root;
        for (size_t i = 0; i < na && i < nb; ++i) {
            std::vector<Cell_Difference> cells;
            for (size_t k = 0; k < list.members.size(); ++k) {
                const std::string& va = ra[i].*list.members[k];
                const std::string& vb = rb[i].*list.members[k];
                if (list.info.columns[k].Kept() && va != vb)
                    cells.push_back({list.info.columns[k].attribute, va, vb});
            }
            if (!cells.empty())
                d.entries.push_back(
                    {Diff_Kind::Changed, f.file_name, name, static_cast<int>(i) + 1, std::move(cells)});
        }
        for (size_t i = nb; i < na; ++i)
            d.entries.push_back({Diff_Kind::Removed, f.file_name, name, static_cast<int>(i) + 1,
                                 Filled_Cells(list, ra[i], true)});
        for (size_t i = na; i < nb; ++i)
            d.entries.push_back({Diff_Kind::Added, f.file_name, name, static_cast<int>(i) + 1,
                                 Filled_Cells(list, rb[i], false)});
    }
}

// Only a file present on exactly one side gives an entry; a file in `a` alone is Missing_In_B.
void Missing(const char* file, const std::string& a, const std::string& b, Project_Diff& d) {
    const bool in_a = Is_File(Join_Path(a, file)), in_b = Is_File(Join_Path(b, file));
    if (in_a != in_b)
        d.entries.push_back({in_a ? Diff_Kind::Missing_In_B : Diff_Kind::Missing_In_A, file, {}, 0, {}});
}

// The first call with a non-empty list wins, and later problems are dropped. Under the order
// Diff_Projects uses, `a`'s ParGen.xml problems take precedence over everything after them.
void Keep_Damage(const std::vector<Problem>& damage, Project_Diff& d) {
    if (d.damage.empty()) d.damage = damage;
}

const char* Kind_Name(Diff_Kind k) {
    switch (k) {
        case Diff_Kind::Setting:
            return "setting";
        case Diff_Kind::Changed:
            return "changed";
        case Diff_Kind::Added:
            return "added";
        case Diff_Kind::Removed:
            return "removed";
        case Diff_Kind::Missing_In_A:
            return "missing_in_a";
        case Diff_Kind::Missing_In_B:
            return "missing_in_b";
    }
    // Reached only for a value outside the enumerators; it gives an empty name.
    return "";
}

// A value between quotes, with a quote, backslash or control character in
// it escaped, so a line always reads back as its cells.
std::string Quoted(const std::string& t) {
    std::string s = "\"";
    s += Escape_Controls(t, {"\\x", "0123456789ABCDEF", true});
    s += '"';
    return s;
}

}  // namespace

// Writes the settings out with ParGen_To_Xml and parses the result back, so names, order and
// filled-in defaults match what the writer produces. Only element children are kept, which skips
// comments and stray text.
std::vector<std::pair<std::string, std::string>> Settings_Elements(const ParGenSettings& s) {
    std::vector<std::pair<std::string, std::string>> v;
    pugi::xml_document doc;
    doc.load_string(ParGen_To_Xml(s).c_str());
    for (pugi::xml_node e : First_Node(doc).children())
        if (e.type() == pugi::node_element) v.emplace_back(e.name(), e.child_value());
    return v;
}

Project_Diff Diff_Projects(const std::string& a, const std::string& b) {
    Project_Diff d;
    // Presence is checked apart from loading, so a one-sided file gets one Missing entry as well
    // as its differences against the other side as loaded.
    Missing("ParGen.xml", a, b, d);
    const ParGen_Load pa = Load_ParGen(Join_Path(a, "ParGen.xml"));
    const ParGen_Load pb = Load_ParGen(Join_Path(b, "ParGen.xml"));
    Keep_Damage(pa.problems, d);
    Keep_Damage(pb.problems, d);
    Diff_Settings(pa.settings, pb.settings, d);

    Missing("S7_Protocol.xml", a, b, d);
    const S7_Load_Result sa = Load_Table(S7_Protocol_File(), Join_Path(a, "S7_Protocol.xml"));
    const S7_Load_Result sb = Load_Table(S7_Protocol_File(), Join_Path(b, "S7_Protocol.xml"));
    Keep_Damage(sa.problems, d);
    Keep_Damage(sb.problems, d);
    Diff_Table(S7_Protocol_File(), sa.table, sb.table, d);

    Missing("KNX_SetAccess.xml", a, b, d);
    const KNX_Load_Result ka = Load_Table(KNX_SetAccess_File(), Join_Path(a, "KNX_SetAccess.xml"));
    const KNX_Load_Result kb = Load_Table(KNX_SetAccess_File(), Join_Path(b, "KNX_SetAccess.xml"));
    Keep_Damage(ka.problems, d);
    Keep_Damage(kb.problems, d);
    Diff_Table(KNX_SetAccess_File(), ka.table, kb.table, d);
    return d;
}

// Missing entries end after the file name. Setting entries go straight to their single cell, as in
// `ParGen.xml: name "old" -> "new"`; other kinds put list, row and kind before the cells.
std::string Diff_Line(const Diff_Entry& e) {
    std::string s = e.file + ": ";
    switch (e.kind) {
        case Diff_Kind::Missing_In_A:
            return s + "only in the second project (the first reads the defaults)";
        case Diff_Kind::Missing_In_B:
            return s + "only in the first project (the second reads the defaults)";
        case Diff_Kind::Setting:
            break;
        default:
            s += e.list + " row " + std::to_string(e.row) + " " + Kind_Name(e.kind) + ":";
            break;
    }
    for (size_t k = 0; k < e.cells.size(); ++k) {
        const Cell_Difference& c = e.cells[k];
        // The first cell of a Setting follows the ": " directly, other kinds add a space after
        // their colon, and later cells are separated by ", ".
        s += k ? ", " : e.kind == Diff_Kind::Setting ? "" : " ";
        s += c.column + " ";
        if (e.kind == Diff_Kind::Added)
            s += Quoted(c.new_text);
        else if (e.kind == Diff_Kind::Removed)
            s += Quoted(c.old_text);
        else
            s += Quoted(c.old_text) + " -> " + Quoted(c.new_text);
    }
    return s;
}

std::string Diff_Text(const Project_Diff& d) {
    std::string s;
    for (const Diff_Entry& e : d.entries) s += Diff_Line(e) + "\n";
    return s;
}

// "same" depends only on the entries, so a diff that is incomplete because of damage can still
// report true. Whole-file and settings entries still carry an empty list and row 0.
std::string Diff_Json(const Project_Diff& d) {
    std::string s =
        std::string("{\n  \"same\": ") + (d.Same() ? "true" : "false") + ",\n  \"differences\": [";
    for (size_t i = 0; i < d.entries.size(); ++i) {
        const Diff_Entry& e = d.entries[i];
        s += std::string(i ? "," : "") + "\n    {\"kind\": " + Json_String(Kind_Name(e.kind)) +
             ", \"file\": " + Json_String(e.file) + ", \"list\": " + Json_String(e.list) +
             ", \"row\": " + std::to_string(e.row) + ", \"cells\": [";
        for (size_t k = 0; k < e.cells.size(); ++k)
            s += std::string(k ? ", " : "") + "{\"column\": " + Json_String(e.cells[k].column) +
                 ", \"old\": " + Json_String(e.cells[k].old_text) +
                 ", \"new\": " + Json_String(e.cells[k].new_text) + "}";
        s += "]}";
    }
    // With no entries, the array closes on the same line as `[]`; otherwise it closes on its own
    // indented line.
    s += d.entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return s;
}

}  // namespace ks
