/*
 * Builds a map of the shared data array from the enabled rows of the S7comm read and write tables
 * and of the KNX rule table. It then turns that map into findings: read rows that overlap, KNX
 * rows on bytes no S7 row covers, S7 write rows on bytes no KNX rule covers, repeated rows and the
 * pairing check's type mismatches. Build_Map_Uses places each row as a bit range (Map_Use) and ORs
 * its list's bit into every byte it touches. Build_Data_Map adds Conflict marks and the findings,
 * ordered by list and row. Finding_Text and the Ask functions turn findings into lines from the
 * text table and put them to the user as a three-way choice, either all of them or only those not
 * in an earlier map.
 */
#include "tables/data_map.h"

#include <algorithm>
#include <map>

#include "core/messages.h"
#include "core/text_util.h"
#include "tables/knx_table.h"
#include "tables/s7_codes.h"
#include "tables/s7_table.h"
#include "tables/value_path.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// Number of bits in the data array; Clip keeps every Map_Use inside [0, kBits).
constexpr int kBits = Data_Map_Bytes * 8;

// A position the checks accept, or -1.
int Position_Of(const std::string& text) {
    // A text Int_Value cannot read gets the fallback -1, which fails the range test just as a
    // negative or too-large position does.
    const int32_t p = Int_Value(text, -1);
    return p >= 0 && p < Data_Map_Bytes ? p : -1;
}

// The part of [first, first + count) inside the array; false when none is.
bool Clip(int first, int64_t count, Map_Use& u) {
    // A start outside the array or a non-positive count places nothing; otherwise the count is cut
    // at the array's end, e.g. first = kBits - 3 with count 8 gives bit_count 3.
    if (first < 0 || first >= kBits || count <= 0) return false;
    u.first_bit = first;
    u.bit_count = static_cast<int>(std::min<int64_t>(count, kBits - first));
    return true;
}

void Add_S7(const std::vector<S7_Access_Row>& rows, Map_List list, std::vector<Map_Use>& out) {
    // Reading stops at the first row S7_Ends_List marks; row numbers are index + 1, so they match
    // the table's numbering.
    for (size_t i = 0; i < rows.size() && !S7_Ends_List(rows[i]); ++i) {
        const S7_Access_Row& r = rows[i];
        if (!Compiled_Row(r)) continue;
        const int pos = Position_Of(r.Position);
        if (pos < 0) continue;
        Map_Use u{list, static_cast<int>(i) + 1, 0, 0, Trim(r.PLC_Address), Trim(r.Mnemonic)};
        const int size = S7_Data_Bytes(r.Data_Type);
        bool placed = false;
        // Size 0 means the type has no byte size, and the row takes one bit: Bit must be 0 to 7,
        // e.g. Position 3 with Bit 5 gives first_bit 29; any other Bit drops the row.
        if (size == 0) {
            const int32_t bit = Int_Value(r.Bit, 0);
            placed = bit >= 0 && bit <= 7 && Clip(pos * 8 + bit, 1, u);
        } else {
            // The byte size is widened to 64 bits before multiplying by eight, so a large size
            // cannot overflow before Clip cuts it.
            placed = Clip(pos * 8, int64_t{size} * 8, u);
        }
        if (placed) out.push_back(std::move(u));
    }
}

void Add_KNX(const std::vector<KNX_Access_Row>& rows, std::vector<Map_Use>& out) {
    for (size_t i = 0; i < rows.size() && !KNX_Ends_List(rows[i]); ++i) {
        const KNX_Access_Row& r = rows[i];
        if (!Compiled_Row(r)) continue;
        const int pos = Position_Of(r.Position);
        const int32_t length = Int_Value(r.Length, -1);
        // Length counts bytes when Bit_Mode is "NO" and bits otherwise; a length below 1 places
        // nothing.
        if (pos < 0 || length < 1) continue;
        Map_Use u{Map_List::KNX,   static_cast<int>(i) + 1, 0, 0, Trim(r.Destination_Address),
                  Trim(r.Mnemonic)};
        bool placed = false;
        // With "NO" the rule covers whole bytes from Position; otherwise Bit_Mode is the starting
        // bit, e.g. Position 2, Bit_Mode 3, Length 4 gives bits 19 to 22.
        if (Upper_Ascii_Equals(r.Bit_Mode, "NO")) {
            placed = Clip(pos * 8, int64_t{length} * 8, u);
        } else {
            const int32_t start = Int_Value(r.Bit_Mode, -1);
            placed = start >= 0 && start <= 7 && Clip(pos * 8 + start, length, u);
        }
        if (placed) out.push_back(std::move(u));
    }
}

// The first byte of `u` whose `need` bits are all clear, or -1.
int First_Unmet(const Map_Use& u, const std::array<uint8_t, Data_Map_Bytes>& bytes, uint8_t need) {
    // A byte counts as met when any bit of `need` is set in it, e.g. with need = S7_Read |
    // S7_Write, a byte marked only KNX is unmet.
    for (int b = u.First_Byte(); b <= u.Last_Byte(); ++b)
        if ((bytes[static_cast<size_t>(b)] & need) == 0) return b;
    return -1;
}

uint8_t Use_Bit(Map_List l) {
    switch (l) {
        case Map_List::S7_Read:
            return byte_use::S7_Read;
        case Map_List::S7_Write:
            return byte_use::S7_Write;
        case Map_List::KNX:
            return byte_use::KNX;
    }
    return 0;
}

// What makes two rows the same request or rule, trimmed and upper-cased;
// empty when a part is missing (such a row is validation's to refuse).
std::string Duplicate_Key(const S7_Access_Row& r) {
    std::string key;
    // A blank address, area or start yields an empty key, and Add_Duplicates skips the row; the
    // parts are joined with newlines so that "1" + "23" and "12" + "3" give different keys.
    for (const std::string* part : {&r.PLC_Address, &r.PLC_Area, &r.PLC_Add}) {
        if (Trim_View(*part).empty()) return {};
    }
    for (const std::string* part :
         {&r.PLC_Address, &r.PLC_Port, &r.Rack, &r.Slot, &r.PLC_Area, &r.DB_Number, &r.PLC_Add, &r.PLC_Bit})
        key += Upper_Ascii(Trim_View(*part)) + '\n';
    return key;
}

std::string Duplicate_Key(const KNX_Access_Row& r) {
    // A KNX rule repeats another when destination and APCI match, ignoring blanks around them and
    // case.
    if (Trim_View(r.Destination_Address).empty() || Trim_View(r.APCI).empty()) return {};
    return Upper_Ascii(Trim_View(r.Destination_Address)) + '\n' + Upper_Ascii(Trim_View(r.APCI));
}

const std::string& Key_Name(const S7_Access_Row& r) { return r.PLC_Address; }
const std::string& Key_Name(const KNX_Access_Row& r) { return r.Destination_Address; }

// Each compiled row that repeats an earlier compiled row of its list, named
// with the first row it repeats.
template <class Row>
void Add_Duplicates(const std::vector<Row>& rows, Map_List list, bool (*ends)(const Row&),
                    std::vector<Map_Finding>& out) {
    // Each key maps to the index of the first compiled row that had it.
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < rows.size() && !ends(rows[i]); ++i) {
        if (!Compiled_Row(rows[i])) continue;
        std::string key = Duplicate_Key(rows[i]);
        if (key.empty()) continue;
        // emplace leaves an existing key alone, so every later repeat is named against the first
        // row, not against the repeat before it.
        const auto [at, added] = first.emplace(std::move(key), i);
        if (added) continue;
        out.push_back({Finding_Kind::Duplicate_Row, list, static_cast<int>(i) + 1,
                       static_cast<int>(at->second) + 1, 0, Trim(Key_Name(rows[i])),
                       Trim(Key_Name(rows[at->second]))});
    }
}

}  // namespace

// The S7 flag must be exactly "Y", while the KNX flag is trimmed and compared without regard to
// case.
bool Compiled_Row(const S7_Access_Row& r) { return r.Enable == "Y"; }
bool Compiled_Row(const KNX_Access_Row& r) { return Upper_Ascii_Equals(Trim_View(r.Enable), "Y"); }

int S7_Data_Bytes(const std::string& data_type) {
    // Codes 2 to 8 have sizes of 1, 2 or 4 bytes; every other code, including the fallback 1 given
    // to Code_Of, gives 0, which Add_S7 places as a single bit.
    switch (Code_Of(S7_Data_Types, data_type, 1)) {
        case 2:
        case 3:
            return 1;
        case 4:
        case 5:
            return 2;
        case 6:
        case 7:
        case 8:
            return 4;
        default:
            return 0;
    }
}

// A linear scan giving the indices of every use whose byte range includes `byte`, in the order of
// uses.
std::vector<int> Data_Map::Uses_At(int byte) const {
    std::vector<int> v;
    for (size_t i = 0; i < uses.size(); ++i)
        if (uses[i].First_Byte() <= byte && byte <= uses[i].Last_Byte()) v.push_back(static_cast<int>(i));
    return v;
}

std::pair<int, int> Map_Use::Bits_In_Byte(int byte) const {
    // The use's bits clipped to one byte, e.g. first_bit 13 with bit_count 6 gives {5, 7} for byte
    // 1, {0, 2} for byte 2 and {-1, -1} for byte 0.
    const int first = std::max(first_bit, byte * 8), last = std::min(first_bit + bit_count - 1, byte * 8 + 7);
    if (bit_count <= 0 || first > last) return {-1, -1};
    return {first - byte * 8, last - byte * 8};
}

uint8_t byte_use::Shown(uint8_t use, uint8_t lists) {
    // Only the list bits the caller asks for are kept; Conflict is shown only with the read list,
    // since only overlapping read rows set it.
    uint8_t out = use & lists & All_Lists;
    if ((use & Conflict) && (lists & S7_Read)) out |= Conflict;
    return out;
}

uint8_t byte_use::Of_List(Map_List l) {
    switch (l) {
        case Map_List::S7_Read:
            return S7_Read;
        case Map_List::S7_Write:
            return S7_Write;
        case Map_List::KNX:
            return KNX;
    }
    return 0;
}

Data_Map Build_Map_Uses(const S7_Access_Table& s7, const KNX_Access_Table& knx) {
    Data_Map m;
    // Uses come read rows first, then write rows, then KNX rules, each in row order; the overlap
    // pass depends on read rows keeping their row order.
    Add_S7(s7.S7_Protocol_Read, Map_List::S7_Read, m.uses);
    Add_S7(s7.S7_Protocol_Write, Map_List::S7_Write, m.uses);
    Add_KNX(knx.KNX_in_Write, m.uses);
    for (const Map_Use& u : m.uses)
        for (int b = u.First_Byte(); b <= u.Last_Byte(); ++b)
            m.bytes[static_cast<size_t>(b)] |= Use_Bit(u.list);
    return m;
}

Data_Map Build_Data_Map(const S7_Access_Table& s7, const KNX_Access_Table& knx) {
    Data_Map m = Build_Map_Uses(s7, knx);

    // The read request that last filled each bit, as an index into uses.
    std::vector<int> filler(kBits, -1);
    for (size_t i = 0; i < m.uses.size(); ++i) {
        const Map_Use& u = m.uses[i];
        if (u.list != Map_List::S7_Read) continue;
        // Each earlier row this one overlaps is named once, at the first
        // shared bit; every shared byte is marked.
        std::vector<int> named;
        // E.g. row 1 fills bits 0 to 15 and row 2 fills bits 8 to 23: at bit 8, row 1 is found,
        // byte 1 is marked Conflict and one finding is made; bits 9 to 15 mark their bytes again
        // but do not name row 1 a second time.
        for (int b = u.first_bit; b < u.first_bit + u.bit_count; ++b) {
            const int earlier = filler[static_cast<size_t>(b)];
            filler[static_cast<size_t>(b)] = static_cast<int>(i);
            if (earlier < 0) continue;
            m.bytes[static_cast<size_t>(b / 8)] |= byte_use::Conflict;
            if (std::find(named.begin(), named.end(), earlier) != named.end()) continue;
            named.push_back(earlier);
            const Map_Use& e = m.uses[static_cast<size_t>(earlier)];
            m.findings.push_back({Finding_Kind::Read_Overlap, u.list, u.row, e.row, b / 8, u.name, e.name});
        }
    }

    for (const Map_Use& u : m.uses) {
        if (u.list == Map_List::KNX) {
            // A KNX rule needs each of its bytes covered by some S7 read or write row; only the
            // first uncovered byte is reported.
            const int b = First_Unmet(u, m.bytes, byte_use::S7_Read | byte_use::S7_Write);
            if (b >= 0) m.findings.push_back({Finding_Kind::KNX_Not_Fed, u.list, u.row, 0, b, u.name, {}});
        } else if (u.list == Map_List::S7_Write) {
            // An S7 write row needs each of its bytes covered by a KNX rule.
            const int b = First_Unmet(u, m.bytes, byte_use::KNX);
            if (b >= 0) m.findings.push_back({Finding_Kind::Write_Not_Fed, u.list, u.row, 0, b, u.name, {}});
        }
    }
    Add_Duplicates(s7.S7_Protocol_Read, Map_List::S7_Read, &S7_Ends_List, m.findings);
    Add_Duplicates(s7.S7_Protocol_Write, Map_List::S7_Write, &S7_Ends_List, m.findings);
    Add_Duplicates(knx.KNX_in_Write, Map_List::KNX, &KNX_Ends_List, m.findings);
    // In list and row order, as the tables show them. The pairing check's
    // come in row order, often by the thousand: merged, not sorted again.
    const auto in_order = [](const Map_Finding& a, const Map_Finding& b) {
        return a.list != b.list ? a.list < b.list : a.row < b.row;
    };
    // stable_sort keeps findings of the same list and row in the order they were made: overlap,
    // then feed checks, then duplicates.
    std::stable_sort(m.findings.begin(), m.findings.end(), in_order);
    // The count of sorted findings marks where the pairing findings begin.
    const auto sorted = static_cast<std::ptrdiff_t>(m.findings.size());
    Add_Pairing_Findings(m, s7, knx, m.findings);
    // The merge relies on the appended pairing findings being ordered by list and row already; an
    // unordered tail would leave the whole list out of order.
    std::inplace_merge(m.findings.begin(), m.findings.begin() + sorted, m.findings.end(), in_order);
    return m;
}

Data_Map_Load Load_Data_Map(const std::string& s7_path, const std::string& knx_path) {
    const S7_Load_Result s7 = Load_Table(S7_Protocol_File(), s7_path);
    const KNX_Load_Result knx = Load_Table(KNX_SetAccess_File(), knx_path);
    // Damage holds the S7 table's problems, and the KNX table's only when the S7 table has none.
    Data_Map_Load r{Build_Data_Map(s7.table, knx.table), s7.problems};
    if (r.damage.empty()) r.damage = knx.problems;
    return r;
}

Byte_Kind Kind_Of_Byte(uint8_t use) {
    // Conflict wins over any list bits in the same byte.
    if (use & byte_use::Conflict) return Byte_Kind::Conflict;
    // One list bit gives that list's kind; two or more give Several.
    switch (use & (byte_use::S7_Read | byte_use::S7_Write | byte_use::KNX)) {
        case 0:
            return Byte_Kind::Unused;
        case byte_use::S7_Read:
            return Byte_Kind::S7_Read;
        case byte_use::S7_Write:
            return Byte_Kind::S7_Write;
        case byte_use::KNX:
            return Byte_Kind::KNX;
        default:
            return Byte_Kind::Several;
    }
}

uint32_t Byte_Kind_Colour(Byte_Kind k) {
    // Indexed by the Byte_Kind value, so the entries must stay in the enum's order.
    static constexpr uint32_t colours[Byte_Kind_Count] = {0xECECEC, 0x4A90D9, 0x5CB85C,
                                                          0xF0AD4E, 0x8E6CC0, 0xD9534F};
    return colours[static_cast<size_t>(k)];
}

const char* Byte_Kind_Name(Byte_Kind k) {
    static constexpr const char* names[Byte_Kind_Count] = {"unused", "S7comm Read", "S7comm Write",
                                                           "KNX",    "several",     "conflict"};
    return names[static_cast<size_t>(k)];
}

const char* Map_List_Name(Map_List l) {
    switch (l) {
        case Map_List::S7_Read:
            return "S7_Protocol_Read";
        case Map_List::S7_Write:
            return "S7_Protocol_Write";
        case Map_List::KNX:
            return "KNX_in_Write";
    }
    return "";
}

const char* Map_List_File(Map_List l) { return l == Map_List::KNX ? "KNX_SetAccess.xml" : "S7_Protocol.xml"; }

int Map_Position_Column(Map_List l) {
    // The S7 read table is the file's first list and the write table its second.
    if (l == Map_List::KNX) return KNX_SetAccess_File().lists[0].Column_Of(&KNX_Access_Row::Position);
    return S7_Protocol_File().lists[l == Map_List::S7_Read ? 0 : 1].Column_Of(&S7_Access_Row::Position);
}

const char* Finding_Column(const Map_Finding& f) {
    if (f.kind != Finding_Kind::Duplicate_Row) return "Position";
    return f.list == Map_List::KNX ? "Destination_Address" : "PLC_Address";
}

const char* Mismatch_Name(Mismatch m) {
    switch (m) {
        case Mismatch::Size:
            return "size";
        case Mismatch::Float_To_Int:
            return "float_to_int";
        case Mismatch::Signed_To_Unsigned:
            return "signed_to_unsigned";
        case Mismatch::Range:
            return "range";
        case Mismatch::Scaling_5_001:
            return "scaling_5_001";
        case Mismatch::String_Header:
            return "string_header";
        case Mismatch::Byte_Order:
            return "byte_order";
        case Mismatch::Factor_Swallowed:
            return "factor_swallowed";
        case Mismatch::Factor_Ignored:
            return "factor_ignored";
    }
    return "";
}

// Finding_Text indexes the mismatch texts as Pair_Size + reason; this assertion holds that the
// last reason lands on the last text.
static_assert(added_text::Pair_Factor_Ignored ==
              added_text::Pair_Size + static_cast<int>(Mismatch::Factor_Ignored));

// The list captions follow the unused legend text, one per Map_List value, in enum order.
int Map_List_Caption(Map_List l) { return added_text::Map_Legend_Unused + 1 + static_cast<int>(l); }

std::string Finding_Text(const Map_Finding& f, const Text_List& t) {
    namespace at = added_text;
    if (f.kind == Finding_Kind::Type_Mismatch) {
        // The reasons' texts follow each other in the reasons' order.
        const int text = at::Pair_Size + static_cast<int>(f.reason);
        // Fill_Percent_D receives, in this order: row, name, DPT, the other list's caption, the
        // other row and the data type.
        return Fill_Percent_D(t[text],
                              {std::to_string(f.row), f.name, f.dpt, t[Map_List_Caption(f.other_list)],
                               std::to_string(f.other_row), f.data_type});
    }
    // Every other kind begins with the row number after the warning's row text.
    std::string s = t[at::Map_Warning_Row] + std::to_string(f.row);
    switch (f.kind) {
        // Already answered above; the case is listed so that the switch names every kind.
        case Finding_Kind::Type_Mismatch:
            break;
        case Finding_Kind::Duplicate_Row:
            if (f.list == Map_List::KNX)
                return s + t[at::Map_Knx_Destination] + f.name + t[at::Map_Repeats_Row] +
                       std::to_string(f.other_row) + t[at::Map_Same_Service];
            return s + t[f.list == Map_List::S7_Read ? at::Map_Read_Plc : at::Map_Write_Plc] + f.name +
                   t[at::Map_Repeats_Row] + std::to_string(f.other_row) + t[at::Map_Same_Place];
        case Finding_Kind::Read_Overlap:
            return s + t[at::Map_Read_Plc] + f.name + t[at::Map_Same_Bits_As_Row] +
                   std::to_string(f.other_row) + t[at::Map_Open_Plc] + f.other_name +
                   t[at::Map_From_Position] + std::to_string(f.byte) + t[at::Map_Later_Overwrites];
        case Finding_Kind::KNX_Not_Fed:
            return s + t[at::Map_Knx_Destination] + f.name + t[at::Map_Uses_Position] +
                   std::to_string(f.byte) + t[at::Map_No_S7_Request];
        case Finding_Kind::Write_Not_Fed:
            return s + t[at::Map_Write_Plc] + f.name + t[at::Map_Sends_Position] + std::to_string(f.byte) +
                   t[at::Map_No_Knx_Rule];
    }
    return s;
}

std::string Map_Warnings_Text(const Data_Map& m, const Text_List& texts, size_t max) {
    // At most `max` findings are listed, e.g. 25 findings with max 20 give 20 lines and a closing
    // line counting the 5 left out.
    std::string s = texts[added_text::Map_Warnings_Heading];
    // Appended piece by piece: "\n" + a temporary trips GCC 12's false
    // -Wrestrict at -O3.
    for (size_t i = 0; i < m.findings.size() && i < max; ++i) {
        // Each list under its legend's name, as the window shows it.
        s += '\n';
        s += texts[Map_List_Caption(m.findings[i].list)];
        s += ": ";
        s += Finding_Text(m.findings[i], texts);
    }
    if (m.findings.size() > max) {
        s += '\n';
        s += Fill_Percent_D(texts[added_text::Map_Warnings_More], {std::to_string(m.findings.size() - max)});
    }
    return s;
}

namespace {

// The findings `pick` takes, one line each under `heading`: the first ones
// named, the rest counted, so that the box keeps a readable size.
template <class Pick>
std::string Findings_Named(const Data_Map& m, Pick pick, int heading, const Text_List& t) {
    // E.g. 13 picked findings give 10 named lines and a line counting the other 3.
    constexpr int Named = 10;
    std::string lines;
    int count = 0;
    for (const Map_Finding& f : m.findings) {
        if (!pick(f)) continue;
        if (++count <= Named) {
            lines += '\n';
            lines += Finding_Text(f, t);
        }
    }
    // With nothing picked the section is left out of the question entirely, heading included.
    if (count == 0) return {};
    if (count > Named) {
        lines += '\n';
        lines += Fill_Percent_D(t[added_text::Duplicates_More], {std::to_string(count - Named)});
    }
    std::string question = t[heading];
    question += '\n';
    question += lines;
    question += "\n\n";
    return question;
}

}  // namespace

namespace {

// The question with the warnings of `m` named as Ask_About_Map_Warnings
// names them, ending in `last`.
Map_Warnings_Answer Ask_Naming(Messages& msg, const Text_List& texts, const Data_Map& m,
                               const std::vector<Map_List>& named, const std::string& last) {
    // The question holds the duplicates of the lists in `named`, then the type mismatches of any
    // list, then `last`.
    const std::string question =
        Findings_Named(
            m,
            [&](const Map_Finding& f) {
                return f.kind == Finding_Kind::Duplicate_Row &&
                       std::find(named.begin(), named.end(), f.list) != named.end();
            },
            added_text::Duplicates_Found, texts) +
        // A value that arrives wrong is named from either table's dialog:
        // the S7 row is as much the cause as the rule.
        Findings_Named(
            m, [](const Map_Finding& f) { return f.kind == Finding_Kind::Type_Mismatch; },
            added_text::Map_Warnings_Mismatches, texts) +
        last;
    // Choose gives the index of the chosen button; any other answer, such as closing the box,
    // counts as Cancel.
    switch (
        msg.Choose(question, texts[added_text::Map_Warnings_Show], texts[added_text::Map_Warnings_Go_On])) {
        case 0:
            return Map_Warnings_Answer::Show;
        case 1:
            return Map_Warnings_Answer::Go_On;
        default:
            return Map_Warnings_Answer::Cancel;
    }
}

}  // namespace

Map_Warnings_Answer Ask_About_Map_Warnings(Messages& msg, const Text_List& texts, const Data_Map& m,
                                           const std::vector<Map_List>& named) {
    // With no findings at all, nothing is asked.
    if (m.findings.empty()) return Map_Warnings_Answer::Go_On;
    return Ask_Naming(
        msg, texts, m, named,
        Fill_Percent_D(texts[added_text::Map_Warnings_Question], {std::to_string(m.findings.size())}));
}

bool Same_Finding(const Map_Finding& a, const Map_Finding& b) {
    // The names and the byte are not compared, so a finding whose row text or byte changed still
    // counts as one already known.
    return a.kind == b.kind && a.list == b.list && a.row == b.row && a.other_row == b.other_row &&
           a.other_list == b.other_list && a.reason == b.reason;
}

std::vector<Map_Finding> Added_Findings(const Data_Map& before, const Data_Map& now) {
    std::vector<Map_Finding> added;
    // Each new finding is checked against every earlier one, so the cost grows with the product of
    // the two counts.
    for (const Map_Finding& f : now.findings)
        if (std::none_of(before.findings.begin(), before.findings.end(),
                         [&](const Map_Finding& b) { return Same_Finding(f, b); }))
            added.push_back(f);
    return added;
}

Map_Warnings_Answer Ask_About_Added_Map_Warnings(Messages& msg, const Text_List& texts,
                                                 const Data_Map& before, const Data_Map& now,
                                                 const std::vector<Map_List>& named) {
    Data_Map added;
    added.findings = Added_Findings(before, now);
    // Old findings alone never bring up a question; only findings that are new.
    if (added.findings.empty()) return Map_Warnings_Answer::Go_On;
    return Ask_Naming(
        msg, texts, added, named,
        Fill_Percent_D(texts[added_text::Map_New_Warnings_Question],
                       {std::to_string(added.findings.size()), std::to_string(now.findings.size())}));
}

}  // namespace ks
