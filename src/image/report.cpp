#include "image/report.h"

#include <algorithm>
#include <iterator>

#include "core/sha256.h"
#include "core/text_util.h"
#include "formats/text_decode.h"
#include "formats/xml_util.h"
#include "image/config_image.h"
#include "image/data_map_out.h"
#include "image/project_diff.h"
#include "image/sent_snapshots.h"
#include "platform/file_text.h"
#include "platform/safe_save.h"
#include "session/output_file.h"
#include "session/vendor.h"
#include "settings/par_gen.h"
#include "tables/data_map.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks {

namespace {

namespace at = added_text;

// Text as XHTML holds it in content and attributes: markup characters as
// references (">" too, so a name holding "]]>" keeps the page well-formed),
// and a control character that XML cannot hold even as a reference shown as
// U+FFFD. Bytes that are not UTF-8 (a file edited by hand in another
// encoding) become U+FFFD too: a page of raw bytes is no XML, and the PDF
// would show the same replacement.
std::string Esc(const std::string& t) {
    if (!Is_Valid_Utf8(t)) return Esc(Repaired_Utf8(t));
    std::string s;
    s.reserve(t.size());
    for (const char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '&')
            s += "&amp;";
        else if (c == '<')
            s += "&lt;";
        else if (c == '>')
            s += "&gt;";
        else if (c == '"')
            s += "&quot;";
        else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            s += "\xEF\xBF\xBD";
        else
            s += ch;
    }
    return s;
}

// The last part of a folder path.
std::string Folder_Name(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The places whose text is not UTF-8, for the note that says so.
struct Not_Utf8_Places {
    std::vector<std::string> places;
    void Check(const std::string& text, const std::string& place) {
        if (!Is_Valid_Utf8(text)) places.push_back(place);
    }
};

// A list as the report names it: the caption its rows stand under.
std::string List_Caption(Map_List l, const Text_List& t) {
    return t[at::Map_Legend_Unused + 1 + static_cast<int>(l)];
}

// The caption a grid shows over a column, else the attribute (a column no
// grid shows).
std::string Column_Caption(const Column_Info& c, const Text_List& t) {
    const std::string caption = c.look.header > 0 ? Trim(t[c.look.header]) : std::string();
    return caption.empty() ? c.attribute : caption;
}

// A list's enabled rows as a table: the row number, then every column the
// file holds, under the caption its grid shows.
template <class Table, class Row>
void Rows_Table(std::string& out, const std::string& heading, const Table_List<Table, Row>& list,
                const std::vector<Row>& rows, Not_Utf8_Places& damaged, const Text_List& t) {
    out += "<h2>" + Esc(heading) + "</h2>\n<table class=\"rows\">\n<tr><th>#</th>";
    for (const Column_Info& c : list.info.columns) {
        if (!c.Kept()) continue;
        out += "<th>" + Esc(Column_Caption(c, t)) + "</th>";
    }
    out += "</tr>\n";
    const size_t n = Rows_In_Use(list, rows);
    for (size_t i = 0; i < n; ++i) {
        if (!Compiled_Row(rows[i])) continue;
        out += "<tr><td>" + std::to_string(i + 1) + "</td>";
        for (size_t k = 0; k < list.members.size(); ++k) {
            if (!list.info.columns[k].Kept()) continue;
            const std::string& cell = rows[i].*list.members[k];
            damaged.Check(cell, heading + t[at::Place_Row] + std::to_string(i + 1) + t[at::Place_Column] +
                                    Column_Caption(list.info.columns[k], t));
            out += "<td>" + Esc(cell) + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
}

std::string Fact_Row(const std::string& name, const std::string& value) {
    return "<tr><th>" + Esc(name) + "</th><td>" + Esc(value) + "</td></tr>\n";
}

std::string Address(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return Trim(a) + "." + Trim(b) + "." + Trim(c) + "." + Trim(d);
}

// The settings as their dialog shows them: panel by panel, in its order,
// each field under its caption, an address as one a.b.c.d.
void Settings_Section(std::string& out, const ParGenSettings& s, Not_Utf8_Places& damaged,
                      const Text_List& t) {
    const auto yes_no = [&](bool on) { return t[on ? at::Report_Yes : at::Report_No]; };
    const std::string knx_type = s.KNX_TYPE == 1 ? KNX_Type_Names[1] : KNX_Type_Names[0];
    const std::pair<int, std::vector<std::pair<int, std::string>>> panels[] = {
        {929,
         {{930, s.Eth_Conn_Device_Name},
          {932, yes_no(s.Eth_Conn_DHCP_Cable)},
          {936, yes_no(s.Eth_Conn_Enable_DNS)},
          {938, Address(s.Eth_Conn_Primary_DNS1, s.Eth_Conn_Primary_DNS2, s.Eth_Conn_Primary_DNS3,
                        s.Eth_Conn_Primary_DNS4)},
          {943, Address(s.Eth_Conn_Secondary_DNS1, s.Eth_Conn_Secondary_DNS2, s.Eth_Conn_Secondary_DNS3,
                        s.Eth_Conn_Secondary_DNS4)}}},
        {406,
         {{407, Address(s.S7_Protocol_IP1, s.S7_Protocol_IP2, s.S7_Protocol_IP3, s.S7_Protocol_IP4)},
          {412, Address(s.S7_Protocol_SM1, s.S7_Protocol_SM2, s.S7_Protocol_SM3, s.S7_Protocol_SM4)},
          // The gateway's box and address are one line of the dialog.
          {417, s.S7_Protocol_EN_GAT
                    ? Address(s.S7_Protocol_GAT1, s.S7_Protocol_GAT2, s.S7_Protocol_GAT3, s.S7_Protocol_GAT4)
                    : yes_no(false)}}},
        {627, {{628, knx_type}, {630, s.KNX_ID_DEV}}},
    };
    out += "<h2>" + Esc(t[at::Report_Settings]) + "</h2>\n";
    for (const auto& [panel, fields] : panels) {
        out += "<h3>" + Esc(Trim(t[panel])) + "</h3>\n<table>\n";
        for (const auto& [caption, value] : fields) {
            damaged.Check(value, std::string(ParGen_File_Name) + " " + Trim(t[caption]));
            out += Fact_Row(Trim(t[caption]), value);
        }
        out += "</table>\n";
    }
}

// A line for each party to sign on, under the name the title block gives.
void Signatures_Section(std::string& out, const Report_Options& o, const Text_List& t) {
    out += "<h2 id=\"signatures\">" + Esc(t[at::Report_Signatures]) + "</h2>\n";
    const std::string line(40, '_');
    for (const auto& [role, name] :
         {std::pair{at::Report_Engineer, &o.engineer}, {at::Report_Customer, &o.customer}})
        out += "<p>" + Esc(t[role] + ": " + *name) + "</p>\n<p class=\"sign\">" +
               Esc(t[at::Report_Date_Signature]) + " " + line + "</p>\n";
}

int Change_Text(Diff_Kind k) {
    switch (k) {
        case Diff_Kind::Setting:
        case Diff_Kind::Changed:
            return at::Report_Changed;
        case Diff_Kind::Added:
            return at::Report_Added;
        case Diff_Kind::Removed:
            return at::Report_Removed;
        case Diff_Kind::Missing_In_A:
            return at::Report_Only_Here;
        case Diff_Kind::Missing_In_B:
            return at::Report_Only_Earlier;
    }
    return at::Report_Changed;
}

// The settings' elements under their captions in the settings' dialog (as
// Settings_Section shows them), by the start of the element's name: the
// four parts of an address share one.
constexpr std::pair<std::string_view, int> Setting_Captions[] = {
    {"Eth_Conn_Device_Name", 930},
    {"Eth_Conn_DHCP_Cable", 932},
    {"Eth_Conn_Enable_DNS", 936},
    {"Eth_Conn_Primary_DNS", 938},
    {"Eth_Conn_Secondary_DNS", 943},
    {"S7_Protocol_IP", 407},
    {"S7_Protocol_SM", 412},
    {"S7_Protocol_EN_GAT", 417},
    {"S7_Protocol_GAT", 417},
    {"KNX_TYPE", 628},
    {"KNX_ID_DEV", 630},
};

// The table lists a diff names by their element, with the list each is.
struct Named_List {
    Map_List list;
    const List_Info* info;
};
std::optional<Named_List> List_Named(const std::string& section) {
    const auto& s7 = S7_Protocol_File().lists;
    for (const Named_List& n : {Named_List{Map_List::S7_Read, &s7[0].info},
                                {Map_List::S7_Write, &s7[1].info},
                                {Map_List::KNX, &KNX_SetAccess_File().lists[0].info}})
        if (section == n.info->section) return n;
    return std::nullopt;
}

// A changed entry's place and column as the windows name them: a list by
// its caption and row, the settings by their section's heading, a column
// or setting by its caption (an address part numbered after it). What no
// window shows keeps its file's name.
std::string Change_Place(const Diff_Entry& e, const Text_List& t) {
    if (e.list.empty()) return e.file == ParGen_File_Name ? t[at::Report_Settings] : e.file;
    const std::optional<Named_List> n = List_Named(e.list);
    const std::string list = n ? List_Caption(n->list, t) : e.file + ": " + e.list;
    return list + t[at::Place_Row] + std::to_string(e.row);
}
std::string Change_Column(const Diff_Entry& e, const std::string& column, const Text_List& t) {
    if (e.list.empty()) {
        if (e.file != ParGen_File_Name) return column;
        for (const auto& [start, caption] : Setting_Captions) {
            if (!column.starts_with(start)) continue;
            const std::string part = column.substr(start.size());
            return Trim(t[caption]) +
                   (part.size() == 1 && part[0] >= '1' && part[0] <= '4' ? " " + part : "");
        }
        return column;
    }
    const std::optional<Named_List> n = List_Named(e.list);
    const int k = n ? n->info->Column_Of(column) : 0;
    return k > 0 ? Column_Caption(n->info->columns[static_cast<size_t>(k - 1)], t) : column;
}

// A finding of the data map as one sentence, the list under its caption.
std::string Report_Finding(const Map_Finding& f, const Text_List& t) {
    const std::string list = List_Caption(f.list, t), row = std::to_string(f.row),
                      other = std::to_string(f.other_row), byte = std::to_string(f.byte);
    switch (f.kind) {
        case Finding_Kind::Type_Mismatch:
            return Finding_Text(f, t);  // a sentence of its own that names both lists
        case Finding_Kind::Duplicate_Row:
            return Fill_Percent_D(
                t[f.list == Map_List::KNX ? at::Report_Knx_Repeats : at::Report_Plc_Repeats],
                {list, row, f.name, other});
        case Finding_Kind::Read_Overlap:
            return Fill_Percent_D(t[at::Report_Read_Overlap], {list, row, f.name, other, f.other_name, byte});
        case Finding_Kind::KNX_Not_Fed:
            return Fill_Percent_D(t[at::Report_Knx_Not_Fed], {list, row, f.name, byte});
        case Finding_Kind::Write_Not_Fed:
            return Fill_Percent_D(t[at::Report_Write_Not_Fed], {list, row, f.name, byte});
    }
    return Finding_Text(f, t);
}

// What changed since the earlier version `earlier` (the diff's first side):
// one line per cell that differs, the entry's place and kind spanning them.
void Changes_Section(std::string& out, const std::string& earlier, const Project_Diff& d,
                     const Text_List& t) {
    // A configuration kept as sent is named by when it was sent, its date
    // written as the title block writes dates.
    const std::optional<Local_Time> sent = Sent_Time(Folder_Name(earlier));
    const std::string heading = sent ? Fill_Percent_D(t[at::Report_Changes_Since_Sent], {Report_Date(*sent)})
                                     : t[at::Report_Changes_Since] + " " + Folder_Name(earlier);
    out += "<h2>" + Esc(heading) + "</h2>\n";
    if (d.Same()) {
        out += "<p>" + Esc(t[at::Report_No_Changes]) + "</p>\n";
        return;
    }
    out += "<table class=\"rows\">\n<tr><th></th><th>" + Esc(t[at::Report_Change]) + "</th><th>" +
           Esc(t[at::Report_Column]) + "</th><th>" + Esc(t[at::Report_Before]) + "</th><th>" +
           Esc(t[at::Report_Now]) + "</th></tr>\n";
    for (const Diff_Entry& e : d.entries) {
        const std::string place = Change_Place(e, t);
        const size_t lines = std::max<size_t>(1, e.cells.size());
        const std::string span = lines > 1 ? " rowspan=\"" + std::to_string(lines) + "\"" : "";
        out += "<tr><td" + span + ">" + Esc(place) + "</td><td" + span + ">" + Esc(t[Change_Text(e.kind)]) +
               "</td>";
        if (e.cells.empty()) out += "<td></td><td></td><td></td></tr>\n";
        for (size_t k = 0; k < e.cells.size(); ++k) {
            const Cell_Difference& c = e.cells[k];
            out += std::string(k ? "<tr>" : "") + "<td>" + Esc(Change_Column(e, c.column, t)) + "</td><td>" +
                   Esc(c.old_text) + "</td><td>" + Esc(c.new_text) + "</td></tr>\n";
        }
    }
    out += "</table>\n";
}

}  // namespace

std::optional<unsigned> Parse_Report_Sections(std::string_view list) {
    unsigned sections = 0;
    for (size_t start = 0;;) {
        const size_t comma = list.find(',', start);
        const std::string n =
            Trim(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        unsigned bit = 0;
        for (unsigned k = 0; k < std::size(Report_Section_Names); ++k)
            if (n == Report_Section_Names[k]) bit = 1u << k;
        if (bit == 0) return std::nullopt;  // an unknown or empty name
        sections |= bit;
        if (comma == std::string_view::npos) return sections;
        start = comma + 1;
    }
}

std::string Report_Sections_Text(unsigned sections) {
    std::string s;
    for (unsigned k = 0; k < std::size(Report_Section_Names); ++k)
        if (sections & (1u << k)) s += std::string(s.empty() ? "" : ",") + Report_Section_Names[k];
    return s;
}

Report_Result Commissioning_Report(const std::string& project_path, const std::string& date_text,
                                   const Text_List& t, char decimal_separator,
                                   const Report_Options& options) {
    // The rows, the data map and the banks' checksums from one reading of
    // each file, even while a save lands.
    const Read_Once_Scope once;
    Report_Result r;
    const Image_Sources src = Image_Sources_Of(project_path);
    const Compile_Result compiled = Compile_Bin(src, decimal_separator);
    if (const Problem* error = compiled.First_Error()) {
        // Its text names the file already: said with the damage below, a
        // place in the file would name it twice.
        r.problems = {*error};
        r.problems.front().place.file.clear();
        return r;
    }
    const ParGen_Load settings = Load_ParGen(src.File_ParGen);
    const S7_Load_Result s7 = Load_Table(S7_Protocol_File(), src.File_S7_Protocol);
    const KNX_Load_Result knx = Load_Table(KNX_SetAccess_File(), src.File_KNX_SetAccess);
    for (const std::vector<Problem>* damage : {&settings.problems, &s7.problems, &knx.problems}) {
        if (!damage->empty()) {
            r.problems = *damage;
            return r;
        }
    }
    Project_Diff changes;
    if (!options.compare_with.empty()) {
        if (!Is_Directory(options.compare_with)) {
            r.problems = {Problem{Problem_Kind::Error, at::Report_Not_A_Folder, {options.compare_with}}};
            return r;
        }
        changes = Diff_Projects(options.compare_with, project_path);
        if (!changes.damage.empty()) {
            r.problems = std::move(changes.damage);
            return r;
        }
    }
    r.map = Build_Data_Map(s7.table, knx.table);
    const Data_Map& map = r.map;

    r.project_name = Folder_Name(project_path);
    const std::string& name = r.project_name;
    std::string& h = r.html;
    h.reserve(512 * 1024);
    h += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<meta "
         "charset=\"utf-8\"/>\n<title>" +
         Esc(t[at::Report_Title]) + " - " + Esc(name) +
         "</title>\n<style>\nbody{font-family:sans-serif;font-size:10pt;margin:2em}\n"
         "table{border-collapse:collapse;margin-bottom:1.5em}\n"
         "th,td{border:1px solid #bbb;padding:2px 6px;text-align:left;vertical-align:top}\n"
         "th{background:#eee}\ncode{font-size:9pt}\ntable.rows{width:100%}\np.sign{margin-bottom:2em}\n</"
         "style>\n</head>\n<body>\n";
    h += "<h1>" + Esc(t[at::Report_Title]) + "</h1>\n<table>\n" + Fact_Row(t[at::Report_Project], name) +
         Fact_Row(t[at::Report_Customer], options.customer) + Fact_Row(t[at::Report_Site], options.site) +
         Fact_Row(t[at::Report_Engineer], options.engineer) + Fact_Row(t[at::Report_Date], date_text) +
         Fact_Row(t[at::Report_Version], Program_Version) + "</table>\n";

    // The note on text that is not UTF-8 goes here, under the facts, once
    // the settings and rows have been seen.
    const size_t note_at = h.size();
    Not_Utf8_Places damaged;
    const unsigned sections = options.sections;
    if (sections & Section_Settings) Settings_Section(h, settings.settings, damaged, t);
    if (sections & Section_S7) {
        const auto& s7_lists = S7_Protocol_File().lists;
        Rows_Table(h, List_Caption(Map_List::S7_Read, t), s7_lists[0], s7.table.S7_Protocol_Read, damaged, t);
        Rows_Table(h, List_Caption(Map_List::S7_Write, t), s7_lists[1], s7.table.S7_Protocol_Write, damaged,
                   t);
    }
    if (sections & Section_Knx)
        Rows_Table(h, List_Caption(Map_List::KNX, t), KNX_SetAccess_File().lists[0], knx.table.KNX_in_Write,
                   damaged, t);
    if (!damaged.places.empty()) {
        constexpr size_t named = 10;
        std::string where;
        for (size_t i = 0; i < std::min(named, damaged.places.size()); ++i) {
            if (i) where += "; ";
            where += damaged.places[i];
        }
        if (damaged.places.size() > named) where += "; ...";
        Problem note;
        note.text = at::Report_Not_Utf8;
        note.args = {std::to_string(damaged.places.size()), "\xEF\xBF\xBD", where};
        h.insert(note_at, "<p>" + Esc(Problem_Text(note, t)) + "</p>\n");
    }

    if (sections & Section_Map) {
        h += "<h2>" + Esc(t[at::Map_Title]) + "</h2>\n" + Data_Map_Svg(map);
        h += "<h3>" + Esc(t[at::Report_Findings]) + " (" + std::to_string(map.findings.size()) + ")</h3>\n";
        if (!map.findings.empty()) {
            h += "<ul>\n";
            for (const Map_Finding& f : map.findings) h += "<li>" + Esc(Report_Finding(f, t)) + "</li>\n";
            h += "</ul>\n";
        }
    }

    h += "<h2>" + Esc(t[at::Report_Banks]) + "</h2>\n<table>\n<tr><th></th><th>" + Esc(t[at::Report_Size]) +
         "</th><th>SHA-256</th></tr>\n";
    const std::vector<uint8_t>* banks[] = {&compiled.Image.Bank1_Image, &compiled.Image.Bank2_Image};
    for (int i = 0; i < 2; ++i) {
        const std::vector<uint8_t>& b = *banks[i];
        h += "<tr><th>bank" + std::to_string(i + 1) + ".bin</th><td>" + std::to_string(b.size()) +
             "</td><td><code>" +
             Sha256_Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())) +
             "</code></td></tr>\n";
    }
    h += "</table>\n";
    if (!options.compare_with.empty() && (sections & Section_Changes))
        Changes_Section(h, options.compare_with, changes, t);
    Signatures_Section(h, options, t);
    h += "</body>\n</html>\n";
    return r;
}

std::vector<Problem> Save_Commissioning_Report(const std::string& project_path, const std::string& file,
                                               const std::string& date_text, const Text_List& texts,
                                               char decimal_separator, const Report_Options& options) {
    Report_Result r = Commissioning_Report(project_path, date_text, texts, decimal_separator, options);
    if (!r.problems.empty()) return std::move(r.problems);
    return Write_Output_File(project_path, file, r.html);
}

std::string Report_Date(const Local_Time& t) { return Date_Time_Text(t); }

std::string Report_File_Name(const std::string& project_path, const Local_Time& t) {
    return Folder_Name(project_path) + "_report_" + Date_Time_Text(t).substr(0, 10);  // the date part
}

namespace {

// One "name=value" line each; a value never holds a line end.
constexpr std::pair<const char*, std::string Report_Options::*> Choice_Fields[] = {
    {"customer", &Report_Options::customer},
    {"site", &Report_Options::site},
    {"engineer", &Report_Options::engineer},
};

}  // namespace

Report_Options Load_Report_Choices(const std::string& project_path) {
    Report_Options o;
    const std::optional<std::string> text = Read_File(Join_Path(project_path, Report_Choices_File));
    if (!text) return o;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, eq), value = line.substr(eq + 1);
        for (const auto& [field, member] : Choice_Fields)
            if (name == field) o.*member = std::string(value);
        // Every box left unticked is a choice too.
        if (name == "sections")
            o.sections = value.empty() ? 0 : Parse_Report_Sections(value).value_or(All_Report_Sections);
    }
    return o;
}

std::vector<Problem> Save_Report_Choices(const std::string& project_path, const Report_Options& choices) {
    std::string text;
    for (const auto& [field, member] : Choice_Fields) {
        std::string value = choices.*member;
        std::replace_if(
            value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        text += std::string(field) + "=" + value + "\n";
    }
    text += "sections=" + Report_Sections_Text(choices.sections) + "\n";
    return Message_Problems(Write_File_Atomic(Join_Path(project_path, Report_Choices_File), text));
}

std::vector<std::string> Report_Pdf_Mode_Arguments(const Report_Job& j) {
    const Report_Options& o = j.options;
    return {Report_Pdf_Mode, j.project_path, j.file,     j.date_text,
            o.customer,      o.site,         o.engineer, Report_Sections_Text(o.sections),
            o.compare_with,  j.part};
}

std::optional<Report_Job> Parse_Report_Pdf_Mode(const std::vector<std::string>& a) {
    if (a.size() != 10 || a[0] != Report_Pdf_Mode) return std::nullopt;
    Report_Job j{a[1], a[2], a[3], {}, a[9]};
    j.options.customer = a[4];
    j.options.site = a[5];
    j.options.engineer = a[6];
    const std::optional<unsigned> sections = a[7].empty() ? 0u : Parse_Report_Sections(a[7]);
    if (!sections) return std::nullopt;
    j.options.sections = *sections;
    j.options.compare_with = a[8];
    return j;
}

}  // namespace ks
