/*
 * Reads a group-address export, either CSV (with or without a header) or XML, into an Ets_Export,
 * then turns its groups into access rules. Read_Ets_Export decodes the bytes and picks XML or CSV
 * from the first non-blank character. Each reader feeds every entry to one Group_Sink, which sorts
 * it into groups, skipped range rows, malformed entries or faults, and stops at the table's
 * capacity. The groups can then be narrowed with Keep_Only and browsed through Ets_Group_Tree and
 * Choices_For. KNX_Rules_From_Ets builds rows only for groups that Ets_Group_States marks as new.
 */
#include "tables/ets_import.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include <pugixml.hpp>
#include "core/text_util.h"
#include "dpt/dpt.h"
#include "tables/conversions.h"
#include "tables/knx_table.h"
#include "tables/xml_scan.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// The parts of an address between its slashes.
std::vector<std::string_view> Address_Parts(std::string_view a) {
    // Splits at every slash, and a trailing slash gives an empty last part: "1/1/" yields "1",
    // "1", "". A text without a slash, even an empty one, gives one part, so the result is never
    // empty and front() is always valid.
    std::vector<std::string_view> parts;
    for (size_t i = 0;;) {
        const size_t slash = a.find('/', i);
        parts.push_back(a.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i));
        if (slash == std::string_view::npos) return parts;
        i = slash + 1;
    }
}

bool Digits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "1/2/3", "1/2" or a free-level "4660": every part digits.
bool Complete_Group_Address(std::string_view a) {
    const std::vector<std::string_view> parts = Address_Parts(a);
    // Four or more parts, or any empty or non-digit part, fail. The numbers' ranges are checked
    // later, in Group_Address_Value.
    return parts.size() <= 3 && std::all_of(parts.begin(), parts.end(), Digits);
}

// What an export without a header holds where the address stands: a
// complete address, or a main or middle group ("1/-/-", "1/2/-", "1/-").
bool Looks_Like_Ets_Address(std::string_view a) {
    const std::vector<std::string_view> parts = Address_Parts(a);
    // Unlike a complete address, the later parts may be "-". Used to decide whether a headerless
    // first row holds an address.
    return parts.size() <= 3 && Digits(parts.front()) &&
           std::all_of(parts.begin() + 1, parts.end(),
                       [](std::string_view p) { return Digits(p) || p == "-"; });
}

std::string Cell(const std::vector<std::string>& row, int col) {
    // Negative or out-of-range columns, including a layout's -1 for a missing column, read as
    // empty, and cells are trimmed.
    return col >= 0 && static_cast<size_t>(col) < row.size() ? Trim(row[static_cast<size_t>(col)])
                                                             : std::string();
}

// The first `max` characters (not bytes) of a UTF-8 text.
std::string Cut_Chars(const std::string& s, int max, bool& cut) {
    int chars = 0;
    // Counts lead bytes only; UTF-8 continuation bytes (10xxxxxx) are skipped, so a cut never
    // splits a character. Example: "Küche" with max 3 counts K, ü and c, and at h the count has
    // reached 3, giving "Küc" with cut set. `cut` is only ever set to true here.
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (chars++ == max) {
            cut = true;
            return s.substr(0, i);
        }
    }
    return s;
}

// Several types in one field ("DPST-1-1,DPST-1-6" or "DPST-1-1 DPST-1-6"):
// ETS lists the group objects' types first and the address's own last.
std::string Own_Datapoint_Type(std::string_view types) {
    // Takes the last token before any trailing separators. Example: "DPST-1-1,DPST-1-6 " ends at
    // the 6, the last comma lies before it, and the text between is "DPST-1-6". A field of only
    // separators, or an empty one, gives an empty type.
    const size_t end = types.find_last_not_of(" \t,;");
    if (end == std::string_view::npos) return {};
    const size_t begin = types.find_last_of(" \t,;", end);
    return std::string(types.substr(begin == std::string_view::npos ? 0 : begin + 1,
                                    begin == std::string_view::npos ? end + 1 : end - begin));
}

// A main or middle group's row ("1/-/-", "1/2/-", "1/-") or an address not
// yet complete ("1/1/"): no address of its own, but nothing malformed.
bool Group_Range_Row(std::string_view a) {
    const std::vector<std::string_view> parts = Address_Parts(a);
    const auto open = [](std::string_view p) { return p.empty() || p == "-"; };
    // Needs two or three parts, a numeric main, at least one open part (empty or "-") and only
    // open or numeric parts after the main. "1/-/-" and "1/1/" pass; "1" and "1/2/3" do not.
    return parts.size() <= 3 && parts.size() > 1 && Digits(parts.front()) &&
           std::any_of(parts.begin() + 1, parts.end(), open) &&
           std::all_of(parts.begin() + 1, parts.end(),
                       [&](std::string_view p) { return open(p) || Digits(p); });
}

// Collects the groups of an export, whatever its form.
class Group_Sink {
public:
    Group_Sink(Ets_Export& e, int max_groups) : e_(e), max_(max_groups) {
        // The destination column's attribute labels address faults. The column's table number
        // minus one indexes info.columns.
        const auto& list = KNX_SetAccess_File().lists.front();
        destination_ =
            list.info.columns[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::Destination_Address) - 1)]
                .attribute;
    }
    // False once there are more groups than fit: reading stops there.
    bool Add(const std::string& address, std::string name, std::string_view types, int number) {
        // Empty addresses and range rows count as skipped, not as faults. Only a range row that
        // has a name is kept as a range.
        if (address.empty() || Group_Range_Row(address)) {
            ++e_.skipped;
            if (!address.empty() && !name.empty()) Add_Range(address, std::move(name));
            return true;
        }
        // Anything else that is not digits between slashes is no address
        // in any form: skipped, and listed so the engineer sees it.
        if (!Complete_Group_Address(address)) {
            e_.malformed.push_back({number, address});
            return true;
        }
        const std::optional<uint16_t> value = Group_Address_Value(address);
        // Right form but out-of-range values, or an address rejected by Check_KNX_Address, gives a
        // fault placed at the entry's number and the destination column.
        if (!value || !Check_KNX_Address(address, true, false)) {
            e_.faults.push_back(
                Source_Problem(number, destination_, {{added_text::Not_Group_Address, address}}));
            return true;
        }
        // Reaching the capacity with one more group to add drops every group read so far and stops
        // the reading. An export that does not fit imports nothing, and one fault states the
        // limit.
        if (static_cast<int>(e_.groups.size()) == max_) {
            e_.faults.push_back(Source_Problem(
                0, "",
                {{added_text::More_Rows_Than_Table, std::to_string(max_)}, {added_text::Rows_Word, {}}}));
            e_.groups.clear();
            return false;
        }
        e_.groups.push_back({address, std::move(name), Own_Datapoint_Type(types), number, *value});
        return true;
    }

    // A main or middle group's name, kept for the one choosing among them.
    void Add_Range(int main, int middle, std::string name) {
        // Numbers out of range are ignored, and the first name given for a main/middle pair wins.
        // A middle of -1 marks a main group.
        if (main > 31 || middle > 7) return;
        for (const Ets_Range& r : e_.ranges)
            if (r.main == main && r.middle == middle) return;
        e_.ranges.push_back({main, middle, std::move(name)});
    }

private:
    // "1/-/-", "1/2/-", "1/-": the main group, and the middle group when
    // its part is digits.
    void Add_Range(std::string_view address, std::string name) {
        const std::vector<std::string_view> parts = Address_Parts(address);
        // A middle group needs three parts with a numeric middle, so "1/-" and "1/-/-" name main
        // 1. The length checks keep stoi's input to two digits for a main and one for a middle.
        // Mains above 31 are then dropped by the other Add_Range.
        const bool middle = parts.size() == 3 && Digits(parts[1]);
        if (parts.front().size() > 2 || (middle && parts[1].size() > 1)) return;
        Add_Range(std::stoi(std::string(parts.front())), middle ? parts[1].front() - '0' : -1,
                  std::move(name));
    }

    Ets_Export& e_;
    int max_;
    const char* destination_;
};

// Where a CSV export keeps what the import takes.
struct Csv_Layout {
    int address = -1;                                  // the complete address; -1: split in number columns
    int main_col = -1, middle_col = -1, sub_col = -1;  // the split layout's number columns
    std::vector<int> names;                            // the name columns, the deepest first
    int datapoint_type = -1;
    size_t fields = 0;  // cells kept of each row
};

// Every column `name` heads, left to right.
std::vector<int> Header_Columns(const std::vector<std::string>& header, std::string_view name) {
    std::vector<int> cols;
    // Header_Column is asked about a one-cell header, so 0 means that cell matches `name`.
    // Repeated headings are all returned, in order.
    for (size_t i = 0; i < header.size(); ++i)
        if (Header_Column({header[i]}, name) == 0) cols.push_back(static_cast<int>(i));
    return cols;
}

bool Digits_Or_Empty(std::string_view s) { return s.empty() || Digits(s); }

std::optional<Csv_Layout> Layout_Of_Header(const std::vector<std::string>& header) {
    Csv_Layout l;
    l.fields = header.size();
    l.datapoint_type = Header_Column(header, "DatapointType");
    // A header is recognised by an Address column or, failing that, by Main and Sub columns. Any
    // other first row is not a header.
    l.address = Header_Column(header, "Address");
    const int group_name = Header_Column(header, "Group name"), name = Header_Column(header, "Name");
    // Each row tries the name columns in this order, and the first filled one wins, so a group's
    // own name beats the Sub, Middle and Main names.
    if (l.address >= 0) {
        // One name column, or three whose deepest filled one names the group.
        for (const char* c : {"Group name", "Name", "Sub", "Middle", "Main"})
            if (const int col = Header_Column(header, c); col >= 0) l.names.push_back(col);
        return l;
    }
    // Main, Middle and Sub as numbers: the address is made of them. Named
    // twice, the first three are the groups' names and the second their
    // numbers.
    const std::vector<int> mains = Header_Columns(header, "Main"), middles = Header_Columns(header, "Middle"),
                           subs = Header_Columns(header, "Sub");
    // Without Main and Sub there is no address to build, so this is not a header.
    if (mains.empty() || subs.empty()) return std::nullopt;
    // Example: "Main,Middle,Sub,Main,Middle,Sub" gives mains {0,3} and subs {2,5}, so the numbers
    // come from columns 3, 4, 5 and the names from 2, 1, 0. With one Main and one Sub, their only
    // columns give the numbers and no range names are taken.
    const bool named_twice = mains.size() == 2 && subs.size() == 2;
    const size_t numbers = named_twice ? 1 : 0;
    l.main_col = mains[numbers];
    l.middle_col = middles.size() > numbers ? middles[numbers] : -1;
    l.sub_col = subs[numbers];
    if (named_twice) {
        l.names = {subs[0]};
        if (!middles.empty()) l.names.push_back(middles[0]);
        l.names.push_back(mains[0]);
    }
    // Group name and Name come after any range names in the order tried.
    for (const int col : {group_name, name})
        if (col >= 0) l.names.push_back(col);
    return l;
}

// An export written without its header line: the layouts ETS writes, told
// apart by their number of fields, when the address field holds one.
std::optional<Csv_Layout> Layout_Without_Header(const std::vector<std::string>& first) {
    Csv_Layout l;
    // A separator after the last field gives one more, empty field.
    size_t fields = first.size();
    // Example: a 10-field first row with an empty last field counts as 9, the Address layout. With
    // that field filled, the row matches no case.
    if ((fields == 5 || fields == 8 || fields == 10 || fields == 12) && !Filled(first.back())) --fields;
    l.fields = fields;
    switch (fields) {
        case 6:   // Main, Middle, Sub as names, then as numbers
        case 11:  // the same, then Central, Unfiltered, Description, DatapointType, Security
            // The numbers stand in columns 3 to 5 and the same groups' names in 0 to 2, read
            // deepest first.
            l.main_col = 3;
            l.middle_col = 4;
            l.sub_col = 5;
            l.names = {2, 1, 0};
            if (fields == 11) l.datapoint_type = 9;
            // The first row is a group's: its main number at least.
            if (!Digits(Cell(first, 3)) || !Digits_Or_Empty(Cell(first, 4)) ||
                !Digits_Or_Empty(Cell(first, 5)))
                return std::nullopt;
            return l;
        case 7:  // Group name, Address, Central, Unfiltered, Description, DatapointType, Security
            l.address = 1;
            l.names = {0};
            l.datapoint_type = 5;
            break;
        case 9:  // Main, Middle, Sub, Address, Central, Unfiltered, Description, DatapointType, Security
            l.address = 3;
            l.names = {2, 1, 0};
            l.datapoint_type = 7;
            break;
        case 4:  // Main, Middle, Sub, Address
            l.address = 3;
            l.names = {2, 1, 0};
            break;
        default:
            return std::nullopt;
    }
    // The layouts with an address field are accepted only when the first row's address looks like
    // one, complete or a range row. Otherwise the text is not read as an export.
    if (!Looks_Like_Ets_Address(Cell(first, l.address))) return std::nullopt;
    return l;
}

// The address of a row of the split layout: "main/middle/sub" (or
// "main/sub" without a Middle column) when every part is filled, else
// nothing, as for a main or middle group's row.
std::string Split_Address(const std::vector<std::string>& row, const Csv_Layout& l) {
    std::string a;
    // A missing Middle column (-1) is left out, giving "main/sub". Any empty part makes the whole
    // address empty, which the sink counts as skipped.
    for (const int col : {l.main_col, l.middle_col, l.sub_col}) {
        if (col < 0) continue;
        const std::string part = Cell(row, col);
        if (part.empty()) return {};
        a += (a.empty() ? "" : "/") + part;
    }
    return a;
}

Ets_Export Read_Csv_Export(const std::string& text, char delimiter, int max_groups) {
    Ets_Export e;
    Row_Reader reader(text, delimiter);
    std::vector<std::string> first;
    // An empty text has no first row and reports no address column. So does a first row that
    // neither layout explains.
    if (!reader.Next(first)) {
        e.no_address_column = true;
        return e;
    }
    std::optional<Csv_Layout> layout = Layout_Of_Header(first);
    // The first row is read as data only when it is not recognised as a header.
    const bool header = layout.has_value();
    if (!layout) layout = Layout_Without_Header(first);
    if (!layout) {
        e.no_address_column = true;
        return e;
    }
    const Csv_Layout& l = *layout;
    e.has_names = !l.names.empty();
    e.has_datapoint_types = l.datapoint_type >= 0;
    Group_Sink sink(e, max_groups);
    std::vector<std::string> row;
    // The line of the row in hand, the file's first being 1.
    int number = header ? 1 : 0;
    // Without a header, `more` starts true so that the loop's first pass handles the moved first
    // row without reading again. Each later read asks for l.fields cells.
    if (!header) row = std::move(first);
    for (bool more = !header || reader.Next(row, l.fields); more; more = reader.Next(row, l.fields)) {
        ++number;
        if (Blank_Row(row)) continue;
        std::string name;
        // The first non-empty name column, in layout order, names the group.
        for (const int col : l.names)
            if (name.empty()) name = Cell(row, col);
        const std::string address = l.address >= 0 ? Cell(row, l.address) : Split_Address(row, l);
        // The sink returns false only past the capacity, and reading stops there.
        if (!sink.Add(address, std::move(name), Cell(row, l.datapoint_type), number)) break;
    }
    return e;
}

Ets_Export Read_Xml_Export(const std::string& text, int max_groups) {
    Ets_Export e;
    e.xml = true;
    // A stream of tags, not a tree: a large export is read in little more
    // memory than its text.
    Xml_Scanner scan(text);
    Xml_Tag tag;
    // Lines counted as the scan goes on: tags come in document order.
    size_t counted_to = 0;
    int line = 1;
    // Counts newlines only from where the last call stopped up to `offset`, so each byte is
    // counted once over the whole scan. An offset behind that point returns the current line
    // unchanged.
    const auto line_at = [&](size_t offset) {
        for (const size_t at = std::min(offset, text.size()); counted_to < at; ++counted_to)
            line += text[counted_to] == '\n' ? 1 : 0;
        return line;
    };
    // has_names and has_datapoint_types start false and become true when any GroupAddress carries
    // a non-empty attribute, whereas in CSV the layout decides.
    bool root = true, stopped = false;
    e.has_names = false;
    e.has_datapoint_types = false;
    Group_Sink sink(e, max_groups);
    while (!stopped && scan.Next(tag)) {
        if (tag.end) continue;
        // The first start tag must be the export's root; any other document counts as having no
        // address column.
        if (root) {
            root = false;
            if (tag.local != "GroupAddress-Export") {
                e.no_address_column = true;
                return e;
            }
            continue;
        }
        if (tag.local == "GroupRange") {
            // Main and middle groups carry no data: skipped and counted,
            // their names kept (a main group spans 2048 values, a middle
            // group 256).
            ++e.skipped;
            const std::string* name = tag.Attribute("Name");
            const std::string* start = tag.Attribute("RangeStart");
            const std::string* end = tag.Attribute("RangeEnd");
            // Up to five digits keeps stol's input short. Ranges of other sizes or alignments name
            // nothing.
            if (name && start && end && Digits(*start) && Digits(*end) && start->size() <= 5 &&
                end->size() <= 5) {
                const long first = std::stol(*start), last = std::stol(*end);
                // Example: RangeStart 2304 and RangeEnd 2559 span 256 values, and 2304 is a
                // multiple of 256. The name is kept for main 2304>>11 = 1 and middle (2304>>8)&7 =
                // 1.
                if (last - first == 2047 && first % 2048 == 0)
                    sink.Add_Range(static_cast<int>(first >> 11), -1, Trim(*name));
                else if (last - first == 255 && first % 256 == 0)
                    sink.Add_Range(static_cast<int>(first >> 11), static_cast<int>((first >> 8) & 7),
                                   Trim(*name));
            }
        } else if (tag.local == "GroupAddress") {
            const std::string* name = tag.Attribute("Name");
            const std::string* types = tag.Attribute("DPTs");
            const std::string* address = tag.Attribute("Address");
            e.has_names = e.has_names || (name && !name->empty());
            e.has_datapoint_types = e.has_datapoint_types || (types && !types->empty());
            // Missing attributes become empty texts, so an entry without an address counts as
            // skipped. The tag's line numbers the entry in faults and malformed lists.
            stopped = !sink.Add(address ? Trim(*address) : std::string(), name ? Trim(*name) : std::string(),
                                types ? std::string_view(*types) : std::string_view(), line_at(tag.offset));
        }
    }
    // A scan error discards everything read, groups included, and leaves one fault giving the
    // error with its line and byte offset.
    if (!scan.Error().empty()) {
        e = Ets_Export{};
        e.xml = true;
        e.faults.push_back(Source_Problem(
            0, "",
            {{added_text::Ets_Xml_Not_Read, scan.Error() + " (line " +
                                                std::to_string(line_at(scan.Error_Offset())) + ", offset " +
                                                std::to_string(scan.Error_Offset()) + ")"}}));
    }
    return e;
}

bool Is_Xml_Text(std::string_view text) {
    // Leading whitespace is skipped; an empty or blank text is read as CSV.
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

}  // namespace

std::optional<uint16_t> Group_Address_Value(std::string_view address) {
    // Parts are parsed by hand after leading zeros are stripped ("0" stays "0"). More than five
    // significant digits is refused before summing, so n stays below 100000.
    if (!Complete_Group_Address(address)) return std::nullopt;
    const std::vector<std::string_view> parts = Address_Parts(address);
    // Leading zeros aside, no part may be longer than its largest value.
    std::vector<unsigned long> v;
    for (std::string_view p : parts) {
        while (p.size() > 1 && p.front() == '0') p.remove_prefix(1);
        if (p.size() > 5) return std::nullopt;
        unsigned long n = 0;
        for (const char c : p) n = n * 10 + static_cast<unsigned long>(c - '0');
        v.push_back(n);
    }
    // Three levels pack as 5+3+8 bits, two as 5+11, and one as a plain 16-bit number. Example:
    // 1/2/3 gives (1<<11)|(2<<8)|3 = 2048+512+3 = 2563.
    if (v.size() == 3 && v[0] <= 31 && v[1] <= 7 && v[2] <= 255)
        return static_cast<uint16_t>((v[0] << 11) | (v[1] << 8) | v[2]);
    if (v.size() == 2 && v[0] <= 31 && v[1] <= 2047) return static_cast<uint16_t>((v[0] << 11) | v[1]);
    if (v.size() == 1 && v[0] <= 65535) return static_cast<uint16_t>(v[0]);
    return std::nullopt;
}

std::optional<Group_Choice> Parse_Group_Choice(std::string_view text) {
    text = Trim_View(text);
    const std::vector<std::string_view> parts = Address_Parts(text);
    // Three parts pick one address, with main and middle taken from its packed value. One or two
    // parts of up to two digits pick a main or a middle group, so "1/2" here is a middle group,
    // not a two-level address.
    if (parts.size() == 3) {
        const std::optional<uint16_t> value = Group_Address_Value(text);
        if (!value) return std::nullopt;
        return Group_Choice{*value >> 11, (*value >> 8) & 7, *value};
    }
    if (parts.size() > 2 || !std::all_of(parts.begin(), parts.end(), Digits)) return std::nullopt;
    for (const std::string_view p : parts)
        if (p.size() > 2) return std::nullopt;
    Group_Choice c;
    // stoi gets at most two digits here. A lone part sets only main.
    c.main = std::stoi(std::string(parts[0]));
    if (parts.size() == 2) c.middle = std::stoi(std::string(parts[1]));
    if (c.main > 31 || c.middle > 7) return std::nullopt;
    return c;
}

std::optional<std::vector<Group_Choice>> Parse_Group_Choices(std::string_view text) {
    std::vector<Group_Choice> choices;
    // Each comma-separated piece must parse, or the whole list is refused. An empty text, or an
    // empty piece between commas, fails because "" is not digits.
    for (size_t i = 0;;) {
        const size_t comma = text.find(',', i);
        const std::optional<Group_Choice> c = Parse_Group_Choice(text.substr(i, comma - i));
        if (!c) return std::nullopt;
        choices.push_back(*c);
        if (comma == std::string_view::npos) return choices;
        i = comma + 1;
    }
}

std::string Group_Choice_Text(const Group_Choice& c) {
    // An exact choice is printed in three levels from its value, whatever form it was typed in, so
    // "1/515" prints as "1/2/3". Otherwise the choice prints as main or main/middle.
    if (c.address >= 0)
        return std::to_string(c.address >> 11) + "/" + std::to_string((c.address >> 8) & 7) + "/" +
               std::to_string(c.address & 255);
    return std::to_string(c.main) + (c.middle < 0 ? "" : "/" + std::to_string(c.middle));
}

void Keep_Only(Ets_Export& ets, const std::vector<Group_Choice>& choices) {
    // No choices means every group is kept.
    if (choices.empty()) return;
    const auto chosen = [&](const Ets_Group& g) {
        return std::any_of(choices.begin(), choices.end(),
                           [&](const Group_Choice& c) { return c.Holds(g.value); });
    };
    // stable_partition moves the chosen groups to the front in export order. The rest are added to
    // any earlier left_out count and erased.
    const auto kept = std::stable_partition(ets.groups.begin(), ets.groups.end(), chosen);
    ets.left_out += static_cast<int>(ets.groups.end() - kept);
    ets.groups.erase(kept, ets.groups.end());
}

std::vector<std::string> Malformed_Lines(const Ets_Export& ets, const Text_List& texts, size_t max) {
    std::vector<std::string> lines;
    // At most `max` entries are listed, labelled as lines for XML and as rows for CSV, and one
    // more line sums the rest. Example: 12 malformed entries with max 10 give 10 lines plus one
    // for the other 2.
    for (size_t i = 0; i < ets.malformed.size() && i < max; ++i)
        lines.push_back(texts[ets.xml ? added_text::Ets_Line : added_text::Ets_Row] +
                        std::to_string(ets.malformed[i].number) + texts[added_text::Ets_Malformed] + "\"" +
                        ets.malformed[i].address + "\"");
    if (ets.malformed.size() > max)
        lines.push_back(Fill_Percent_D(texts[added_text::Ets_Malformed_More],
                                       {std::to_string(ets.malformed.size() - max)}));
    return lines;
}

namespace {

Ets_Export Read_Decoded(Delimited_Text d, int max_groups) {
    // A max of zero or less means the table's own capacity.
    if (max_groups <= 0) max_groups = KNX_SetAccess_File().lists.front().info.capacity;
    // A decoding fault ends the read with that fault alone.
    if (!d.fault.empty()) {
        Ets_Export e;
        e.faults = std::move(d.fault);
        return e;
    }
    return Is_Xml_Text(d.text) ? Read_Xml_Export(d.text, max_groups)
                               : Read_Csv_Export(d.text, d.delimiter, max_groups);
}

}  // namespace

Ets_Export Read_Ets_Export(std::string_view bytes, int max_groups) {
    return Read_Decoded(Decode_Delimited_Text(bytes), max_groups);
}

Ets_Export Read_Owned_Ets_Export(std::string&& bytes, int max_groups) {
    Delimited_Text d = Decode_Delimited_Text(bytes);
    // The file's bytes are not needed once decoded: a large export is read
    // with one copy of its text in memory, not two.
    std::string().swap(bytes);
    return Read_Decoded(std::move(d), max_groups);
}

std::optional<Datapoint_Size> Size_Of_Datapoint_Type(std::string_view dpt) {
    dpt = Trim_View(dpt);
    // Only DPST- and DPT- names are read. The number before the next hyphen is the main type, and
    // the rest is ignored. Example: "DPST-9-1" has main 9, giving bit mode "No" and length 2.
    if (dpt.starts_with("DPST-"))
        dpt.remove_prefix(5);
    else if (dpt.starts_with("DPT-"))
        dpt.remove_prefix(4);
    else
        return std::nullopt;
    const std::string_view main = dpt.substr(0, dpt.find('-'));
    const std::optional<int32_t> n =
        main.find_first_not_of("0123456789") == std::string_view::npos ? Int_Value_Opt(main) : std::nullopt;
    if (!n) return std::nullopt;
    switch (*n) {
        case 1:
            return Datapoint_Size{"0", 1};  // 1 bit
        case 2:
            return Datapoint_Size{"0", 2};  // 1 bit with control bit
        case 3:
            return Datapoint_Size{"0", 4};  // 3 bits with control bit
        case 4:
        case 5:
        case 6:
        case 17:
        case 18:
        case 20:
            return Datapoint_Size{"No", 1};
        case 7:
        case 8:
        case 9:
        case 22:
            return Datapoint_Size{"No", 2};
        case 10:
        case 11:
        case 232:
            return Datapoint_Size{"No", 3};
        case 12:
        case 13:
        case 14:
        case 15:
            return Datapoint_Size{"No", 4};
        case 16:
            return Datapoint_Size{"No", 14};
        case 19:
        case 29:
            return Datapoint_Size{"No", 8};
        default:
            return std::nullopt;
    }
}

std::vector<Ets_Group_State> Ets_Group_States(const Ets_Export& ets, const Table_Model* grid) {
    // By value: "01/2/3", "1/515" and "2563" are the one address 1/2/3.
    std::unordered_set<uint16_t> in_table;
    const auto& list = KNX_SetAccess_File().lists.front();
    const int dest_col = list.Column_Of(&KNX_Access_Row::Destination_Address);
    // Destination cells are read only when that column exists in the grid; a null grid puts
    // nothing in the table set.
    if (grid && dest_col < grid->Col_Count())
        for (int row = 1; row <= grid->Data_Rows(); ++row)
            if (const std::optional<uint16_t> v = Group_Address_Value(Trim_View(grid->Cell(dest_col, row))))
                in_table.insert(*v);
    std::unordered_set<uint16_t> given;
    std::vector<Ets_Group_State> states;
    states.reserve(ets.groups.size());
    // In_Table wins over Repeated, and a value already in the table never enters `given`. Example:
    // an export listing 1/2/3 twice, not in the table, gives New and then Repeated.
    for (const Ets_Group& g : ets.groups)
        states.push_back(in_table.count(g.value)         ? Ets_Group_State::In_Table
                         : !given.insert(g.value).second ? Ets_Group_State::Repeated
                                                         : Ets_Group_State::New);
    return states;
}

std::vector<Ets_Main_Group> Ets_Group_Tree(const Ets_Export& ets) {
    std::vector<size_t> order(ets.groups.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort by value keeps equal values in export order. Since values order by main and
    // then middle, one pass can open a new main or middle whenever the number changes.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return ets.groups[a].value < ets.groups[b].value; });
    // A main group's name is stored with middle -1; a missing name is empty.
    const auto name_of = [&](int main, int middle) {
        for (const Ets_Range& r : ets.ranges)
            if (r.main == main && r.middle == middle) return r.name;
        return std::string();
    };
    std::vector<Ets_Main_Group> tree;
    for (const size_t i : order) {
        const int main = ets.groups[i].value >> 11, middle = (ets.groups[i].value >> 8) & 7;
        if (tree.empty() || tree.back().main != main) tree.push_back({main, name_of(main, -1), {}});
        std::vector<Ets_Middle_Group>& middles = tree.back().middles;
        if (middles.empty() || middles.back().middle != middle)
            middles.push_back({middle, name_of(main, middle), {}});
        // Groups hold indices into ets.groups, the same indices `chosen` uses in Choices_For.
        middles.back().groups.push_back(i);
    }
    return tree;
}

// Compresses a selection. A main whose every group is chosen becomes one main choice; otherwise
// each fully chosen middle becomes one middle choice, and the remaining chosen addresses are
// listed one by one. A value repeated next to itself, which the sorted tree keeps adjacent, is
// listed once.
std::vector<Group_Choice> Choices_For(const Ets_Export& ets, const std::vector<Ets_Main_Group>& tree,
                                      const std::vector<bool>& chosen) {
    const auto all = [&](const std::vector<size_t>& groups) {
        return std::all_of(groups.begin(), groups.end(), [&](size_t i) { return chosen[i]; });
    };
    std::vector<Group_Choice> choices;
    for (const Ets_Main_Group& m : tree) {
        if (std::all_of(m.middles.begin(), m.middles.end(),
                        [&](const Ets_Middle_Group& g) { return all(g.groups); })) {
            choices.push_back({m.main, -1, -1});
            continue;
        }
        for (const Ets_Middle_Group& g : m.middles) {
            if (all(g.groups)) {
                choices.push_back({m.main, g.middle, -1});
                continue;
            }
            for (const size_t i : g.groups) {
                const int value = ets.groups[i].value;
                if (chosen[i] && (choices.empty() || choices.back().address != value))
                    choices.push_back({m.main, g.middle, value});
            }
        }
    }
    return choices;
}

std::vector<Cell_Proposal> Dpt_Proposals(const Table_Model& grid, int row) {
    using R = KNX_Access_Row;
    const auto& list = KNX_SetAccess_File().lists.front();
    std::vector<Cell_Proposal> out;
    // No proposals without a parseable DPT cell.
    const std::optional<dpt::Type> type = dpt::Parse_Type(grid.Cell(list.Column_Of(&R::DPT), row));
    if (!type) return out;
    // As an ETS export names it, so the import's own reading decides.
    const dpt::Type_Id id = type->Id();
    // The type id is written in the export's naming, DPT-main or DPST-main-sub, so
    // Size_Of_Datapoint_Type decides here as it does on import.
    const std::string ets = id.sub < 0 ? "DPT-" + std::to_string(id.main)
                                       : "DPST-" + std::to_string(id.main) + "-" + std::to_string(id.sub);
    const std::optional<Datapoint_Size> size = Size_Of_Datapoint_Type(ets);
    if (!size) return out;
    const int bit_col = list.Column_Of(&R::Bit_Mode), length_col = list.Column_Of(&R::Length);
    const std::string& bit_now = grid.Cell(bit_col, row);
    const bool bits = std::string_view(size->bit_mode) != "No";
    // For a bit-sized type, a bit mode already set to 0..7 stays; otherwise the derived mode is
    // proposed when it differs. Example: derived "0" with the cell holding "5" gives no proposal.
    if (!(bits && In_Range(bit_now, 0, 7)) && bit_now != size->bit_mode)
        out.push_back({bit_col, bit_now, size->bit_mode});
    const std::string length = std::to_string(size->length);
    if (grid.Cell(length_col, row) != length) out.push_back({length_col, grid.Cell(length_col, row), length});
    return out;
}

Ets_Rules KNX_Rules_From_Ets(const Ets_Export& ets, const std::string& source, const std::string& enable,
                             const Table_Model* grid, int max_rows) {
    using R = KNX_Access_Row;
    const auto& list = KNX_SetAccess_File().lists.front();
    // Column_Of gives table columns, which start after the row-number column, so the -1 indexes
    // reset_row and info.columns.
    const auto at = [&](std::string R::*m) { return static_cast<size_t>(list.Column_Of(m) - 1); };
    const int mnemonic_length = list.info.columns[at(&R::Mnemonic)].spec.max_length;
    const std::vector<Ets_Group_State> states = Ets_Group_States(ets, grid);
    Ets_Rules r;
    r.rows.label = ets.xml ? added_text::Ets_Line : added_text::Ets_Row;
    r.rows.faults = ets.faults;
    r.rows.skipped = ets.skipped;
    for (size_t i = 0; i < ets.groups.size(); ++i) {
        const Ets_Group& g = ets.groups[i];
        // Groups already in the table, or repeated in the export, are counted as doubles and add
        // no row.
        if (states[i] != Ets_Group_State::New) {
            ++r.doubles;
            continue;
        }
        // With a limit, new_groups still counts every new group, while rows stop at max_rows.
        // Example: max_rows 2 and five new groups give two rows and new_groups 5. Without a limit,
        // each new group is both counted and added.
        if (max_rows >= 0 && r.new_groups++ >= max_rows) continue;
        if (max_rows < 0) ++r.new_groups;
        // Each row starts as a copy of the list's reset row, so columns not set here keep their
        // reset values.
        std::vector<std::string>& cells = r.rows.cells.emplace_back(list.info.reset_row);
        cells[at(&R::Enable)] = enable;
        cells[at(&R::Source_Address)] = source;
        cells[at(&R::Destination_Address)] = g.address;
        bool cut = false;
        // A mnemonic limit of zero or less leaves the name whole; each row adds at most one to the
        // cut count.
        cells[at(&R::Mnemonic)] = mnemonic_length > 0 ? Cut_Chars(g.name, mnemonic_length, cut) : g.name;
        // As the dialog shows a rule without one, and as the next save
        // writes it: an export and import then give the same file.
        cells[at(&R::Priority)] = "Normal";
        r.cut += cut ? 1 : 0;
        // Bit mode and length are set only for types the size table knows.
        if (const auto size = Size_Of_Datapoint_Type(g.datapoint_type)) {
            cells[at(&R::Bit_Mode)] = size->bit_mode;
            cells[at(&R::Length)] = std::to_string(size->length);
        }
        // A type Keystrel does not know would stop the dialog's OK: left out.
        if (const std::optional<dpt::Type> type = dpt::Parse_Type(g.datapoint_type))
            cells[at(&R::DPT)] = dpt::Type_Id_Text(type->Id());
        // numbers runs parallel to rows.cells and gives each row its line or row in the export for
        // later messages.
        r.rows.numbers.push_back(g.number);
    }
    return r;
}

std::string Ets_Summary(int added, const Ets_Export& ets, int cut, const Text_List& texts, int doubles) {
    // The counts of added, skipped and cut groups always appear. The other counts appear only when
    // non-zero, and the notes on missing columns only when the export lacked them.
    std::string s = texts[added_text::Ets_Added] + std::to_string(added) +
                    texts[ets.xml ? added_text::Ets_Ranges_Skipped : added_text::Ets_Skipped] +
                    std::to_string(ets.skipped) + texts[added_text::Ets_Cut] + std::to_string(cut);
    if (doubles > 0) s += texts[added_text::Ets_Doubles_Skipped] + std::to_string(doubles);
    if (!ets.malformed.empty())
        s += texts[added_text::Ets_Malformed_Skipped] + std::to_string(ets.malformed.size());
    if (ets.left_out > 0) s += texts[added_text::Ets_Left_Out] + std::to_string(ets.left_out);
    if (!ets.has_names) s += texts[added_text::Ets_No_Name_Column];
    if (!ets.has_datapoint_types) s += texts[added_text::Ets_No_Dpt_Column];
    return s;
}

}  // namespace ks
