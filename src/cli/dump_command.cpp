// keystrel-cli dump: lists what a project's bank files hold.
#include <cstdint>
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "image/image_decode.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "dump";

int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args, {{"--json"}, {"--force"}});
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& positional = parsed->positional;
    const bool json = parsed->Has("--json"), force = parsed->Has("--force");
    // One positional is a project folder and two are the bank files; the two-file form reads
    // exactly the paths given.
    if (positional.empty() || positional.size() > 2) {
        Print_Error(kName,
                    "expected the project folder or the two bank files (see keystrel-cli dump --help)");
        return Exit_Usage;
    }
    // Index 0 always holds bank 1 and index 1 holds bank 2, whichever form was used.
    const std::string paths[2] = {positional.size() == 2 ? positional[0] : Bank1_Path(positional[0]),
                                  positional.size() == 2 ? positional[1] : Bank2_Path(positional[0])};
    // Bank 1's checksum cannot tell a bank 2 of another compile: a save of the
    // pair that was interrupted is named before anything else.
    const Text_List& texts = English_Texts();
    // Only bank 1's path is passed. Any problem it finds ends the command unless --force is given.
    const std::optional<Problem> pair_damage = Bank_Pair_Damage(paths[0]);
    if (pair_damage && !force) {
        Print_Error(kName, Escape_Line(Problem_Text(*pair_damage, texts)));
        return Exit_Failure;
    }
    std::vector<uint8_t> banks[2];
    for (int i = 0; i < 2; ++i) {
        const auto data = Read_File(paths[i]);
        // A file that cannot be read fails even with --force. When pair damage was found, it is
        // appended to that message.
        if (!data) {
            Print_Error(kName,
                        "cannot read " + Escape_Line(paths[i]) +
                            (pair_damage ? "; " + Escape_Line(Problem_Text(*pair_damage, texts)) : ""));
            return Exit_Failure;
        }
        // The bytes are copied into the uint8_t vectors that Decode_Image takes.
        banks[i].assign(data->begin(), data->end());
    }
    Image_Dump dump;
    // force is passed on so Decode_Image can still list a damaged image; a non-empty result means
    // it refused anyway.
    if (const std::vector<Problem> refused = Decode_Image(banks[0], banks[1], dump, force);
        !refused.empty()) {
        Print_Error(kName, Escape_Line(Damage_Text(refused, texts)));
        return Exit_Failure;
    }
    // The pair damage is put first in dump.Damage, ahead of the faults Decode_Image found.
    if (pair_damage) dump.Damage.insert(dump.Damage.begin(), *pair_damage);
    // Both output forms are built from the same dump, and no newline is added here.
    std::cout << (json ? Dump_Json(dump, texts) : Dump_Text(dump, texts));
    return Exit_Ok;
}

}  // namespace

const Command Dump_Command = {
    kName,
    "list the fields of a project's bin/bank1.bin and bin/bank2.bin",
    "Usage: keystrel-cli dump PROJECT_DIR [--json] [--force]\n"
    "       keystrel-cli dump BANK1_FILE BANK2_FILE [--json] [--force]\n"
    "\n"
    "Decodes PROJECT_DIR/bin/bank1.bin and bin/bank2.bin (or the two bank files\n"
    "given): every field of the\n"
    "settings bank by name, then every compiled KNX rule and S7comm request\n"
    "with its fields (addresses as 1.1.20 and 1/2/3, codes and flags by name,\n"
    "the factor as a number). --json prints the same as one JSON object.\n"
    "\n"
    "Refuses bank files of the wrong size (2048 and 53248 bytes), a bank 1\n"
    "whose checksum does not match its bytes or whose counts exceed the tables,\n"
    "a pair whose replacement by a compile was interrupted, and a pair from two\n"
    "compiles (bank 2 holds a rule past the counts of bank 1). --force lists\n"
    "such an image anyway (counts cut to the tables), each fault named first.\n"
    "\n"
    "Exit status: 0 listed, 1 unreadable or damaged bank files, 2 wrong arguments.\n",
    Run,
};

}  // namespace ks::cli
