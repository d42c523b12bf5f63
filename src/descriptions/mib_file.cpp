/*
 * Writes the lines of an SNMP MIB for a gateway agent, in two layouts built from the same entries.
 * Read_SNMP_Entries turns the enabled rows of the project's SNMP trap file into read and write
 * entries, each with its row place kept in a parallel list. Write_MIB_File passes them to
 * MIB_File_Lines, which writes each object on one line between fixed header arrays.
 * Write_MIB_Strict_File first checks every entry's name, then MIB_Strict_File_Lines writes
 * multi-line objects with notifications and conformance groups. In both layouts a buffer node
 * holds eight data blocks at arcs 1 to 8 and its entries under arc 9, and every read entry also
 * gets a trap.
 */
#include "descriptions/mib_file.h"

#include <tuple>
#include <unordered_map>

#include "core/text_util.h"
#include "family/snmp_trap_table.h"
#include "session/vendor.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// Fixed opening of the one-line layout, up to the ORGANIZATION line that MIB_File_Lines adds from
// the vendor values.
constexpr const char* kHead[] = {
    "GATEWAY DEFINITIONS ::= BEGIN",
    "IMPORTS",
    "       MODULE-IDENTITY,OBJECT-TYPE",
    "         FROM SNMPv2-SMI",
    "         DisplayString, TimeStamp",
    "         FROM SNMPv2-TC",
    "         enterprises",
    "         FROM RFC1155-SMI;",
    "",
    "identity MODULE-IDENTITY",
    "    LAST-UPDATED \"201701310000Z\"",
};

// Follows the contact lines and closes the module identity, whose arc is 2.
constexpr const char* kAfterContact[] = {
    "    DESCRIPTION",
    "\t\"MIB objects for agent module \"",
    "    REVISION     \"201701310000Z\"",
    "    DESCRIPTION",
    "\t\"Corrected notification \"",
    "    REVISION     \"200202060000Z\"",
    "    DESCRIPTION",
    "\t\"First draft\"",
    "    ::= { morvane 2 }",
};

// Follows the enterprise line; its last line opens the bufferin node, whose blocks come next.
constexpr const char* kAfterEnterprise[] = {
    "gateway OBJECT IDENTIFIER::= { morvane 1 }",
    "application OBJECT IDENTIFIER::= { gateway 1 }",
    "data OBJECT IDENTIFIER::= { application 1 }",
    "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= "
    "{ data 1}",
    "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { "
    "data 2}",
    "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { "
    "data 3}",
    "bufferin OBJECT IDENTIFIER::= { data 4 }",
};

// The eight data blocks of a buffer ("bufferin" or "bufferout").
void Append_Blocks(std::vector<std::string>& out, const std::string& buffer, const char* access) {
    // Blocks are numbered 1 to 8 both in their names and as their arcs, e.g. "bufferinblk3 ... ::=
    // { bufferin 3 }".
    for (int k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k);
        out.push_back(buffer + "blk" + n + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                      " STATUS current DESCRIPTION \"data block n." + n + "\" ::= { " + buffer + " " + n +
                      " }");
    }
}

// The name of an entry's object: its description, or its node and number.
std::string Entry_Name(const MIB_Entry& e, const std::string& parent, size_t i) {
    // i counts from 0 and names count from 1, so the third entry without a description under
    // "bufferinval" is named "bufferinval3"; a given description is used as the name as it stands.
    return e.description.empty() ? parent + std::to_string(i + 1) : e.description;
}

// One object per entry: `name` its name (or `parent` + N), `kind` its macro.
void Append_Entries(std::vector<std::string>& out, const std::vector<MIB_Entry>& entries,
                    const std::string& parent, const char* access, bool traps) {
    // Arcs follow list position from 1, so an entry's arc matches the number in its default name.
    for (size_t i = 0; i < entries.size(); ++i) {
        const MIB_Entry& e = entries[i];
        const std::string n = std::to_string(i + 1);
        // Traps are always named "trapval" plus their number, whatever the description, which
        // still goes into DESCRIPTION; SYNTAX and MAX-ACCESS are written for traps just as for
        // objects.
        const std::string name = traps ? "trapval" + n : Entry_Name(e, parent, i);
        out.push_back(name + (traps ? " NOTIFICATION-TYPE" : " OBJECT-TYPE") + " SYNTAX " +
                      (e.is_int ? "INTEGER" : "OCTET STRING") + " MAX-ACCESS " + access +
                      " STATUS current DESCRIPTION \"" + e.description + "\" ::= { " + parent + " " + n +
                      " }");
    }
}

// ---- The strict module ----

struct Strict_Object {
    // One OBJECT-TYPE of the strict layout; parent and arc give its place as "::= { parent arc }".
    std::string name;
    const char* syntax;  // "Integer32" or "OCTET STRING"
    const char* access;
    std::string description;
    std::string parent;
    size_t arc;
};

// Each object opens with an empty line and takes seven lines in all.
void Append_Object(std::vector<std::string>& out, const Strict_Object& o) {
    out.emplace_back();
    out.push_back(o.name + " OBJECT-TYPE");
    out.push_back(std::string("    SYNTAX ") + o.syntax);
    out.push_back(std::string("    MAX-ACCESS ") + o.access);
    out.emplace_back("    STATUS current");
    out.push_back("    DESCRIPTION \"" + o.description + "\"");
    out.push_back("    ::= { " + o.parent + " " + std::to_string(o.arc) + " }");
}

// A list of names as an SMI clause's braces hold them, one per line.
void Append_Name_List(std::vector<std::string>& out, const char* clause,
                      const std::vector<std::string>& names) {
    // A comma follows every name but the last; an empty list writes only the opening and closing
    // brace lines.
    out.push_back(std::string("    ") + clause + " {");
    for (size_t i = 0; i < names.size(); ++i)
        out.push_back("        " + names[i] + (i + 1 < names.size() ? "," : ""));
    out.emplace_back("    }");
}

// A buffer's eight data blocks, its entries' node and one object per entry;
// every object's name also goes to `objects`, for the object group.
void Append_Buffer(std::vector<std::string>& out, std::vector<std::string>& objects,
                   const std::string& buffer, const char* access, const std::vector<MIB_Entry>& entries,
                   const char* entry_word) {
    // The blocks take arcs 1 to 8, which leaves 9 for the entries' node below.
    for (size_t k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k);
        Append_Object(out, {buffer + "blk" + n, "OCTET STRING", access, "data block n." + n, buffer, k});
        objects.push_back(buffer + "blk" + n);
    }
    out.emplace_back();
    out.push_back(buffer + "val OBJECT IDENTIFIER ::= { " + buffer + " 9 }");
    // Entries get the same default names as in the one-line layout, so the names
    // Write_MIB_Strict_File checks are the ones written here.
    for (size_t i = 0; i < entries.size(); ++i) {
        const MIB_Entry& e = entries[i];
        const std::string name = Entry_Name(e, buffer + "val", i);
        // A missing description becomes e.g. "Read entry 2", while the name stays the default one.
        const std::string description = e.description.empty()
                                            ? std::string(entry_word) + " entry " + std::to_string(i + 1)
                                            : e.description;
        Append_Object(
            out, {name, e.is_int ? "Integer32" : "OCTET STRING", access, description, buffer + "val", i + 1});
        objects.push_back(name);
    }
}

}  // namespace

std::vector<std::string> MIB_Strict_File_Lines(const std::vector<MIB_Entry>& read,
                                               const std::vector<MIB_Entry>& write) {
    // Header, module identity and the nodes down to "data", written out in full rather than taken
    // from the one-line arrays.
    std::vector<std::string> out = {
        "GATEWAY-MIB DEFINITIONS ::= BEGIN",
        "",
        "IMPORTS",
        "    MODULE-IDENTITY, OBJECT-TYPE, NOTIFICATION-TYPE, Integer32, enterprises",
        "        FROM SNMPv2-SMI",
        "    OBJECT-GROUP, NOTIFICATION-GROUP, MODULE-COMPLIANCE",
        "        FROM SNMPv2-CONF;",
        "",
        "identity MODULE-IDENTITY",
        "    LAST-UPDATED \"201701310000Z\"",
        std::string("    ORGANIZATION \"") + Vendor_Host + "\"",
        "    CONTACT-INFO",
        std::string("        \"") + Vendor_Street,
        std::string("        ") + Vendor_Postal_Code + " " + Vendor_Town + " (" + Vendor_Province + ")",
        std::string("        ") + Vendor_Country,
        std::string("        email:    ") + Vendor_Mail_Domain + "\"",
        "    DESCRIPTION",
        "        \"MIB objects for agent module\"",
        "    REVISION \"201701310000Z\"",
        "    DESCRIPTION",
        "        \"Corrected notification\"",
        "    REVISION \"200202060000Z\"",
        "    DESCRIPTION",
        "        \"First draft\"",
        "    ::= { morvane 2 }",
        "",
        "morvane OBJECT IDENTIFIER ::= { enterprises " + std::to_string(Vendor_Enterprise_Number) + " }",
        "gateway OBJECT IDENTIFIER ::= { morvane 1 }",
        "application OBJECT IDENTIFIER ::= { gateway 1 }",
        "data OBJECT IDENTIFIER ::= { application 1 }",
    };
    // Collects every object name, in the order written, for the OBJECTS clause of
    // gatewayObjectGroup: the three scalars first, then each buffer's blocks and entries as
    // Append_Buffer adds them.
    std::vector<std::string> objects = {"hellostring", "countin", "countout"};
    Append_Object(out, {"hellostring", "OCTET STRING", "read-only", "Greeting text of the agent", "data", 1});
    Append_Object(out, {"countin", "Integer32", "read-only", "Counter of the data read", "data", 2});
    Append_Object(out, {"countout", "Integer32", "read-write", "Counter of the data written", "data", 3});
    out.emplace_back();
    out.emplace_back("bufferin OBJECT IDENTIFIER ::= { data 4 }");
    Append_Buffer(out, objects, "bufferin", "read-only", read, "Read");
    out.emplace_back();
    out.emplace_back("bufferout OBJECT IDENTIFIER ::= { data 5 }");
    Append_Buffer(out, objects, "bufferout", "read-write", write, "Write");
    out.emplace_back();
    out.emplace_back("traps OBJECT IDENTIFIER ::= { application 2 }");
    // SMIv2 places notifications under a zero arc, so that they map back to
    // SNMPv1 traps.
    out.emplace_back("trapsval OBJECT IDENTIFIER ::= { traps 0 }");
    std::vector<std::string> notifications;
    // One notification per read entry. Its OBJECTS clause names that entry through the same
    // Entry_Name call Append_Buffer uses, so it points at an object defined above. Write entries
    // get no notification.
    for (size_t i = 0; i < read.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const MIB_Entry& e = read[i];
        out.emplace_back();
        out.push_back("trapval" + n + " NOTIFICATION-TYPE");
        out.push_back("    OBJECTS { " + Entry_Name(e, "bufferinval", i) + " }");
        out.emplace_back("    STATUS current");
        // Without a description, the trap is described as e.g. "Trap of read entry 1".
        out.push_back("    DESCRIPTION \"" +
                      (e.description.empty() ? "Trap of read entry " + n : e.description) + "\"");
        out.push_back("    ::= { trapsval " + n + " }");
        notifications.push_back("trapval" + n);
    }
    // The conformance nodes hang under identity, the module's own node.
    out.insert(out.end(), {"", "gatewayConformance OBJECT IDENTIFIER ::= { identity 1 }",
                           "gatewayGroups OBJECT IDENTIFIER ::= { gatewayConformance 1 }",
                           "gatewayCompliances OBJECT IDENTIFIER ::= { gatewayConformance 2 }", "",
                           "gatewayObjectGroup OBJECT-GROUP"});
    Append_Name_List(out, "OBJECTS", objects);
    out.insert(out.end(), {"    STATUS current", "    DESCRIPTION \"The objects of the agent\"",
                           "    ::= { gatewayGroups 1 }"});
    // A notification group lists at least one notification.
    std::vector<std::string> groups = {"gatewayObjectGroup"};
    // With no read entries there is no notification group, and gatewayCompliance names only
    // gatewayObjectGroup.
    if (!notifications.empty()) {
        out.emplace_back();
        out.emplace_back("gatewayNotificationGroup NOTIFICATION-GROUP");
        Append_Name_List(out, "NOTIFICATIONS", notifications);
        out.insert(out.end(), {"    STATUS current", "    DESCRIPTION \"The traps of the agent\"",
                               "    ::= { gatewayGroups 2 }"});
        groups.emplace_back("gatewayNotificationGroup");
    }
    out.insert(out.end(), {"", "gatewayCompliance MODULE-COMPLIANCE", "    STATUS current",
                           "    DESCRIPTION \"What an agent of this module implements\"", "    MODULE"});
    std::string mandatory = "        MANDATORY-GROUPS { ";
    // Joins the group names with ", ", e.g. "MANDATORY-GROUPS { gatewayObjectGroup,
    // gatewayNotificationGroup }".
    for (size_t i = 0; i < groups.size(); ++i) mandatory += (i ? ", " : "") + groups[i];
    out.push_back(mandatory + " }");
    out.insert(out.end(), {"    ::= { gatewayCompliances 1 }", "", "END"});
    return out;
}

std::vector<std::string> MIB_File_Lines(const std::vector<MIB_Entry>& read,
                                        const std::vector<MIB_Entry>& write) {
    // The one-line layout: fixed arrays with the vendor lines between them, then the blocks and
    // entries of each buffer, then the traps.
    std::vector<std::string> out(std::begin(kHead), std::end(kHead));
    out.push_back(std::string("    ORGANIZATION \"") + Vendor_Host + "\"");
    out.emplace_back("    CONTACT-INFO");
    out.push_back(std::string("\t \"") + Vendor_Street);
    out.push_back(std::string("    ") + Vendor_Postal_Code + " " + Vendor_Town + " (" + Vendor_Province +
                  ")");
    out.push_back(std::string("    ") + Vendor_Country);
    out.push_back(std::string("    email:    ") + Vendor_Mail_Domain + "\"");
    out.insert(out.end(), std::begin(kAfterContact), std::end(kAfterContact));
    // The enterprise node line takes the vendor's enterprise number as its arc.
    out.push_back("morvane" + std::string(10, ' ') + "OBJECT IDENTIFIER ::= { enterprises " +
                  std::to_string(Vendor_Enterprise_Number) + " }");
    out.insert(out.end(), std::begin(kAfterEnterprise), std::end(kAfterEnterprise));
    Append_Blocks(out, "bufferin", "read-only");
    out.emplace_back(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    Append_Entries(out, read, "bufferinval", "read-only", false);
    out.emplace_back("bufferout OBJECT IDENTIFIER::= { data 5 }");
    Append_Blocks(out, "bufferout", "read-write");
    out.emplace_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    Append_Entries(out, write, "bufferoutval", "read-write", false);
    out.emplace_back("traps OBJECT IDENTIFIER::= { application 2 }");
    // In this layout trapsval sits at arc 1 under traps.
    out.emplace_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    // Every read entry again, this time as a trap trapvalN with arc N under trapsval.
    Append_Entries(out, read, "trapsval", "read-only", true);
    out.emplace_back("END");
    return out;
}

MIB_Entries Read_SNMP_Entries(const std::string& path) {
    // Every attribute may be missing: an entry without Enable is not enabled,
    // one without Description or Type has an empty one.
    static const SNMP_Trap_Decl raw = Raw_Reading(SNMP_Trap_File(), {});
    // Entries and their places grow in step; problems are whatever For_Each_Row_Read gathers from
    // the callback's returns.
    MIB_Entries r;
    r.problems = For_Each_Row_Read(
        raw, path, [&](const auto& list, int n, const SNMP_Trap_Row& row) -> std::optional<Problem> {
            // A row belongs to the read list when its list is, by address, raw's first list; any
            // other list is taken as the write list.
            const bool read = &list == &raw.lists[0];
            std::vector<MIB_Entry>& entries = read ? r.read : r.write;
            // Exactly the rows validation checks: " Y" is not enabled there either.
            if (!Upper_Ascii_Equals(row.Enable, "Y")) return std::nullopt;
            // The description is written between quotes: one inside would end
            // it early and break the rest of the MIB.
            if (row.Description.find('"') != std::string::npos)
                return Problem{Problem_Kind::Error,
                               added_text::Mib_Quote_Refused,
                               {std::to_string(n), list.info.section},
                               Problem_Place::In_File(path)};
            // A Type of "INT", compared with Upper_Ascii_Equals, gives INTEGER syntax, any other
            // text OCTET STRING. The place is pushed in step on the next line, so read_rows[i] is
            // the place of read[i], which Write_MIB_Strict_File relies on.
            entries.push_back({row.Description, Upper_Ascii_Equals(row.Type, "INT")});
            (read ? r.read_rows : r.write_rows).push_back({list.info.section, n});
            return std::nullopt;
        });
    return r;
}

Description_Lines Write_MIB_File(const Description_Source& src) {
    Description_Lines r;
    // Any problem from reading stops here, so no lines are written while a row is refused.
    MIB_Entries e = Read_SNMP_Entries(src.Path(Project_File_Id::SNMP_Trap));
    if (!e.problems.empty()) {
        r.problems = std::move(e.problems);
        return r;
    }
    r.lines = MIB_File_Lines(e.read, e.write);
    return r;
}

}  // namespace ks

namespace ks {

Description_Lines Write_MIB_Strict_File(const Description_Source& src) {
    Description_Lines r;
    MIB_Entries e = Read_SNMP_Entries(src.Path(Project_File_Id::SNMP_Trap));
    if (!e.problems.empty()) {
        r.problems = std::move(e.problems);
        return r;
    }
    // Names compared without letter case: compilers warn of two that differ
    // only in case.
    std::unordered_map<std::string, MIB_Entry_Place> names;
    // Both lists share one name table, so a read entry and a write entry may not share a name
    // either; parent supplies each list's default names.
    for (const auto& [entries, places, parent] : {std::tuple{&e.read, &e.read_rows, "bufferinval"},
                                                  std::tuple{&e.write, &e.write_rows, "bufferoutval"}}) {
        for (size_t i = 0; i < entries->size(); ++i) {
            const std::string& d = (*entries)[i].description;
            const MIB_Entry_Place at = (*places)[i];
            // The problem of this entry: its place, what is wrong, and more.
            const auto refuse = [&](int text, std::string value, std::vector<Problem_Arg> more = {}) {
                // refuse builds one problem from the row's Description cell, the text and the
                // value, plus any further arguments, and returns r, which the caller returns at
                // once; only the first fault found is reported.
                std::vector<Problem_Arg> parts = Row_Place(at.row, at.section, "Description");
                parts.push_back(Problem_Arg::Text(text));
                parts.emplace_back(std::move(value));
                for (Problem_Arg& a : more) parts.push_back(std::move(a));
                r.problems = {Parts_Problem(std::move(parts))};
                return r;
            };
            // The description becomes the object's name, so it has to pass the name check and must
            // not be a node name; an empty description gets a default name and skips both checks.
            if (!d.empty() && Check_Error_CommName_Desc(d, 1)) return refuse(added_text::Mib_Not_A_Name, d);
            if (!d.empty() && Is_MIB_Node_Name(d)) return refuse(added_text::Mib_Node_Name, d);
            const std::string name = Entry_Name((*entries)[i], parent, i);
            // The key is the upper-cased name and the value is the first place that used it, so a
            // later "Temp" after "TEMP" is refused.
            const auto [it, fresh] = names.emplace(Upper_Ascii(name), at);
            if (!fresh) {
                // The problem names both rows: the repeated one first, then, after the Mib_As_In
                // text, the row that first used the name.
                std::vector<Problem_Arg> first = Row_Place(it->second.row, it->second.section, "Description");
                first.insert(first.begin(), Problem_Arg::Text(added_text::Mib_As_In));
                return refuse(added_text::Mib_Name_Twice, name, std::move(first));
            }
        }
    }
    // Lines are written only once every entry of both lists has passed.
    r.lines = MIB_Strict_File_Lines(e.read, e.write);
    return r;
}

}  // namespace ks
