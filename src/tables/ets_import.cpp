#include "tables/ets_import.h"

#include <unordered_set>

#include "core/conversions.h"
#include "core/text_util.h"
#include "tables/knx_table.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// "1/2/3" or "1/2": every part digits.
bool Complete_Group_Address(std::string_view a) {
    int parts = 0;
    size_t i = 0;
    while (true) {
        const size_t slash = a.find('/', i);
        const std::string_view part = a.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
        ++parts;
        if (slash == std::string_view::npos) break;
        i = slash + 1;
    }
    return parts == 2 || parts == 3;
}

std::string Cell(const std::vector<std::string>& row, int col) {
    return col >= 0 && static_cast<size_t>(col) < row.size() ? Trim(row[static_cast<size_t>(col)]) : std::string();
}

// The first `max` characters (not bytes) of a UTF-8 text.
std::string Cut_Chars(const std::string& s, int max, bool& cut) {
    int chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (chars++ == max) {
            cut = true;
            return s.substr(0, i);
        }
    }
    return s;
}

} // namespace

Ets_Export Read_Ets_Export(std::string_view bytes, int max_groups) {
    Ets_Export e;
    const auto& knx = KNX_SetAccess_File().lists.front();
    if (max_groups <= 0) max_groups = knx.info.capacity;
    Delimited_Text d = Decode_Delimited_Text(bytes);
    if (!d.fault.empty()) {
        e.faults = std::move(d.fault);
        return e;
    }
    Row_Reader reader(d.text, d.delimiter);
    std::vector<std::string> header;
    if (!reader.Next(header)) {
        e.no_address_column = true;
        return e;
    }
    const int address = Header_Column(header, "Address");
    if (address < 0) {
        e.no_address_column = true;
        return e;
    }
    const int names[] = {Header_Column(header, "Group name"), Header_Column(header, "Sub"),
                         Header_Column(header, "Middle"), Header_Column(header, "Main")};
    const int dpt = Header_Column(header, "DatapointType");
    const int destination = knx.Column_Of(&KNX_Access_Row::Destination_Address);
    std::vector<std::string> row;
    for (int number = 2; reader.Next(row, header.size()); ++number) {
        if (Blank_Row(row)) continue;
        const std::string a = Cell(row, address);
        if (!Complete_Group_Address(a)) {
            ++e.skipped;
            continue;
        }
        if (!Check_KNX_Address(a, true, false)) {
            e.faults.push_back({number, destination, {{added_text::Not_Group_Address, a}}});
            continue;
        }
        if (static_cast<int>(e.groups.size()) == max_groups) {
            e.faults.push_back({0,
                                0,
                                {{added_text::More_Rows_Than_Table, std::to_string(max_groups)},
                                 {added_text::Rows_Word, {}}}});
            e.groups.clear();
            return e;
        }
        Ets_Group g{a, {}, Cell(row, dpt), number};
        for (const int col : names)
            if (g.name.empty()) g.name = Cell(row, col);
        e.groups.push_back(std::move(g));
    }
    return e;
}

std::optional<Datapoint_Size> Size_Of_Datapoint_Type(std::string_view dpt) {
    dpt = Trim_View(dpt);
    if (dpt.starts_with("DPST-")) dpt.remove_prefix(5);
    else if (dpt.starts_with("DPT-")) dpt.remove_prefix(4);
    else return std::nullopt;
    const std::string_view main = dpt.substr(0, dpt.find('-'));
    const std::optional<int32_t> n = main.find_first_not_of("0123456789") == std::string_view::npos
                                         ? Int_Value_Opt(main)
                                         : std::nullopt;
    if (!n) return std::nullopt;
    switch (*n) {
        case 1: return Datapoint_Size{"0", 1};   // 1 bit
        case 2: return Datapoint_Size{"0", 2};   // 1 bit with control bit
        case 3: return Datapoint_Size{"0", 4};   // 3 bits with control bit
        case 4: case 5: case 6: case 17: case 18: case 20:
            return Datapoint_Size{"No", 1};
        case 7: case 8: case 9: case 22:
            return Datapoint_Size{"No", 2};
        case 10: case 11: case 232:
            return Datapoint_Size{"No", 3};
        case 12: case 13: case 14: case 15:
            return Datapoint_Size{"No", 4};
        case 16: return Datapoint_Size{"No", 14};
        case 19: case 29: return Datapoint_Size{"No", 8};
        default: return std::nullopt;
    }
}

Ets_Rules KNX_Rules_From_Ets(const Ets_Export& ets, const std::string& source, const std::string& enable,
                             const TableModel* grid) {
    using R = KNX_Access_Row;
    const auto& list = KNX_SetAccess_File().lists.front();
    const auto at = [&](std::string R::*m) { return static_cast<size_t>(list.Column_Of(m) - 1); };
    const int mnemonic_length = list.info.columns[at(&R::Mnemonic)].spec.max_length;
    std::unordered_set<std::string> known;
    const int dest_col = static_cast<int>(at(&R::Destination_Address)) + 1;
    if (grid && dest_col < grid->Col_Count())
        for (int row = 1; row <= grid->Data_Rows(); ++row)
            if (std::string a = Trim(grid->Cell(dest_col, row)); !a.empty()) known.insert(std::move(a));
    Ets_Rules r;
    r.rows.label = added_text::Ets_Row;
    r.rows.faults = ets.faults;
    r.rows.skipped = ets.skipped;
    for (const Ets_Group& g : ets.groups) {
        if (!known.insert(g.address).second) {
            ++r.doubles;
            continue;
        }
        std::vector<std::string>& cells = r.rows.cells.emplace_back(list.info.reset_row);
        cells[at(&R::Enable)] = enable;
        cells[at(&R::Source_Address)] = source;
        cells[at(&R::Destination_Address)] = g.address;
        bool cut = false;
        cells[at(&R::Mnemonic)] = mnemonic_length > 0 ? Cut_Chars(g.name, mnemonic_length, cut) : g.name;
        r.cut += cut ? 1 : 0;
        if (const auto size = Size_Of_Datapoint_Type(g.datapoint_type)) {
            cells[at(&R::Bit_Mode)] = size->bit_mode;
            cells[at(&R::Length)] = std::to_string(size->length);
        }
        r.rows.numbers.push_back(g.number);
    }
    return r;
}

std::string Ets_Summary(int added, const Ets_Export& ets, int cut, const TextTable& texts, int doubles) {
    std::string s = texts[added_text::Ets_Added] + std::to_string(added) + texts[added_text::Ets_Skipped] +
                    std::to_string(ets.skipped) + texts[added_text::Ets_Cut] + std::to_string(cut);
    if (doubles > 0) s += texts[added_text::Ets_Doubles_Skipped] + std::to_string(doubles);
    return s;
}

} // namespace ks
