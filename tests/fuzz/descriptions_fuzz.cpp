// Writes the device description files of a project one of whose files
// (chosen with the generator by the first byte) holds arbitrary bytes.
// Either the generator refuses with a reason, or its lines become the file:
// Windows-1252 bytes with CR LF after every line, or a refusal naming the
// character; the GSD stays within its module limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "descriptions/text_file.h"
#include "fuzz/fuzz_dir.h"

namespace {

const std::filesystem::path& Dir() { return ks::test::Fuzz_Dir("describe"); }

struct Target {
    const char* kind;
    const char* file;
};
constexpr Target kTargets[] = {
    {"gsd", "ParGen.xml"},           {"eds", "PDO_CANopen.xml"},  {"eds", "SDO_Server_CANopen.xml"},
    {"mib", "SNMP_Trap.xml"},        {"ede", "BACnet_Slave.xml"}, {"ede", "ParGen.xml"},
    {"mib-strict", "SNMP_Trap.xml"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    for (const Target& t : kTargets) std::filesystem::remove(Dir() / t.file);
    const Target& t = kTargets[data[0] % std::size(kTargets)];
    std::ofstream(Dir() / t.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    const ks::Description_Generator* g = ks::Find_Description_Generator(t.kind);
    if (!g) std::abort();
    ks::Description_Source src = ks::Description_Source_Of(ks::From_Path(Dir()));
    src.now = [] { return ks::Local_Time{2026, 1, 2, 3, 4, 5}; };
    if (!ks::Missing_Input(*g, src).empty()) return 0;
    const ks::Description_Lines d = g->build(src);
    if (!d.problems.empty()) {
        if (!d.lines.empty()) std::abort();
        return 0;
    }
    if (d.lines.empty()) std::abort();
    // 1024 modules of each kind at most, three lines each.
    if (std::string(t.kind) == "gsd" && d.lines.size() > 200 + 2 * 1024 * 4) std::abort();
    const ks::Text_Bytes bytes = ks::Encode_Text_Lines(d.lines);
    if (bytes.problems.empty() == bytes.bytes.empty()) std::abort();
    if (bytes.problems.empty()) {
        // Exactly one CR LF per line, and no other line break.
        size_t breaks = 0, line_feeds = 0, returns = 0;
        for (size_t at = 0; (at = bytes.bytes.find("\r\n", at)) != std::string::npos; at += 2) ++breaks;
        for (const char c : bytes.bytes) {
            line_feeds += c == '\n';
            returns += c == '\r';
        }
        if (breaks != d.lines.size() || line_feeds != breaks || returns != breaks ||
            !bytes.bytes.ends_with("\r\n"))
            std::abort();
    }
    return 0;
}
