#include "descriptions/mib_file.h"

#include "core/text_util.h"
#include "core/vendor.h"
#include "core/xml_read.h"
#include "family/snmp_trap_table.h"

namespace ks {

namespace {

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

constexpr const char* kAfterEnterprise[] = {
    "gateway OBJECT IDENTIFIER::= { morvane 1 }",
    "application OBJECT IDENTIFIER::= { gateway 1 }",
    "data OBJECT IDENTIFIER::= { application 1 }",
    "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
    "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
    "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
    "bufferin OBJECT IDENTIFIER::= { data 4 }",
};

// The eight data blocks of a buffer ("bufferin" or "bufferout").
void Append_Blocks(std::vector<std::string>& out, const std::string& buffer, const char* access) {
    for (int k = 1; k <= 8; ++k) {
        const std::string n = std::to_string(k);
        out.push_back(buffer + "blk" + n + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                      " STATUS current DESCRIPTION \"data block n." + n + "\" ::= { " + buffer + " " + n + " }");
    }
}

// One object per entry: `name` its name (or `parent` + N), `kind` its macro.
void Append_Entries(std::vector<std::string>& out, const std::vector<MIB_Entry>& entries, const std::string& parent,
                    const char* access, bool traps) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const MIB_Entry& e = entries[i];
        const std::string n = std::to_string(i + 1);
        const std::string name = traps ? "trapval" + n : e.description.empty() ? parent + n : e.description;
        out.push_back(name + (traps ? " NOTIFICATION-TYPE" : " OBJECT-TYPE") + " SYNTAX " +
                      (e.is_int ? "INTEGER" : "OCTET STRING") + " MAX-ACCESS " + access +
                      " STATUS current DESCRIPTION \"" + e.description + "\" ::= { " + parent + " " + n + " }");
    }
}

} // namespace

std::vector<std::string> MIB_File_Lines(const std::vector<MIB_Entry>& read, const std::vector<MIB_Entry>& write) {
    std::vector<std::string> out(std::begin(kHead), std::end(kHead));
    out.push_back(std::string("    ORGANIZATION \"") + Vendor_Host + "\"");
    out.emplace_back("    CONTACT-INFO");
    out.push_back(std::string("\t \"") + Vendor_Street);
    out.push_back(std::string("    ") + Vendor_Postal_Code + " " + Vendor_Town + " (" + Vendor_Province + ")");
    out.push_back(std::string("    ") + Vendor_Country);
    out.push_back(std::string("    email:    ") + Vendor_Mail_Domain + "\"");
    out.insert(out.end(), std::begin(kAfterContact), std::end(kAfterContact));
    out.push_back("morvane" + std::string(10, ' ') + "OBJECT IDENTIFIER ::= { enterprises " + std::to_string(Vendor_Enterprise_Number) +
                  " }");
    out.insert(out.end(), std::begin(kAfterEnterprise), std::end(kAfterEnterprise));
    Append_Blocks(out, "bufferin", "read-only");
    out.emplace_back(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    Append_Entries(out, read, "bufferinval", "read-only", false);
    out.emplace_back("bufferout OBJECT IDENTIFIER::= { data 5 }");
    Append_Blocks(out, "bufferout", "read-write");
    out.emplace_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    Append_Entries(out, write, "bufferoutval", "read-write", false);
    out.emplace_back("traps OBJECT IDENTIFIER::= { application 2 }");
    out.emplace_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    Append_Entries(out, read, "trapsval", "read-only", true);
    out.emplace_back("END");
    return out;
}

MIB_Entries Read_SNMP_Entries(const std::string& path) {
    // Every attribute may be missing: an entry without Enable is not enabled,
    // one without Description or Type has an empty one.
    static const SNMP_Trap_Decl raw = Raw_Reading(SNMP_Trap_File(), {});
    MIB_Entries r;
    r.error = For_Each_Row_Read(raw, path, [&](const auto& list, int n, const SNMP_Trap_Row& row) {
        std::vector<MIB_Entry>& entries = &list == &raw.lists[0] ? r.read : r.write;
        if (!Upper_Ascii_Equals(Trim_View(row.Enable), "Y")) return std::string();
        // The description is written between quotes: one inside would end
        // it early and break the rest of the MIB.
        if (row.Description.find('"') != std::string::npos)
            return File_Error(path,
                              "row " + std::to_string(n) + " of " + list.info.section +
                                  ", column Description: a quote (\") cannot stand in a MIB description");
        entries.push_back({row.Description, Upper_Ascii_Equals(row.Type, "INT")});
        return std::string();
    });
    return r;
}

Description_Lines Write_MIB_File(const Description_Source& src) {
    Description_Lines r;
    const MIB_Entries e = Read_SNMP_Entries(src.Path(Project_File_Id::SNMP_Trap));
    if (!e.error.empty()) {
        r.error = e.error;
        return r;
    }
    r.lines = MIB_File_Lines(e.read, e.write);
    return r;
}

} // namespace ks
