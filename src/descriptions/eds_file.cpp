/*
 * Builds the CANopen EDS text from two project tables. Read_EDS_PDO_Lists takes the receive and
 * transmit PDOs with their COB-IDs and dimensions. Read_EDS_SDO_Objects gathers the SDO server
 * rows into one object per index with its sub-indexes, merging a pair that is listed twice.
 * Write_EDS_File calls them in that order, sorts the sub-indexes, and hands everything with one
 * clock reading to EDS_File_Lines, which writes the fixed info sections, the object lists and then
 * the object sections through Append. The counts in the object lists are derived from the same PDO
 * and SDO sizes that decide which sections follow, so the lists and the sections stay in step.
 */
#include "descriptions/eds_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "core/text_util.h"
#include "descriptions/text_file.h"
#include "family/canopen_pdo_table.h"
#include "family/canopen_sdo_table.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// Written twice, as the file's Description and as its ProductName.
constexpr const char* kProduct = "S7comm / CANopen - Converter";

// Short names of the PDO variables by position in their list.
constexpr const char* kReceive_Names[PDO_Rows] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
                                                  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
                                                  "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// Picked by a PDO's position in the transmit list, as the receive names are by position in theirs;
// Append_Variables adds the entry number to the picked name.
constexpr const char* kTransmit_Names[PDO_Rows] = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// One object section; an empty value leaves its line out.
struct Object {
    // Written between brackets as the section heading, so "1000" gives "[1000]".
    std::string name;  // without brackets
    // The field order matches the aggregate initialisers in Var and Head.
    std::string sub_number, parameter, object_type, data_type, access, default_value, pdo_mapping;
};

// Writes the heading, then only the keys whose value is non-empty, then a blank line. A Var has no
// SubNumber, and a Head has no DataType, AccessType, DefaultValue or PDOMapping, so those lines
// are left out.
void Append(std::vector<std::string>& out, const Object& o) {
    out.push_back("[" + o.name + "]");
    const std::pair<const char*, const std::string*> lines[] = {
        {"SubNumber", &o.sub_number},   {"ParameterName", &o.parameter}, {"ObjectType", &o.object_type},
        {"DataType", &o.data_type},     {"AccessType", &o.access},       {"DefaultValue", &o.default_value},
        {"PDOMapping", &o.pdo_mapping},
    };
    for (const auto& [key, value] : lines)
        if (!value->empty()) out.push_back(std::string(key) + "=" + *value);
    out.emplace_back();
}

// The bytes an object of `quantity` holds: 1, 2, or else 4.
int SDO_Size(uint8_t quantity) { return quantity == 1 || quantity == 2 ? quantity : 4; }

// The index as it appears in section names and object lists.
std::string Hex4(uint32_t v) { return Hex_Upper(v, 4); }
// A sub-entry's section name: the index, then "sub", then the sub-index, in the form of the fixed
// "1016sub0".
std::string Sub_Name(uint32_t index, uint32_t sub) { return Hex4(index) + "sub" + Hex_Upper(sub, 1); }

// A plain variable: ObjectType 0x07, PDOMapping 0.
Object Var(std::string name, std::string parameter, const char* type, const char* access, std::string value) {
    // sub_number stays empty, so a variable section gets no SubNumber line.
    return {std::move(name), "", std::move(parameter), "0x07", type, access, std::move(value), "0"};
}
// A record or array heading its sub-entries.
Object Head(uint32_t index, int subs, std::string parameter, const char* type) {
    // The type goes into ObjectType, and the sub-entry count includes sub-index 0.
    return {Hex4(index), std::to_string(subs), std::move(parameter), type, "", "", "", ""};
}

// Sections that every file carries, whatever the project holds; their indexes are exactly those
// named in the mandatory and optional object lists of EDS_File_Lines.
void Append_Fixed_Objects(std::vector<std::string>& out) {
    const Object fixed[] = {
        Var("1000", "Device Type", "0x0007", "const", "0x000101A4"),
        Var("1001", "Error Register", "0x0005", "ro", "0x00"),
        Var("1005", "COB-ID SYNC", "0x0007", "rw", "0x80000080"),
        Var("1006", "Communication Cycle Period", "0x0007", "rw", "0x00000000"),
        Var("1008", "Manufacturer Device Name", "0x0009", "const", "s1"),
        Var("1014", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80"),
        Head(0x1016, 3, "Heartbeat Consumer Entries", "0x08"),
        Var("1016sub0", "Number of Entries", "0x0005", "ro", "0x02"),
        Var("1016sub1", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000"),
        Var("1016sub2", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000"),
        Var("1017", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8"),
        Head(0x1018, 5, "Identity Object", "0x09"),
        Var("1018sub0", "number of entries", "0x0005", "ro", "0x4"),
        Var("1018sub1", "Vendor Id", "0x0007", "ro", ""),
        Var("1018sub2", "Product Code", "0x0007", "ro", ""),
        Var("1018sub3", "Revision number", "0x0007", "ro", ""),
        Var("1018sub4", "Serial number", "0x0007", "ro", ""),
        Head(0x1029, 2, "Error Behaviour", "0x08"),
        Var("1029sub0", "Number of Entries", "0x0005", "ro", "1"),
        Var("1029sub1", "Communication Error", "0x0005", "rw", "0x0"),
        Head(0x1280, 4, "Client SDO Parameter 1", "0x09"),
        Var("1280sub0", "Number of Entries", "0x0005", "ro", "0x03"),
        Var("1280sub1", "COB-ID Client -> Server", "0x0007", "rw", ""),
        Var("1280sub2", "COB-ID Server -> Client", "0x0007", "rw", ""),
        Var("1280sub3", "Node ID of the SDO Server", "0x0005", "rw", ""),
    };
    for (const Object& o : fixed) Append(out, o);
}

// One PDO direction: its list, the three base indexes whose i-th object belongs to the list's i-th
// PDO, and the short names of its variables.
struct PDO_Kind {
    // Held by reference, so a PDO_Kind must not outlive the EDS_Input it was made from.
    const std::vector<EDS_PDO>& list;
    bool receive;
    uint32_t communication, mapping, variables;
    const char* const* names;
};

void Append_Communication(std::vector<std::string>& out, const PDO_Kind& k) {
    for (size_t i = 0; i < k.list.size(); ++i) {
        // PDO i gets base + i, so the second receive PDO's communication section is 1401, with
        // sub-entries 1401sub0 to 1401sub3.
        const uint32_t index = k.communication + static_cast<uint32_t>(i);
        Append(out, Head(index, 4,
                         std::string(k.receive ? "Receive" : "Transmit") + " PDO Communication Parameter " +
                             std::to_string(i + 1),
                         "0x09"));
        // Sub 0 reports three entries, for subs 1 to 3 below, while the heading's count of four
        // includes sub 0 itself.
        Append(out, Var(Sub_Name(index, 0), "Number of Entries", "0x0005", "ro", "0x03"));
        // The COB-ID comes from the table as eight hex digits; the other values here are the same
        // for every PDO.
        Append(out, Var(Sub_Name(index, 1), "COB-ID", "0x0007", "rw",
                        "0x" + Hex_Upper(static_cast<uint32_t>(k.list[i].cob_id), 8)));
        Append(out, Var(Sub_Name(index, 2), "Transmission Type", "0x0005", "rw", "0xFE"));
        Append(out, Var(Sub_Name(index, 3), "Inhibit Time", "0x0006", "rw", "0x0"));
    }
}

void Append_Mapping(std::vector<std::string>& out, const PDO_Kind& k) {
    for (size_t i = 0; i < k.list.size(); ++i) {
        const uint32_t index = k.mapping + static_cast<uint32_t>(i);
        // The mapping of PDO i points at variable object base + i, which Append_Variables writes.
        const uint32_t variables = k.variables + static_cast<uint32_t>(i);
        const int d = k.list[i].dimension;
        Append(out, Head(index, d + 1,
                         k.receive ? std::string("Receive PDO Mapping Parameter")
                                   : "Transmit PDO Mapping Parameter " + std::to_string(i + 1),
                         "0x09"));
        // Number of Entries equals the dimension, here and in the variable object, so the mapping
        // and its variables agree.
        Append(out, Var(Sub_Name(index, 0), "Number of Entries", "0x0005", "ro",
                        "0x" + Hex_Upper(static_cast<uint32_t>(d), 2)));
        // Each entry packs the variable's index, the sub-index in two hex digits, and 08: for the
        // first receive PDO and j = 3 it reads 0x70000308.
        for (int j = 1; j <= d; ++j)
            Append(out, Var(Sub_Name(index, static_cast<uint32_t>(j)), "Mapping Entry " + std::to_string(j),
                            "0x0007", "ro",
                            "0x" + Hex4(variables) + Hex_Upper(static_cast<uint32_t>(j), 2) + "08"));
    }
}

void Append_Variables(std::vector<std::string>& out, const PDO_Kind& k) {
    for (size_t i = 0; i < k.list.size(); ++i) {
        const uint32_t index = k.variables + static_cast<uint32_t>(i);
        const int d = k.list[i].dimension;
        // The heading counts d + 1 sub-entries: sub 0 plus one per variable.
        Append(out, Head(index, d + 1, (k.receive ? "RPDO" : "TPDO") + std::to_string(i + 1), "0x08"));
        // Sub 0 is read-only for receive PDOs and writable for transmit ones; the variables' own
        // access also differs by direction.
        Append(out, Var(Sub_Name(index, 0), "Number of Entries", "0x0005", k.receive ? "ro" : "rw",
                        "0x" + Hex_Upper(static_cast<uint32_t>(d), 2)));
        for (int j = 1; j <= d; ++j) {
            // A variable is named by its PDO's short name and its entry number, e.g.
            // kReceive_Names[0] followed by 2 for the first receive PDO's second variable.
            Object v = Var(Sub_Name(index, static_cast<uint32_t>(j)), k.names[i] + std::to_string(j),
                           "0x0005", k.receive ? "rww" : "rwr", "0x00");
            // Only these variable entries get PDOMapping 1; every other Var carries 0.
            v.pdo_mapping = "1";
            Append(out, v);
        }
    }
}

void Append_SDO_Objects(std::vector<std::string>& out, const std::vector<SDO_Index>& objects) {
    for (const SDO_Index& o : objects) {
        const std::vector<SDO_Sub_Type>& subs = o.Sub_Indexs;
        // Relies on Sort_EDS_Sub_Indexes having run, so that front() is the lowest sub-index and
        // back() the highest. Add_SDO_Entry never leaves an object without an entry, so both are
        // valid.
        const bool has_sub0 = subs.front().Sub == 0;
        const int c = static_cast<int>(subs.size());
        // When sub 0 is given, the rows already count it; otherwise one more entry is reserved for
        // the sub 0 written below. Sub-indexes 1 and 3 give SubNumber 3 and a sub 0 value of 0x03.
        Append(out, Head(o.Index, has_sub0 ? c : c + 1, "App Vars", "0x9"));
        if (!has_sub0) {
            Object largest = Var(Sub_Name(o.Index, 0), "Largest Sub-Index supported", "0x0005", "ro",
                                 "0x" + Hex_Upper(subs.back().Sub, 2));
            // Replaces Var's "0x07" with "0x7", the spelling the entries below use.
            largest.object_type = "0x7";
            Append(out, largest);
        }
        for (const SDO_Sub_Type& s : subs) {
            // NByte 1 and 2 keep their size; any other value, 0 or 3 included, is treated as four
            // bytes.
            const int size = SDO_Size(s.Quantity);
            const char* type = size == 1 ? "0x0005" : size == 2 ? "0x0006" : "0x0007";
            const char* low = size == 1 ? "0x00" : size == 2 ? "0x0000" : "0x00000000";
            const char* high = size == 1 ? "0xFF" : size == 2 ? "0xFFFF" : "0xFFFFFFFF";
            // Written line by line because these sections carry LowLimit and HighLimit, for which
            // Object has no field.
            out.push_back("[" + Sub_Name(o.Index, s.Sub) + "]");
            out.emplace_back("ParameterName=Application Variable");
            out.emplace_back("ObjectType=0x7");
            out.push_back(std::string("DataType=") + type);
            out.push_back(std::string("LowLimit=") + low);
            out.push_back(std::string("HighLimit=") + high);
            // The default is the lower limit, zero at the chosen width.
            out.push_back(std::string("DefaultValue=") + low);
            out.push_back(std::string("AccessType=") + (s.Readonly ? "ro" : "rw"));
            out.emplace_back("PDOMapping=0");
            out.emplace_back();
        }
    }
}

// 5 gives "05" and 10 stays "10".
std::string Two_Digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Where a cell lies, for the message about it.
struct Cell_Place {
    // Held by reference, so a Cell_Place must not outlive the path it was made from.
    const std::string& path;
    const char* list;
    int row;
};

// A cell's number when it lies from lo to hi; else empty, and the problem.
std::optional<int32_t> Number_In(std::optional<int32_t> value, const std::string& text, int32_t lo,
                                 int32_t hi, const char* attribute, const Cell_Place& at,
                                 std::optional<Problem>& problem) {
    // The bounds are inclusive, and a value that did not read as a number fails the same way as
    // one out of range.
    if (value && *value >= lo && *value <= hi) return value;
    // Overwrites any earlier problem; the callers chain their checks so that only the first
    // failing one runs.
    problem =
        Problem{Problem_Kind::Error,
                added_text::Eds_Not_In_Range,
                {std::to_string(at.row), at.list, attribute, text, std::to_string(lo), std::to_string(hi)},
                Problem_Place::In_File(at.path)};
    return std::nullopt;
}

}  // namespace

EDS_PDO_Lists Read_EDS_PDO_Lists(const std::string& path) {
    // Every attribute may be missing: COB-ID then reads as 0, Dimension as 8.
    static const PDO_CANopen_Decl raw = Raw_Reading(PDO_CANopen_File(), {});
    EDS_PDO_Lists r;
    r.problems = For_Each_Row_Read(raw, path, [&](const auto& list, int n, const PDO_Row& row) {
        // The dimension numbers the sub-entries of two objects, one byte each.
        std::optional<Problem> problem;
        // A missing Dimension reads as 8, and anything above 0xFF, such as 300, is refused.
        const auto d = Number_In(Int_Value(row.Dimension, 8), row.Dimension, 0, 0xFF, "Dimension",
                                 {path, list.info.section, n}, problem);
        // A COB-ID the table cannot hold would be written as some other number.
        const auto cob = d ? Number_In(Filled(row.COB_ID) ? Int_Value_Opt(row.COB_ID) : 0, row.COB_ID, 0,
                                       PDO_Max_COB_ID, "COB-ID", {path, list.info.section, n}, problem)
                           : std::nullopt;
        // A row is kept only when its COB-ID check ran and passed, which also needs a valid
        // dimension. An empty COB-ID cell reads as 0, while a filled one that is not a number is
        // refused. The first list fills receive, any other list transmit.
        if (cob) (&list == &raw.lists[0] ? r.receive : r.transmit).push_back({*cob, *d});
        return problem;
    });
    return r;
}

// Fills the caller's `objects`. Each row is checked for Index, then SubIndex, then NByte, and each
// check runs only when the one before it passed.
std::vector<Problem> Read_EDS_SDO_Objects(const std::string& path, std::vector<SDO_Index>& objects) {
    static const SDO_Server_CANopen_Decl raw =
        Raw_Reading(SDO_Server_CANopen_File(), {"Index", "SubIndex", "NByte"});
    // Where each index and sub-index was first given, and its size: a second
    // row of the same pair names the same object, which the file describes
    // once (two sections of one name are refused by every EDS reader).
    struct First {
        const char* list;
        int row;
        int bytes;
    };
    std::map<uint32_t, First> seen;
    return For_Each_Row_Read(raw, path, [&](const auto& list, int n, const SDO_Server_Row& row) {
        std::optional<Problem> problem;
        const Cell_Place at{path, list.info.section, n};
        // The manufacturer range: the file's other objects lie outside it.
        const auto index = Number_In(Int_Value_Opt(row.Index), row.Index, SDO_Min_Index, SDO_Max_Index,
                                     "Index", at, problem);
        const auto sub =
            index ? Number_In(Int_Value_Opt(row.SubIndex), row.SubIndex, 0, 0xFF, "SubIndex", at, problem)
                  : std::nullopt;
        const auto bytes = sub ? Number_In(Int_Value_Opt(row.NByte), row.NByte, 0, 0xFF, "NByte", at, problem)
                               : std::nullopt;
        // A refused cell ends the row with its problem and adds nothing.
        if (!bytes) return problem;
        // Rows of the first list are read-only; rows of the others are writable.
        const bool readonly = &list == &raw.lists[0];
        // One key for each index and sub-index pair: index 0x2100 with sub 5 gives 0x210005.
        const uint32_t key = static_cast<uint32_t>(*index) << 8 | static_cast<uint32_t>(*sub);
        const auto [first, fresh] =
            seen.emplace(key, First{list.info.section, n, SDO_Size(static_cast<uint8_t>(*bytes))});
        // The first sighting of a pair adds the entry with its NByte as given.
        if (fresh) {
            Add_SDO_Entry(objects, static_cast<uint16_t>(*index), static_cast<uint8_t>(*sub),
                          static_cast<uint8_t>(*bytes), readonly);
            return problem;
        }
        // Sizes are compared after SDO_Size, so NByte 3 and 4 agree and stay one object. NByte 1
        // against 2 is refused, and the message names both rows.
        if (first->second.bytes != SDO_Size(static_cast<uint8_t>(*bytes))) {
            std::vector<Problem_Arg> parts = Row_Place(n, list.info.section, "NByte");
            parts.push_back(Problem_Arg::Text(added_text::Eds_Same_Object));
            for (Problem_Arg& a : Row_Place(first->second.row, first->second.list, "NByte"))
                parts.push_back(std::move(a));
            return std::optional<Problem>(Parts_Problem(std::move(parts), path));
        }
        // Listed for reading and for writing: one object, read and written.
        if (!readonly)
            for (SDO_Sub_Type& s :
                 objects[static_cast<size_t>(Find_SDO_Index(objects, static_cast<uint16_t>(*index)))]
                     .Sub_Indexs)
                if (s.Sub == *sub) s.Readonly = false;
        // A same-size repeat within the first list, or one that follows a writable row, changes
        // nothing.
        return problem;
    });
}

// Linear search that returns -1 when no object has that index.
int Find_SDO_Index(const std::vector<SDO_Index>& objects, uint16_t index) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].Index == index) return static_cast<int>(i);
    return -1;
}

void Add_SDO_Entry(std::vector<SDO_Index>& objects, uint16_t index, uint8_t sub, uint8_t quantity,
                   bool readonly) {
    const SDO_Sub_Type entry{sub, quantity, readonly, {}};
    const int at = Find_SDO_Index(objects, index);
    // A new index becomes an object at the end, so objects keep the order in which their indexes
    // were first read. Sub-indexes stay in reading order until they are sorted.
    if (at < 0)
        objects.push_back({index, {entry}});
    else
        objects[static_cast<size_t>(at)].Sub_Indexs.push_back(entry);
}

void Sort_EDS_Sub_Indexes(std::vector<SDO_Index>& objects) {
    // Must run before EDS_File_Lines, whose object sections take the first and last sub-index as
    // the lowest and highest.
    for (SDO_Index& o : objects)
        std::stable_sort(o.Sub_Indexs.begin(), o.Sub_Indexs.end(),
                         [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}

std::string EDS_Time_Text(const Local_Time& t) {
    // Midnight is 12 AM and noon 12 PM, as a 12-hour clock shows them.
    const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    // No space comes before AM or PM: 13:05 gives "01:05PM" and 0:30 gives "12:30AM".
    return Two_Digits(hour) + ":" + Two_Digits(t.minute) + (t.hour < 12 ? "AM" : "PM");
}

std::string EDS_Date_Text(const Local_Time& t) {
    // Month first, then day, then the year as it is.
    return Two_Digits(t.month) + "-" + Two_Digits(t.day) + "-" + std::to_string(t.year);
}

std::vector<std::string> EDS_File_Lines(const EDS_Input& in) {
    // Creation and modification both use this one clock reading.
    const std::string time = EDS_Time_Text(in.time), date = EDS_Date_Text(in.time);
    // These counts set NrOfRXPDO and NrOfTXPDO and decide how many communication, mapping and
    // variable objects are listed and written.
    const size_t rx = in.receive.size(), tx = in.transmit.size();
    std::vector<std::string> out = {"[FileInfo]",
                                    "FileName=S7comm_CANopen.eds",
                                    "FileVersion=1",
                                    "FileRevision=0",
                                    "EDSVersion=4.0",
                                    std::string("Description=") + kProduct,
                                    "CreationTime=" + time,
                                    "CreationDate=" + date,
                                    "CreatedBy=Morvane",
                                    "ModificationTime=" + time,
                                    "ModificationDate=" + date,
                                    "ModifiedBy=Morvane",
                                    "",
                                    "[DeviceInfo]",
                                    "VendorName=Morvane",
                                    "VendorNumber=0x00",
                                    std::string("ProductName=") + kProduct,
                                    "ProductNumber=407",
                                    "RevisionNumber=0x0",
                                    "OrderCode=GD82407",
                                    "BaudRate_10=1",
                                    "BaudRate_20=1",
                                    "BaudRate_50=1",
                                    "BaudRate_125=1",
                                    "BaudRate_250=1",
                                    "BaudRate_500=1",
                                    "BaudRate_800=0",
                                    "BaudRate_1000=1",
                                    "DynamicChannelsSupported=0",
                                    "GroupMessaging=0",
                                    "LSS_Supported=0",
                                    "Granularity=0",
                                    "SimpleBootUpSlave=1",
                                    "SimpleBootUpMaster=0",
                                    "NrOfRXPDO=" + std::to_string(rx),
                                    "NrOfTXPDO=" + std::to_string(tx),
                                    "",
                                    "[Comments]",
                                    "Lines=0",
                                    "",
                                    "[DummyUsage]"};
    // Writes Dummy0001 to Dummy0007, each set to 0.
    for (int k = 1; k <= 7; ++k) out.push_back("Dummy000" + std::to_string(k) + "=0");
    // Eight fixed optional objects plus three per PDO of either direction: with 2 receive and 1
    // transmit PDOs, SupportedObjects=17.
    out.insert(out.end(),
               {"", "[MandatoryObjects]", "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018", "",
                "[OptionalObjects]", "SupportedObjects=" + std::to_string(8 + 3 * rx + 3 * tx), "1=0x1005",
                "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280"});
    // Numbering continues after the eight fixed entries, so the first PDO object is entry 9.
    size_t n = 9;
    // Listed base by base: receive communication, receive mapping, transmit communication,
    // transmit mapping, receive variables, then transmit variables. Each count matches the
    // sections appended below.
    const std::pair<uint32_t, size_t> optional[] = {{0x1400, rx}, {0x1600, rx}, {0x1800, tx},
                                                    {0x1A00, tx}, {0x7000, rx}, {0x7050, tx}};
    for (const auto& [base, count] : optional)
        for (size_t i = 0; i < count; ++i)
            out.push_back(std::to_string(n++) + "=0x" + Hex4(base + static_cast<uint32_t>(i)));
    out.emplace_back();
    out.emplace_back("[ManufacturerObjects]");
    // The manufacturer objects are the SDO indexes, numbered from 1 in their reading order.
    out.push_back("SupportedObjects=" + std::to_string(in.objects.size()));
    for (size_t i = 0; i < in.objects.size(); ++i)
        out.push_back(std::to_string(i + 1) + "=0x" + Hex4(in.objects[i].Index));
    out.emplace_back();
    // Sections come in this order: fixed objects, then communication and mapping for each
    // direction, then the variables, then the SDO objects.
    Append_Fixed_Objects(out);
    const PDO_Kind receive{in.receive, true, 0x1400, 0x1600, 0x7000, kReceive_Names};
    const PDO_Kind transmit{in.transmit, false, 0x1800, 0x1A00, 0x7050, kTransmit_Names};
    Append_Communication(out, receive);
    Append_Mapping(out, receive);
    Append_Communication(out, transmit);
    Append_Mapping(out, transmit);
    Append_Variables(out, receive);
    Append_Variables(out, transmit);
    Append_SDO_Objects(out, in.objects);
    // An extra empty line ends the file after the last section's own blank line.
    out.emplace_back();
    return out;
}

Description_Lines Write_EDS_File(const Description_Source& src) {
    Description_Lines r;
    EDS_Input in;
    // A PDO problem ends the build before the SDO table is read.
    EDS_PDO_Lists pdo = Read_EDS_PDO_Lists(src.Path(Project_File_Id::PDO_CANopen));
    if (!pdo.problems.empty()) {
        r.problems = std::move(pdo.problems);
        return r;
    }
    in.receive = std::move(pdo.receive);
    in.transmit = std::move(pdo.transmit);
    // Fills in.objects directly; on any problem the result is returned without lines.
    r.problems = Read_EDS_SDO_Objects(src.Path(Project_File_Id::SDO_Server_CANopen), in.objects);
    if (!r.problems.empty()) return r;
    // Sorted here, once every row has been read, because rows of both lists can add sub-indexes to
    // one object in any order.
    Sort_EDS_Sub_Indexes(in.objects);
    in.time = src.now();
    r.lines = EDS_File_Lines(in);
    return r;
}

}  // namespace ks
