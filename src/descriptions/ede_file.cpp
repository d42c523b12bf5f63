/*
 * Turns the project's BACnet access table into the ";"-separated EDE table. Write_EDE_File first
 * reads the identity and name-length elements of the ParGen file and checks the device instance
 * and project name. Read_EDE_Rows then takes every row, EDE_Objects makes one object per row, and
 * EDE_Name_Clash refuses the whole set when cut names meet. Only after all that does
 * EDE_File_Lines put seven header lines before one line per object. Each stage hands back problems
 * instead of lines, and the first stage that finds any ends the build, so a refused value never
 * reaches a written line.
 */
#include "descriptions/ede_file.h"

#include <map>
#include <utility>

#include "core/text_util.h"
#include "family/bacnet_table.h"
#include "settings/par_gen.h"
#include "tables/table_csv.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"

namespace ks {

namespace {

// Pairs a Data_Type text with its object type number, for BACnet_Object_Type_Code to look up.
struct Type_Code {
    const char* text;
    int code;
};
// Searched in order and the first matching text is taken; a Data_Type naming none of these yields
// 0.
constexpr Type_Code kTypes[] = {
    {"ANALOG INPUT", 0},        {"ANALOG OUT", 1},
    {"ANALOG VALUE", 2},        {"BINARY INPUT", 3},
    {"BINARY OUT", 4},          {"BINARY VALUE", 5},
    {"MULTI STATE INPUT", 13},  {"MULTI STATE OUTPUT", 14},
    {"MULTI STATE VALUE", 19},  {"LIFE SAFETY POINT", 21},
    {"LIFE SAFETY ZONE", 22},   {"ACCUMULATOR", 23},
    {"ACCESS DOOR", 30},        {"CHARACTERSTRING VALUE", 40},
    {"DATETIME VALUE", 44},     {"INTEGER VALUE", 45},
    {"LARGE ANALOG VALUE", 46}, {"POSITIVE INTEGER VALUE", 48},
};

// The first `n` characters of UTF-8 text, never cutting one in two.
std::string First_Characters(const std::string& s, size_t n) {
    // i walks bytes while count walks characters: each pass steps over one lead byte and then
    // every continuation byte (10xxxxxx) after it. For "Äb" (bytes C3 84 62) and n = 1, i ends at
    // 2, so both bytes of Ä are kept. Text shorter than n characters comes back whole.
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < n; ++count) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

// Pads a single digit with one zero, so 7 gives "07" while 12 stays "12".
std::string Two_Digits(int v) {
    std::string s = std::to_string(v);
    if (v < 10) s.insert(s.begin(), '0');
    return s;
}

// The EDE table's field separator.
constexpr char kSeparator = ';';

}  // namespace

// Blanks around the text are dropped before the comparison, so " binary out " still gives 4.
int BACnet_Object_Type_Code(std::string_view data_type) {
    const std::string_view t = Trim_View(data_type);
    for (const Type_Code& c : kTypes)
        if (Upper_Ascii_Equals(t, c.text)) return c.code;
    return 0;
}

std::vector<TBACnet_EDE_Obj> EDE_Objects(const std::vector<EDE_Row>& rows, const std::string& device_instance,
                                         bool long_names) {
    // operator[] starts each counter at 0 on first use, so the first row of each type gets
    // instance 0. A row whose type names nothing counts along with code 0.
    std::map<int, int> counters;  // next instance of each object type
    std::vector<TBACnet_EDE_Obj> objects;
    objects.reserve(rows.size());
    for (const EDE_Row& r : rows) {
        const int code = BACnet_Object_Type_Code(r.data_type);
        TBACnet_EDE_Obj o;
        o.DevObjInstance = device_instance;
        // The name is cut by characters, not bytes; the keyname below is built from the uncut
        // mnemonic.
        o.ObjectName = First_Characters(r.mnemonic, long_names ? 32 : 16);
        o.ObjectType = std::to_string(code);
        // Post-increment writes the count before this row: three ANALOG VALUE rows get instances
        // 0, 1 and 2.
        o.ObjectInstance = std::to_string(counters[code]++);
        o.Keyname = device_instance + "_" + r.mnemonic + "_" + o.ObjectInstance;
        o.Description = o.ObjectName;
        o.UnitCode = r.eng_unit;
        objects.push_back(std::move(o));
    }
    return objects;
}

std::optional<Problem> EDE_Name_Clash(const std::vector<EDE_Row>& rows,
                                      const std::vector<TBACnet_EDE_Obj>& objects, bool long_names) {
    // Each name once, in the order of its first row, with every row giving it.
    std::vector<std::pair<std::string, std::vector<size_t>>> names;
    // Maps each name to its slot in `names`, so a repeated name joins its first entry instead of
    // adding a new one.
    std::map<std::string, size_t> index;
    // Bounded by both sizes so that rows[i] below stays within range even if the two vectors
    // differ in length.
    for (size_t i = 0; i < objects.size() && i < rows.size(); ++i) {
        // emplace leaves an existing entry alone and reports added=false; only a new name takes
        // the next slot at the end of `names`.
        const auto [at, added] = index.emplace(objects[i].ObjectName, names.size());
        if (added) names.push_back({objects[i].ObjectName, {}});
        names[at->second].second.push_back(i);
    }
    std::vector<Problem_Arg> clashes;
    // With seven shared names, five are spelled out with their rows and `more` ends at 2 for the
    // closing count.
    int shown = 0, more = 0;
    for (const auto& [name, given_by] : names) {
        if (given_by.size() < 2) continue;
        // A few names say enough; the rest are counted.
        if (shown == 5) {
            ++more;
            continue;
        }
        // Builds "LIST Row N, LIST Row M" from every row that gives the name.
        std::vector<Problem_Arg> places;
        for (const size_t i : given_by) {
            if (!places.empty()) places.emplace_back(", ");
            places.emplace_back(rows[i].list);
            places.push_back(Problem_Arg::Text(added_text::Place_Row));
            places.emplace_back(std::to_string(rows[i].row));
        }
        // Separators go only between entries, never before the first.
        if (!clashes.empty()) clashes.emplace_back("; ");
        clashes.push_back(Problem_Arg::Filled(added_text::Ede_Name_Given_By,
                                              {name, Problem_Arg::Joined(std::move(places))}));
        ++shown;
    }
    // No name is given twice, so there is nothing to refuse.
    if (clashes.empty()) return std::nullopt;
    if (more > 0) clashes.push_back(Problem_Arg::Filled(added_text::Ede_Names_More, {std::to_string(more)}));
    // The character limit in the message follows the same flag that chose the cut in EDE_Objects.
    return Problem{Problem_Kind::Error,
                   added_text::Ede_Names_Clash,
                   {long_names ? "32" : "16", Problem_Arg::Joined(std::move(clashes))}};
}

// Hour, minute, second, day and month are padded to two digits; the year is written as it is.
std::string EDE_Time_Stamp(const Local_Time& t) {
    return Two_Digits(t.hour) + ":" + Two_Digits(t.minute) + ":" + Two_Digits(t.second) + " " +
           Two_Digits(t.day) + "/" + Two_Digits(t.month) + "/" + std::to_string(t.year);
}

std::vector<std::string> EDE_File_Lines(const std::string& project_name, const Local_Time& time,
                                        const std::vector<TBACnet_EDE_Obj>& objects) {
    // Every header line is padded with empty fields to seven, matching the seven columns named in
    // the last header line.
    std::vector<std::string> out = {
        "PROJECT_NAME; Morvane--" + project_name + ";;;;;;",
        "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
        "TIMESTAMP_OF_LAST_CHANGE;" + EDE_Time_Stamp(time) + ";;;;;;",
        "AUTHOR_OF_LAST_CHANGE;Morvane;;;;;;",
        "VERSION_OF_LAYOUT;2;;;;;;",
        "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;",
        "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;",
    };
    // Fields follow the column order of the header, and each line is closed by a separator;
    // Description repeats the cut name.
    for (const TBACnet_EDE_Obj& o : objects)
        out.push_back(o.Keyname + ";" + o.DevObjInstance + ";" + o.ObjectName + ";" + o.ObjectType + ";" +
                      o.ObjectInstance + ";" + o.Description + ";" + o.UnitCode + ";");
    return out;
}

EDE_Rows Read_EDE_Rows(const std::string& path) {
    // Built once on the first call; the three named columns are required on every row.
    static const BACnet_Slave_Decl raw =
        Raw_Reading(BACnet_Slave_File(), {"Data_Type", "Eng_Unit", "Mnemonic"});
    // Every row the file holds, read list first; there is no enable column.
    EDE_Rows r;
    // A row is kept only when the callback returns no problem, so a refused row never becomes an
    // object.
    r.problems = For_Each_Row_Read(
        raw, path, [&](const auto& list, int n, const BACnet_Object_Row& row) -> std::optional<Problem> {
            // The EDE table is opened in spreadsheets: a cell that one would
            // take for a formula is refused rather than written.
            for (const auto& [name, cell] :
                 {std::pair{"Mnemonic", &row.Mnemonic}, std::pair{"Eng_Unit", &row.Eng_Unit}}) {
                // The separator is checked first: a cell holding one is refused with its place
                // before the formula test looks at it, and Mnemonic is checked before Eng_Unit.
                if (cell->find(kSeparator) != std::string::npos) {
                    std::vector<Problem_Arg> parts = Row_Place(n, list.info.section, name);
                    parts.push_back(Problem_Arg::Text(added_text::Ede_Separator_In_Text));
                    return Parts_Problem(std::move(parts), path);
                }
                if (Needs_Formula_Guard(*cell))
                    return Problem{Problem_Kind::Error,
                                   added_text::Ede_Formula_Cell,
                                   {std::to_string(n), list.info.section, name, *cell},
                                   Problem_Place::In_File(path)};
            }
            // The list and row number kept here are what EDE_Name_Clash shows for each row of a
            // shared name.
            r.rows.push_back({row.Data_Type, row.Mnemonic, row.Eng_Unit, list.info.section, n});
            return std::nullopt;
        });
    return r;
}

// Each check returns at once with its problems and no lines, so later inputs are not read when an
// earlier one fails.
Description_Lines Write_EDE_File(const Description_Source& src) {
    Description_Lines r;
    const ParGen_Elements e = Load_ParGen_Elements(
        src.Path(Project_File_Id::ParGen),
        {"BACnet_Type", "BACnet_Ser_DEV_IDE", "BACnet_DEV_IDE", "BACnet_Desc_Chars_Limit"});
    if (!e.problems.empty()) {
        r.problems = e.problems;
        return r;
    }
    // Only a BACnet_Type of 1 selects the serial identity element; a missing element selects
    // BACnet_DEV_IDE.
    const bool serial = e.values[0] && Int_Value(*e.values[0], 0) == 1;
    // A missing identity element gives an empty device instance.
    const std::string device_instance = e.values[serial ? 1 : 2].value_or("");
    // The device instance stands in every object line and the project's
    // name in the first: a separator in either shifts the fields after it.
    if (device_instance.find(kSeparator) != std::string::npos) {
        // The message names whichever identity element was used, placed in the ParGen file.
        r.problems = {Parts_Problem(
            {Problem_Arg::Text(added_text::Desc_Element), serial ? "BACnet_Ser_DEV_IDE" : "BACnet_DEV_IDE",
             Problem_Arg::Text(added_text::Ede_Separator_In_Text)},
            src.Path(Project_File_Id::ParGen))};
        return r;
    }
    if (src.project_name.find(kSeparator) != std::string::npos) {
        r.problems = {Parts_Problem({Problem_Arg::Text(added_text::Desc_Project_Name), src.project_name,
                                     Problem_Arg::Text(added_text::Ede_Separator_In_Text)})};
        return r;
    }
    // Only the exact text "1" turns on 32-character names; " 1" or "01" keep the 16-character cut.
    const bool long_names = e.values[3] && *e.values[3] == "1";
    // Read only after all ParGen and name checks have passed.
    EDE_Rows rows = Read_EDE_Rows(src.Path(Project_File_Id::BACnet_Slave));
    if (!rows.problems.empty()) {
        r.problems = std::move(rows.problems);
        return r;
    }
    const std::vector<TBACnet_EDE_Obj> objects = EDE_Objects(rows.rows, device_instance, long_names);
    // A clash replaces the whole file: the result holds either problems or lines, never both.
    if (std::optional<Problem> clash = EDE_Name_Clash(rows.rows, objects, long_names))
        r.problems = {std::move(*clash)};
    else
        r.lines = EDE_File_Lines(src.project_name, src.now(), objects);
    return r;
}

}  // namespace ks
