#pragma once
// The configuration image compiler: reads the project's three files and
// builds the two banks that the update tool loads into the converter.
// Nothing here touches a window; failures come back as texts.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem.h"
#include "image/image_layout.h"
#include "project/project_files.h"  // Bank1_Path, Bank2_Path
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/text_table.h"

namespace ks {

// The three files the compiler reads. A missing file is not an error.
struct Image_Sources {
    std::string File_ParGen;
    std::string File_KNX_SetAccess;
    std::string File_S7_Protocol;
};
// The sources of a project folder: its ParGen.xml, KNX_SetAccess.xml and S7_Protocol.xml.
Image_Sources Image_Sources_Of(const std::string& project_path);

// The compiled image.
struct Config_Image {
    std::vector<uint8_t> Bank1_Image;  // Bank1_Size bytes
    std::vector<uint8_t> Bank2_Image;  // Bank2_Size bytes
};

struct Compile_Result {
    Config_Image Image;  // complete when Ok()
    int KNX_Count = 0;
    int S7_Count = 0;
    // What stopped the compilation (an error), and what was compiled although
    // the table dialogs would refuse to load it (warnings: rows beyond a
    // list's capacity, rows whose missing attributes the compiler filled),
    // one per list naming the file and the rows.
    std::vector<Problem> Problems;
    bool Ok() const;
    // What stopped the compilation; none when Ok.
    const Problem* First_Error() const;
    // The error's text (empty when Ok) and each warning's, from `texts`.
    std::string Error_Text(const Text_List& texts) const;
    std::vector<std::string> Warning_Texts(const Text_List& texts) const;
};

// The working tables of one compilation: the settings block laid out as bank 1
// and the two rule tables.
struct Image_Workspace {
    std::array<uint8_t, Bank1_Size> Settings{};
    std::array<KNX_Rule_Rec, Rule_Table_Capacity> KNX_Rules{};
    std::array<S7comm_Rule_Rec, Rule_Table_Capacity> S7_Rules{};

    // Reset values: the fixed defaults of bank 1, factor 1.0 in every KNX
    // record, every S7comm record zero.
    void Reset();
};

// Reset, settings, table addresses, KNX rules, S7comm rules, checksum and
// serialisation. `decimal_separator` ("," or ".") reads the KNX factors; the
// overload without it asks Decimal_Separator once. A file that exists but
// cannot be read or parsed, a table file without its lists, a KNX rule
// lacking a required attribute, or more enabled rules than a table holds
// stops the compilation: Error says why and Image stays empty.
Compile_Result Compile_Bin(const Image_Sources& sources, char decimal_separator);
Compile_Result Compile_Bin(const Image_Sources& sources);
// The same through the given declarations of the two tables: the compiler
// finds every list by its section and every attribute by its name there.
Compile_Result Compile_Bin(const Image_Sources& sources, char decimal_separator,
                           const KNX_SetAccess_Decl& knx, const S7_Protocol_Decl& s7);

// The steps of Compile_Bin, each returning the error that stops it, if any.
std::optional<Problem> Compile_ParGen_Bank(Image_Workspace& ws, const std::string& path);
// Writes 0 at 0x1C4 and the count at 0x1C8. `warnings`, when given, receives
// what the dialog would refuse (see Compile_Result::Warnings).
std::optional<Problem> Compile_KNX_Rules(Image_Workspace& ws, const std::string& path, char decimal_separator,
                                         std::vector<Problem>* warnings = nullptr);
std::optional<Problem> Compile_KNX_Rules(Image_Workspace& ws, const std::string& path, char decimal_separator,
                                         const KNX_SetAccess_Decl& decl, std::vector<Problem>* warnings);
// Sets `count` to the number of compiled records (the caller stores it).
std::optional<Problem> Compile_S7_Rules(Image_Workspace& ws, const std::string& path, int& count,
                                        std::vector<Problem>* warnings = nullptr);
std::optional<Problem> Compile_S7_Rules(Image_Workspace& ws, const std::string& path, int& count,
                                        const S7_Protocol_Decl& decl, std::vector<Problem>* warnings);
// Checksum of the settings block and serialisation of both tables.
Config_Image Build_Banks(Image_Workspace& ws);

// Conversions of the compiler.
// The converter's own address: parts not masked, defaults 1, 1, 20; a text
// without "." is taken as a number (default 4372).
uint16_t KNX_Device_Address_To_Word(std::string_view text);
// Rule addresses: area.line.device (4/4/8 bits) in individual mode;
// main/sub (5/11) or main/middle/sub (5/3/8) in group mode; a text without
// the separator is taken as a number (default 0).
uint16_t KNX_Address_To_Word(std::string_view text, bool group_mode);
uint8_t S7_PLC_Type_Code(std::string_view text);
uint8_t S7_Data_Type_Code(std::string_view text);
uint8_t S7_Data_Identifier_Code(std::string_view text);
uint8_t S7_Area_Code(std::string_view text);

// Writes bank1.bin and bank2.bin into the project's bin folder. Both are first
// written to temporary files and synced, and only then renamed over the old
// banks, so a failure to write either leaves both old files as they were.
// While the renames run a marker file beside the banks says so: a kill between
// them leaves it, Bank_Pair_Damage names it and the next Save_Bin replaces
// the pair and removes it, with any temporary files of the interrupted save.
// The bin folder is created only when `create_bin_folder` is true; otherwise a
// missing folder is reported. Returns none on success, else what stopped it.
std::vector<Problem> Save_Bin(const Config_Image& image, const std::string& project_path,
                              bool create_bin_folder = false);

// Compiles the project in `project_path` and, when it compiles, writes its
// banks (creating the bin folder), holding the project's lock from the first
// read to the last rename: a second compile or an import waits, so a bank
// pair always comes from one version of the files. `save_problems` is empty
// on success (or when nothing compiled), else why the banks were not written.
struct Compiled_Project {
    Compile_Result result;
    std::vector<Problem> save_problems;
};
Compiled_Project Compile_And_Save(const std::string& project_path);

// Why the bank files beside `bank1_path` may not belong together (a save of
// the pair was interrupted), or none.
std::optional<Problem> Bank_Pair_Damage(const std::string& bank1_path);

}  // namespace ks
