#include "image/config_image.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <pugixml.hpp>

#include "core/text_util.h"
#include "formats/xml_util.h"
#include "platform/decimal_separator.h"
#include "platform/file_lock.h"
#include "platform/file_sync.h"
#include "platform/file_text.h"
#include "platform/folders.h"
#include "platform/safe_save.h"
#include "project/project_files.h"
#include "settings/par_gen.h"
#include "tables/conversions.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"

namespace ks {

namespace {

// One project file read and parsed in place: the text lives as long as the
// document.
struct Xml_File {
    bool missing = false;
    std::string text;
    pugi::xml_document doc;
};

// Line and column of a parse fault, counted like an editor does (from 1).
struct Text_Position {
    size_t line, column;
};
Text_Position Fault_Position(std::string_view text, ptrdiff_t offset) {
    size_t line = 1, col = 1;
    const size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

// A problem of the file at `path`: the entry filled with the path, then `args`.
Problem In_File(int text, const std::string& path, std::vector<Problem_Arg> args = {},
                Problem_Kind kind = Problem_Kind::Error) {
    args.insert(args.begin(), path);
    return {kind, text, std::move(args), {path, "", 0, ""}};
}

// Nothing on success or when the file does not exist (f.missing), else the error.
std::optional<Problem> Load_Xml(const std::string& path, Xml_File& f) {
    Project_File_Text file = Read_Project_File(path);
    if (file.missing) {
        f.missing = true;
        return std::nullopt;
    }
    if (file.fault != Project_File_Text::Fault::None)
        return In_File(file.fault == Project_File_Text::Fault::Link ? added_text::File_Is_Link
                                                                    : added_text::File_Unreadable,
                       path);
    f.text = std::move(file.text);
    // The same check as every other reader of the file, said as its damage.
    if (std::optional<Problem> p = Prepare_Project_Xml(f.text))
        return In_File(added_text::Load_Error_In_File, path,
                       {Problem_Arg::Filled(p->text, std::move(p->args))});
    // Parsing in place rewrites the text; a copy is kept only to place a fault.
    const pugi::xml_parse_result r =
        f.doc.load_buffer_inplace(f.text.data(), f.text.size(), Parse_Options(), pugi::encoding_auto);
    if (r) return std::nullopt;
    const auto original = Read_File(path);
    const Text_Position at = Fault_Position(original ? *original : std::string(), r.offset);
    return In_File(added_text::Compile_Not_Xml, path,
                   {r.description(), std::to_string(at.line), std::to_string(at.column)});
}

// Why a parsed document has no root to read, or nothing.
std::optional<Problem> Root_Problem(const pugi::xml_document& doc, const std::string& path) {
    if (First_Node(doc)) return std::nullopt;
    return In_File(doc.first_child() ? added_text::Compile_No_Root : added_text::Compile_Empty_Document,
                   path);
}

// An element of ParGen.xml as the compiler takes it: read as the settings
// file is read, but an empty element (or one of blanks only, which the
// compiler's parsing drops) counts as missing and gets its fallback.
std::optional<std::string> Plain_Text(pugi::xml_node root, const char* name) {
    std::optional<std::string> text = ParGen_Element_Text(root, name);
    if (text && text->empty()) return std::nullopt;
    return text;
}

// The compiler's values for what a project lacks, in one place. They are not
// the dialog's defaults (Default_ParGen): images compiled before depend on
// them, so they are kept byte for byte. A project without ParGen.xml gets the
// reset block (No_File_*); a ParGen.xml lacking an element, or leaving it
// empty, gets the element's fallback.
namespace fallback {
constexpr uint8_t No_File_IP[4] = {192, 168, 2, 205};
constexpr uint8_t No_File_Mask[4] = {255, 255, 255, 0};
constexpr uint8_t No_File_Gateway[4] = {255, 255, 255, 255};  // no gateway
constexpr int Primary_DNS[4] = {8, 8, 8, 8};
constexpr int Secondary_DNS[4] = {8, 8, 4, 4};
constexpr int IP[4] = {192, 168, 0, 10};
constexpr int Mask[4] = {255, 255, 255, 0};
constexpr int Gateway[4] = {192, 168, 0, 1};     // written only when S7_Protocol_EN_GAT is 1
constexpr uint16_t KNX_Device_Address = 0x11C8;  // 1.1.200
}  // namespace fallback

bool Is_One(const std::optional<std::string>& t) { return t && *t == "1"; }

// The UTF-16 code units of a UTF-8 text, at most `limit` of them; a byte that
// does not start a valid sequence counts as one unit of its own value.
std::vector<uint16_t> Utf16_Units(std::string_view s, size_t limit) {
    std::vector<uint16_t> units;
    size_t i = 0;
    while (i < s.size() && units.size() < limit) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        uint32_t cp = b0;
        size_t len = 1;
        if (b0 >= 0xC2 && b0 <= 0xF4) {
            const size_t need = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
            uint32_t v = b0 & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
            bool good = i + need <= s.size();
            for (size_t k = 1; good && k < need; ++k) {
                const auto b = static_cast<unsigned char>(s[i + k]);
                if ((b & 0xC0) != 0x80) good = false;
                v = (v << 6) | (b & 0x3F);
            }
            const uint32_t min_v = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
            if (good && v >= min_v && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
                len = need;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            const uint32_t u = cp - 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (u >> 10)));
            if (units.size() < limit) units.push_back(static_cast<uint16_t>(0xDC00 + (u & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(cp));
        }
    }
    return units;
}

// "Y" after upper-casing only a-z (a blank makes it no).
bool Is_Y_Upper(const char* v) { return (v[0] == 'Y' || v[0] == 'y') && v[1] == '\0'; }
// "NO" after upper-casing only a-z.
bool Is_No_Upper(const char* v) {
    return (v[0] == 'N' || v[0] == 'n') && (v[1] == 'O' || v[1] == 'o') && v[2] == '\0';
}

// The attributes of one row that the compiler reads, in one pass as its
// dialog reads them (the streaming row reader of every table): the columns
// of the table's declaration, in their order. A missing attribute stays
// null; of repeated ones the first counts.
class Row_Values {
public:
    explicit Row_Values(const List_Info& list) : list_(list) {}
    void Read(pugi::xml_node row) { Read_Row_Attributes(row, list_, values_); }
    bool Has(size_t k) const { return values_[k] != nullptr; }
    // The value, or an empty text when the attribute is missing.
    const char* operator[](size_t k) const { return values_[k] ? values_[k] : ""; }
    const char* Name(size_t k) const { return list_.columns[k].attribute; }

private:
    const List_Info& list_;
    std::vector<const char*> values_;
};

// The column of an attribute in a declared list, found by its name: the
// compiler reads through the declaration, whatever order its columns take.
size_t Column(const List_Info& list, const char* attribute) {
    const int c = list.Column_Of(attribute);
    if (c == 0) throw std::logic_error(std::string("the declared list has no column ") + attribute);
    return static_cast<size_t>(c - 1);
}

// The list of a declaration that holds its rows in `section`.
template <class Table, class Row>
const List_Info& List_In(const Table_File<Table, Row>& f, std::string_view section) {
    for (const auto& l : f.lists)
        if (l.info.section == section) return l.info;
    throw std::logic_error("the declaration has no list " + std::string(section));
}

// The columns of a KNX rule that the compiler reads (the description is
// read past, not used).
struct KNX_Columns {
    size_t Enable, Source_Address, Destination_Address, APCI, Priority, Format, MultiplicationFactor,
        Extended, ReTest, On_Command, On_Change, On_Timer, Poll_Time, Position, Bit_Mode, Length, TimeOut;

    explicit KNX_Columns(const List_Info& l)
        : Enable(Column(l, "Enable")),
          Source_Address(Column(l, "Source_Address")),
          Destination_Address(Column(l, "Destination_Address")),
          APCI(Column(l, "APCI")),
          Priority(Column(l, "Priority")),
          Format(Column(l, "Format")),
          MultiplicationFactor(Column(l, "MultiplicationFactor")),
          Extended(Column(l, "Extended")),
          ReTest(Column(l, "ReTest")),
          On_Command(Column(l, "On_Command")),
          On_Change(Column(l, "On_Change")),
          On_Timer(Column(l, "On_Timer")),
          Poll_Time(Column(l, "Poll_Time")),
          Position(Column(l, "Position")),
          Bit_Mode(Column(l, "Bit_Mode")),
          Length(Column(l, "Length")),
          TimeOut(Column(l, "TimeOut")) {}

    // An enabled rule lacking one of these cannot be compiled; the others
    // have fallbacks.
    std::array<size_t, 10> Required() const {
        return {Source_Address, Destination_Address, APCI,     Priority, Extended,
                ReTest,         On_Change,           Position, Bit_Mode, Length};
    }
};

// The columns of an S7comm request that the compiler reads (the
// description is read past, not used).
struct S7_Columns {
    size_t Enable, PLC_Address, PLC_Port, PLC_Type, Rack, Slot, Data_Type, Data_Identifier, DB_Number,
        PLC_Area, PLC_Add, PLC_Bit, PollTime, OnChange, OnCMD, Position, Bit, Swap, SwapWord;

    explicit S7_Columns(const List_Info& l)
        : Enable(Column(l, "Enable")),
          PLC_Address(Column(l, "PLC_Address")),
          PLC_Port(Column(l, "PLC_Port")),
          PLC_Type(Column(l, "PLC_Type")),
          Rack(Column(l, "Rack")),
          Slot(Column(l, "Slot")),
          Data_Type(Column(l, "Data_Type")),
          Data_Identifier(Column(l, "Data_Identifier")),
          DB_Number(Column(l, "DB_Number")),
          PLC_Area(Column(l, "PLC_Area")),
          PLC_Add(Column(l, "PLC_Add")),
          PLC_Bit(Column(l, "PLC_Bit")),
          PollTime(Column(l, "PollTime")),
          OnChange(Column(l, "OnChange")),
          OnCMD(Column(l, "OnCMD")),
          Position(Column(l, "Position")),
          Bit(Column(l, "Bit")),
          Swap(Column(l, "Swap")),
          SwapWord(Column(l, "SwapWord")) {}
};

Problem Too_Many_Rules(const std::string& path, int text, int enabled) {
    return In_File(text, path,
                   {std::to_string(enabled), std::to_string(Rule_Table_Capacity),
                    std::to_string(enabled - Rule_Table_Capacity)});
}

void Fill_KNX_Rule(KNX_Rule_Rec& r, const Row_Values& a, const KNX_Columns& c, char sep) {
    const char* dst = a[c.Destination_Address];
    const char* bit_mode = a[c.Bit_Mode];

    r.APCI = static_cast<uint16_t>(APCI_Code(a[c.APCI]));
    r.Priority = static_cast<uint8_t>(Priority_Code(a[c.Priority]));
    uint16_t flags = 0;
    const bool group = Is_KNX_Group_Text(dst);
    if (Is_Y_Upper(a[c.Extended])) flags |= knx_flag::Extended;
    if (group) flags |= knx_flag::Group;
    if (Is_Y_Upper(a[c.ReTest])) flags |= knx_flag::ReTest;
    r.Source_Address = KNX_Address_To_Word(a[c.Source_Address], false);
    r.Destination_Address = KNX_Address_To_Word(dst, group);
    if (Is_Y_Upper(a[c.On_Command])) flags |= knx_flag::On_Command;
    if (Is_Y_Upper(a[c.On_Change])) flags |= knx_flag::On_Change;

    // Sending on a timer has no flag: a poll time other than 0 marks it.
    r.Poll_Time = 0;
    if (a.Has(c.On_Timer) && a.Has(c.Poll_Time) && Is_Y_Upper(a[c.On_Timer]))
        r.Poll_Time = static_cast<uint32_t>(Int_Value(a[c.Poll_Time], 1000));

    if (a.Has(c.Format)) flags |= static_cast<uint16_t>(Format_Code(a[c.Format]) & knx_flag::Format_Mask);

    r.Multiplication_Factor = 1.0f;
    const std::string_view factor = Trim_View(a[c.MultiplicationFactor]);
    if (!factor.empty()) {
        const Real_Result real = Text_To_Real(factor, sep);
        r.Multiplication_Factor = real.ok ? real.value : 1.0f;
    }

    const int64_t position = Int_Value(a[c.Position], 0);
    if (Is_No_Upper(bit_mode)) {
        r.Position = static_cast<uint16_t>(static_cast<uint64_t>(position));
    } else {
        flags |= knx_flag::Bit_Mode;
        const int64_t bit = Int_Value(bit_mode, 0);
        r.Position = static_cast<uint16_t>(static_cast<uint64_t>(position * 8 + bit));
    }
    r.Flags = flags;
    r.Length = static_cast<uint8_t>(Int_Value(a[c.Length], 1));
    r.Time_Out = static_cast<uint32_t>(Int_Value(a[c.TimeOut], 0));
}

void Fill_S7_Rule(S7comm_Rule_Rec& r, const Row_Values& a, const S7_Columns& c, bool write) {
    auto is_y = [&](size_t k) { return std::strcmp(a[k], "Y") == 0; };

    const Ip_Bytes ip = IP_Text_To_Bytes(a[c.PLC_Address]);
    r.PLC_Address = ip.error ? 0
                             : (static_cast<uint32_t>(ip.bytes[0]) << 24) |
                                   (static_cast<uint32_t>(ip.bytes[1]) << 16) |
                                   (static_cast<uint32_t>(ip.bytes[2]) << 8) | ip.bytes[3];
    r.Poll_Time = static_cast<uint32_t>(Int_Value(a[c.PollTime], 1000));
    r.PLC_Add = static_cast<uint16_t>(Int_Value(a[c.PLC_Add], 0));
    r.DB_Number = static_cast<uint16_t>(Int_Value(a[c.DB_Number], 0));
    r.PLC_Port = static_cast<uint16_t>(Int_Value(a[c.PLC_Port], 0));
    r.Position = static_cast<uint16_t>(Int_Value(a[c.Position], 0));
    r.Bit = static_cast<uint8_t>(Int_Value(a[c.Bit], 0));
    r.PLC_Type = S7_PLC_Type_Code(a[c.PLC_Type]);
    r.Data_Type = S7_Data_Type_Code(a[c.Data_Type]);
    r.Data_Identifier = S7_Data_Identifier_Code(a[c.Data_Identifier]);
    r.PLC_Bit = static_cast<uint8_t>(Int_Value(a[c.PLC_Bit], 0));
    r.PLC_Area = S7_Area_Code(a[c.PLC_Area]);
    const auto rack = static_cast<uint8_t>(Int_Value(a[c.Rack], 0));
    const auto slot = static_cast<uint8_t>(Int_Value(a[c.Slot], 0));
    r.Rack_Slot = static_cast<uint8_t>(rack * 32 + slot);

    // A read request never looks at OnChange or OnCMD.
    uint8_t flags = write ? s7_flag::Write : 0;
    if (write && is_y(c.OnChange)) flags |= s7_flag::On_Change;
    if (write && is_y(c.OnCMD)) flags |= s7_flag::On_CMD;
    if (is_y(c.Swap)) flags |= s7_flag::Swap;
    if (is_y(c.SwapWord)) flags |= s7_flag::Swap_Word;
    r.Flags = flags;
}

// Marks, beside the banks, that their pair is being replaced: present from
// before the first rename until after the second, so that a kill between
// them leaves a sign that Bank_Pair_Damage finds.
const char* const Pending_Marker = ".bank_pair.pending";

std::string Pending_Marker_Path(const std::string& bank1_path) {
    return Join_Path(Folder_Of(bank1_path), Pending_Marker);
}

void Remove_Quietly(const std::string& path) {
    File_Step("remove " + path);
    std::error_code ec;
    std::filesystem::remove(To_Path(path), ec);
}

std::string As_Text(const std::vector<uint8_t>& data) {
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

// Creates the marker. Its bytes carry nothing, only its presence does, so it
// is not synced itself; the folder sync that follows puts its entry on the
// disk before the first rename.
std::string Create_Pending_Marker(const std::string& marker) {
    // A link in its place is removed, not written through.
    if (Is_Link(marker)) Remove_Quietly(marker);
    File_Step("write " + marker);
    std::ofstream out(To_Path(marker), std::ios::binary | std::ios::trunc);
    out << "bank1.bin and bank2.bin are being replaced\n";
    out.close();
    return out ? std::string() : "Cannot write file " + marker;
}

std::optional<Problem> Write_Bank_Pair(const std::string& path1, const std::vector<uint8_t>& data1,
                                       const std::string& path2, const std::vector<uint8_t>& data2) {
    const std::string marker = Pending_Marker_Path(path1);
    const bool interrupted_before = Is_File(marker);
    // What a failure leaves of the pair, said after the reason.
    const Problem_Arg not_matched = Problem_Arg::Text(interrupted_before ? added_text::Bank_Pair_Maybe_Mixed
                                                                         : added_text::Bank_Pair_Unchanged);
    const auto failed = [&not_matched](std::string err) {
        return Parts_Problem({std::move(err), not_matched});
    };
    // What interrupted compiles left: temporary banks, and the old bank copies
    // that earlier versions kept beside them.
    Remove_Stale_Temps({{path1, ".tmp"}, {path2, ".tmp"}, {path1, ".old"}, {marker, ".tmp"}});

    // Phase one: both new banks complete and synced beside the old ones.
    const std::string tmp1 = Temp_Path_Beside(path1, ".tmp"), tmp2 = Temp_Path_Beside(path2, ".tmp");
    if (std::string err = Write_Synced(tmp1, As_Text(data1), path1); !err.empty())
        return failed(std::move(err));
    if (std::string err = Write_Synced(tmp2, As_Text(data2), path2); !err.empty()) {
        Remove_Quietly(tmp1);
        return failed(std::move(err));
    }

    // Phase two: the marker says the pair is being replaced. The old bank 1,
    // kept in memory, puts the old pair back if the second rename fails.
    if (std::string err = Create_Pending_Marker(marker); !err.empty()) {
        Remove_Quietly(tmp1);
        Remove_Quietly(tmp2);
        if (!interrupted_before) Remove_Quietly(marker);
        return failed(std::move(err));
    }
    File_Step("sync folder");
    Sync_Folder(Folder_Of(path1));
    const bool had_old1 = Is_File(path1);
    const std::optional<std::string> old1 = had_old1 ? Read_File(path1) : std::nullopt;
    if (std::string err = Rename_Over(tmp1, path1); !err.empty()) {
        Remove_Quietly(tmp1);
        Remove_Quietly(tmp2);
        if (!interrupted_before) Remove_Quietly(marker);
        return Problem{
            Problem_Kind::Error, added_text::Bank_Not_Replaced, {path1, std::move(err), not_matched}};
    }
    if (std::string err = Rename_Over(tmp2, path2); !err.empty()) {
        Remove_Quietly(tmp2);
        bool restored = false;
        if (!had_old1) {
            File_Step("remove " + path1);
            std::error_code ec;
            restored = std::filesystem::remove(To_Path(path1), ec) && !ec;
        } else if (old1) {
            restored = Write_File_Atomic(path1, *old1).empty();
        }
        if (restored && !interrupted_before) Remove_Quietly(marker);
        return Problem{
            Problem_Kind::Error,
            added_text::Bank_Not_Replaced,
            {path2, std::move(err), restored ? not_matched : Problem_Arg::Text(added_text::Bank_Pair_Mixed)}};
    }
    File_Step("sync folder");
    Sync_Folder(Folder_Of(path1));
    // Not synced after: should a power cut bring the marker back, the pair
    // is only named as possibly mixed until the next compile.
    Remove_Quietly(marker);
    return std::nullopt;
}

// Rows as "3, 7, 9" (at most ten; the caller says how many more).
std::string Row_List(const std::vector<std::string>& rows) {
    std::string out;
    for (size_t i = 0; i < rows.size() && i < 10; ++i) out += (i ? ", " : "") + rows[i];
    return out;
}

// What a list's dialog would refuse to load but the compiler compiles
// anyway: rows beyond the dialog's capacity, rows lacking an attribute that
// the dialog requires and the compiler fills itself. Fed the rows as the
// compiler reads them (`read_as`, whose columns hold the dialog's).
class Dialog_Refusals {
public:
    Dialog_Refusals(const List_Info& dialog, const List_Info& read_as) : dialog_(dialog) {
        for (const Column_Info& c : dialog.columns) {
            if (c.fallback) continue;
            for (size_t k = 0; k < read_as.columns.size(); ++k)
                if (std::strcmp(read_as.columns[k].attribute, c.attribute) == 0) required_.push_back(k);
        }
    }
    void Row(const Row_Values& v) {
        if (++rows_ > dialog_.capacity) return;
        std::string missing;
        for (const size_t k : required_)
            if (!v.Has(k)) missing += (missing.empty() ? "" : ", ") + std::string(v.Name(k));
        if (!missing.empty()) lacking_.push_back(std::to_string(rows_) + " (" + missing + ")");
    }
    void Report(const std::string& path, std::vector<Problem>* warnings) const {
        if (!warnings) return;
        const int capacity = dialog_.capacity;
        const std::string name = dialog_.section;
        constexpr Problem_Kind warning = Problem_Kind::Warning;
        if (rows_ > capacity)
            warnings->push_back(In_File(added_text::Compile_Rows_Beyond, path,
                                        {name, std::to_string(rows_), std::to_string(capacity),
                                         std::to_string(capacity + 1), std::to_string(rows_)},
                                        warning));
        if (lacking_.size() > 10)
            warnings->push_back(In_File(added_text::Compile_Rows_Lacking_More, path,
                                        {name, Row_List(lacking_), std::to_string(lacking_.size() - 10)},
                                        warning));
        else if (!lacking_.empty())
            warnings->push_back(
                In_File(added_text::Compile_Rows_Lacking, path, {name, Row_List(lacking_)}, warning));
    }

private:
    const List_Info& dialog_;
    std::vector<size_t> required_;
    int rows_ = 0;
    std::vector<std::string> lacking_;
};

}  // namespace

Image_Sources Image_Sources_Of(const std::string& project_path) {
    auto path = [&](Project_File_Id id) { return Join_Path(project_path, Registry_Entry(id).File_Name()); };
    return {path(Project_File_Id::ParGen), path(Project_File_Id::KNX_SetAccess),
            path(Project_File_Id::S7_Protocol)};
}

void Image_Workspace::Reset() {
    Settings.fill(0);
    uint8_t* s = Settings.data();
    Put_U32(s + bank1::Fixed_Word_0, 250000);
    Put_U32(s + bank1::Fixed_Word_1, 250000);
    Put_U32(s + bank1::Fixed_Word_2, 0);
    Put_U32(s + bank1::Fixed_Word_3, 9600);
    std::memcpy(s + bank1::IP_Address, fallback::No_File_IP, 4);
    std::memcpy(s + bank1::Subnet_Mask, fallback::No_File_Mask, 4);
    std::memcpy(s + bank1::Gateway, fallback::No_File_Gateway, 4);
    Put_U16(s + bank1::Fixed_Port_0, 10000);
    Put_U16(s + bank1::Fixed_Port_1, 10001);
    Put_U16(s + bank1::Fixed_Port_2, 10001);
    std::memset(s + bank1::Fixed_Bytes, 8, 8);
    KNX_Rules.fill(KNX_Rule_Rec{});
    S7_Rules.fill(S7comm_Rule_Rec{});
}

uint16_t KNX_Device_Address_To_Word(std::string_view text) {
    if (text.find('.') == std::string_view::npos) return static_cast<uint16_t>(Int_Value(text, 4372));
    const Text_Split a = Split_First(text, '.');
    std::string_view two, three;
    const Text_Split b = Split_First(a.rest, '.');
    if (b.found) {
        two = b.head;
        three = b.rest;
    } else {
        three = a.rest;
    }
    const int64_t v = static_cast<int64_t>(Int_Value(a.head, 1)) * 4096 +
                      static_cast<int64_t>(Int_Value(two, 1)) * 256 + Int_Value(three, 20);
    return static_cast<uint16_t>(static_cast<uint64_t>(v));
}

namespace {

// The usual form of an address, two or three runs of at most nine digits
// between single separators and nothing else, read in one pass: what the
// general reading below gives for it, without its splitting and trimming.
bool Plain_Address_Parts(std::string_view t, char sep, uint32_t (&part)[3], int& parts) {
    parts = 0;
    uint32_t v = 0;
    int digits = 0;
    for (const char c : t) {
        if (c >= '0' && c <= '9') {
            if (++digits > 9) return false;
            v = v * 10 + static_cast<uint32_t>(c - '0');
            continue;
        }
        if (c != sep || digits == 0 || parts == 2) return false;
        part[parts++] = v;
        v = 0;
        digits = 0;
    }
    if (digits == 0 || parts == 0) return false;
    part[parts++] = v;
    return true;
}

}  // namespace

uint16_t KNX_Address_To_Word(std::string_view text, bool group_mode) {
    const char plain_sep = group_mode ? '/' : '.';
    uint32_t p[3];
    int n = 0;
    if (Plain_Address_Parts(text, plain_sep, p, n)) {
        if (!group_mode) {
            const uint32_t line = n == 3 ? p[1] : 0, device = p[n - 1];
            return static_cast<uint16_t>((p[0] & 0x0F) * 4096 + (line & 0x0F) * 256 + (device & 0xFF));
        }
        if (n == 2) return static_cast<uint16_t>((p[0] & 0x1F) * 2048 + (p[1] & 0x07FF));
        return static_cast<uint16_t>((p[0] & 0x1F) * 2048 + (p[1] & 0x07) * 256 + (p[2] & 0xFF));
    }
    const std::string_view t = Trim_View(text);
    const char sep = group_mode ? '/' : '.';
    if (t.find(sep) == std::string_view::npos) return static_cast<uint16_t>(Int_Value(t, 0));
    const Text_Split a = Split_First(t, sep);
    const Text_Split b = Split_First(a.rest, sep);
    const auto one = static_cast<uint32_t>(Int_Value(a.head, 0));
    if (!group_mode) {
        // area.line.device; with a single "." the line part is empty.
        const auto line = static_cast<uint32_t>(b.found ? Int_Value(b.head, 0) : 0);
        const auto device = static_cast<uint32_t>(Int_Value(b.found ? b.rest : a.rest, 0));
        return static_cast<uint16_t>((one & 0x0F) * 4096 + (line & 0x0F) * 256 + (device & 0xFF));
    }
    if (!b.found) {
        const auto sub = static_cast<uint32_t>(Int_Value(a.rest, 0));
        return static_cast<uint16_t>((one & 0x1F) * 2048 + (sub & 0x07FF));
    }
    const auto middle = static_cast<uint32_t>(Int_Value(b.head, 0));
    const auto sub = static_cast<uint32_t>(Int_Value(b.rest, 0));
    return static_cast<uint16_t>((one & 0x1F) * 2048 + (middle & 0x07) * 256 + (sub & 0xFF));
}

// An unknown name reads as the first of its list ("S7200", "Bit", "OB",
// direct peripheral access).
uint8_t S7_PLC_Type_Code(std::string_view t) { return Code_Of(S7_PLC_Types, t, 0); }
uint8_t S7_Data_Type_Code(std::string_view t) { return Code_Of(S7_Data_Types, t, 1); }
uint8_t S7_Data_Identifier_Code(std::string_view t) { return Code_Of(S7_Data_Identifiers, t, 8); }
uint8_t S7_Area_Code(std::string_view t) { return Code_Of(S7_Areas, t, 0x80); }

std::optional<Problem> Compile_ParGen_Bank(Image_Workspace& ws, const std::string& path) {
    Xml_File f;
    if (auto p = Load_Xml(path, f)) return p;
    if (f.missing) return std::nullopt;
    // Compiling the defaults in place of a file the user edited would send
    // wrong network settings to the device.
    if (auto p = Root_Problem(f.doc, path)) return p;
    const pugi::xml_node root = First_Node(f.doc);
    uint8_t* s = ws.Settings.data();

    std::memset(s + bank1::Version, 0, bank1::Version_Size);
    // The field is zero-filled above; its text needs no terminator of its own.
    std::copy_n(Image_Version_Text, std::strlen(Image_Version_Text), s + bank1::Version);

    // Device name: at most 31 characters, so a zero byte always ends it.
    std::memset(s + bank1::Device_Name, 0, bank1::Device_Name_Size);
    if (auto name = Plain_Text(root, "Eth_Conn_Device_Name")) {
        const auto units = Utf16_Units(*name, bank1::Device_Name_Size - 1);
        // One byte per character: one outside Latin-1 (each half of a
        // surrogate pair too) has no byte of its own and becomes "?".
        for (size_t i = 0; i < units.size(); ++i)
            s[bank1::Device_Name + i] = units[i] <= 0xFF ? static_cast<uint8_t>(units[i]) : uint8_t('?');
    }

    uint16_t dhcp = 0;
    if (Is_One(Plain_Text(root, "Eth_Conn_DHCP_Cable"))) dhcp |= bank1::DHCP_Cable;
    if (Is_One(Plain_Text(root, "Eth_Conn_DHCP_WiFi"))) dhcp |= bank1::DHCP_WiFi;
    Put_U16(s + bank1::DHCP_Flags, dhcp);

    auto bytes_of = [&](const char* prefix, const int(&defaults)[4], uint8_t* out) {
        for (int i = 0; i < 4; ++i) {
            const std::string name = prefix + std::to_string(i + 1);
            const auto t = Plain_Text(root, name.c_str());
            out[i] = static_cast<uint8_t>(t ? Int_Value(*t, defaults[i]) : defaults[i]);
        }
    };
    if (Is_One(Plain_Text(root, "Eth_Conn_Enable_DNS"))) {
        bytes_of("Eth_Conn_Primary_DNS", fallback::Primary_DNS, s + bank1::Primary_DNS);
        bytes_of("Eth_Conn_Secondary_DNS", fallback::Secondary_DNS, s + bank1::Secondary_DNS);
    }
    bytes_of("S7_Protocol_IP", fallback::IP, s + bank1::IP_Address);
    bytes_of("S7_Protocol_SM", fallback::Mask, s + bank1::Subnet_Mask);
    bytes_of("S7_Protocol_GAT", fallback::Gateway, s + bank1::Gateway);
    if (!Is_One(Plain_Text(root, "S7_Protocol_EN_GAT"))) std::memset(s + bank1::Gateway, 255, 4);

    // KNX_TYPE has no field in the image.
    const auto dev = Plain_Text(root, "KNX_ID_DEV");
    Put_U16(s + bank1::KNX_Device_Address,
            dev ? KNX_Device_Address_To_Word(*dev) : fallback::KNX_Device_Address);
    return std::nullopt;
}

std::optional<Problem> Compile_KNX_Rules(Image_Workspace& ws, const std::string& path, char decimal_separator,
                                         std::vector<Problem>* warnings) {
    return Compile_KNX_Rules(ws, path, decimal_separator, KNX_SetAccess_File(), warnings);
}

std::optional<Problem> Compile_KNX_Rules(Image_Workspace& ws, const std::string& path, char decimal_separator,
                                         const KNX_SetAccess_Decl& decl, std::vector<Problem>* warnings) {
    uint8_t* s = ws.Settings.data();
    Put_U32(s + bank1::KNX_Count_2, 0);
    Put_U32(s + bank1::KNX_Count, 0);
    Xml_File f;
    if (auto p = Load_Xml(path, f)) return p;
    if (f.missing) return std::nullopt;
    const List_Info& declared = List_In(decl, "KNX_in_Write");
    const pugi::xml_node list = First_Node(f.doc).child(declared.section);
    if (!list) return In_File(added_text::Compile_List_Missing, path, {declared.section});
    Dialog_Refusals refusals(declared, declared);
    const KNX_Columns c(declared);

    int n = 0, enabled = 0, row_no = 0;
    std::optional<Problem> error;
    Row_Values attrs(declared);
    for (pugi::xml_node row = list.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        ++row_no;
        attrs.Read(row);
        refusals.Row(attrs);
        // A row without Enable counts as enabled.
        if (error || (attrs.Has(c.Enable) && !Upper_Ascii_Equals(Trim_View(attrs[c.Enable]), "Y"))) continue;
        ++enabled;
        if (n >= Rule_Table_Capacity) continue;  // only counted, for the message below
        for (const size_t k : c.Required())
            if (!attrs.Has(k) && !error)
                error = In_File(added_text::Compile_Row_Lacks, path, {std::to_string(row_no), attrs.Name(k)});
        if (error) continue;
        Fill_KNX_Rule(ws.KNX_Rules[static_cast<size_t>(n)], attrs, c, decimal_separator);
        ++n;
    }
    refusals.Report(path, warnings);
    if (error) return error;
    if (enabled > Rule_Table_Capacity) return Too_Many_Rules(path, added_text::Compile_Too_Many_KNX, enabled);
    Put_U32(s + bank1::KNX_Count, static_cast<uint32_t>(n));
    return std::nullopt;
}

std::optional<Problem> Compile_S7_Rules(Image_Workspace& ws, const std::string& path, int& count,
                                        std::vector<Problem>* warnings) {
    return Compile_S7_Rules(ws, path, count, S7_Protocol_File(), warnings);
}

std::optional<Problem> Compile_S7_Rules(Image_Workspace& ws, const std::string& path, int& count,
                                        const S7_Protocol_Decl& decl, std::vector<Problem>* warnings) {
    count = 0;
    Xml_File f;
    if (auto p = Load_Xml(path, f)) return p;
    if (f.missing) return std::nullopt;
    const pugi::xml_node root = First_Node(f.doc);
    const List_Info& read_list = List_In(decl, "S7_Protocol_Read");
    const List_Info& write_list = List_In(decl, "S7_Protocol_Write");
    const pugi::xml_node lists[2] = {root.child(read_list.section), root.child(write_list.section)};
    for (const List_Info* l : {&read_list, &write_list})
        if (!root.child(l->section)) return In_File(added_text::Compile_List_Missing, path, {l->section});
    // Both lists are read with the write list's columns, which hold the read list's.
    const List_Info& read_as = write_list;
    Dialog_Refusals refusals[2] = {{read_list, read_as}, {read_as, read_as}};
    const S7_Columns c(read_as);

    int n = 0, enabled = 0;
    Row_Values attrs(read_as);
    for (int k = 0; k < 2; ++k) {
        for (pugi::xml_node row = lists[k].first_child(); row; row = row.next_sibling()) {
            if (row.type() != pugi::node_element) continue;
            attrs.Read(row);
            refusals[k].Row(attrs);
            if (std::strcmp(attrs[c.Enable], "Y") != 0) continue;
            ++enabled;
            if (n >= Rule_Table_Capacity) continue;
            Fill_S7_Rule(ws.S7_Rules[static_cast<size_t>(n)], attrs, c, k == 1);
            ++n;
        }
    }
    for (const Dialog_Refusals& r : refusals) r.Report(path, warnings);
    if (enabled > Rule_Table_Capacity) return Too_Many_Rules(path, added_text::Compile_Too_Many_S7, enabled);
    count = n;
    return std::nullopt;
}

Config_Image Build_Banks(Image_Workspace& ws) {
    Config_Image img;
    Put_U32(ws.Settings.data() + bank1::Checksum, Bank1_Checksum(ws.Settings.data()));
    img.Bank1_Image.assign(ws.Settings.begin(), ws.Settings.end());
    img.Bank2_Image.assign(Bank2_Size, 0);
    uint8_t* out = img.Bank2_Image.data();
    for (const KNX_Rule_Rec& r : ws.KNX_Rules) {
        Serialise_KNX_Rule(r, out);
        out += KNX_Rule_Size;
    }
    for (const S7comm_Rule_Rec& r : ws.S7_Rules) {
        Serialise_S7_Rule(r, out);
        out += S7_Rule_Size;
    }
    return img;
}

Compile_Result Compile_Bin(const Image_Sources& sources, char decimal_separator) {
    return Compile_Bin(sources, decimal_separator, KNX_SetAccess_File(), S7_Protocol_File());
}

Compile_Result Compile_Bin(const Image_Sources& sources, char decimal_separator,
                           const KNX_SetAccess_Decl& knx, const S7_Protocol_Decl& s7) {
    Compile_Result res;
    auto ws = std::make_unique<Image_Workspace>();
    ws->Reset();
    const auto failed = [&res](std::optional<Problem> p) {
        if (p) res.Problems.push_back(std::move(*p));
        return !res.Ok();
    };
    if (failed(Compile_ParGen_Bank(*ws, sources.File_ParGen))) return res;
    uint8_t* s = ws->Settings.data();
    Put_U32(s + bank1::S7_Table, S7_Table_Address);
    Put_U32(s + bank1::KNX_Table, KNX_Table_Address);
    Put_U32(s + bank1::KNX_Table_Copy, KNX_Table_Address);
    if (failed(Compile_KNX_Rules(*ws, sources.File_KNX_SetAccess, decimal_separator, knx, &res.Problems)))
        return res;
    int s7_count = 0;
    if (failed(Compile_S7_Rules(*ws, sources.File_S7_Protocol, s7_count, s7, &res.Problems))) return res;
    Put_U32(s + bank1::S7_Count, static_cast<uint32_t>(s7_count));
    res.KNX_Count = static_cast<int>(Get_U32(s + bank1::KNX_Count));
    res.S7_Count = s7_count;
    res.Image = Build_Banks(*ws);
    return res;
}

Compile_Result Compile_Bin(const Image_Sources& sources) { return Compile_Bin(sources, Decimal_Separator()); }

bool Compile_Result::Ok() const { return First_Error() == nullptr; }

const Problem* Compile_Result::First_Error() const {
    for (const Problem& p : Problems)
        if (p.kind != Problem_Kind::Warning) return &p;
    return nullptr;
}

std::string Compile_Result::Error_Text(const Text_List& texts) const {
    const Problem* error = First_Error();
    return error ? Problem_Text(*error, texts) : std::string();
}

std::vector<std::string> Compile_Result::Warning_Texts(const Text_List& texts) const {
    std::vector<std::string> out;
    for (const Problem& p : Problems)
        if (p.kind == Problem_Kind::Warning) out.push_back(Problem_Text(p, texts));
    return out;
}

std::vector<Problem> Save_Bin(const Config_Image& image, const std::string& project_path,
                              bool create_bin_folder) {
    const auto stopped = [](int text, std::vector<Problem_Arg> args = {}) {
        return std::vector<Problem>{Problem{Problem_Kind::Error, text, std::move(args)}};
    };
    if (image.Bank1_Image.size() != Bank1_Size || image.Bank2_Image.size() != Bank2_Size)
        return stopped(added_text::Bin_Image_Incomplete);
    const std::string bin = Join_Path(project_path, "bin");
    if (!Is_Directory(bin)) {
        if (!create_bin_folder) return stopped(added_text::Bin_Folder_Missing, {bin});
        std::error_code ec;
        std::filesystem::create_directories(To_Path(bin), ec);
        // The system's reason, when it gave one, is appended.
        if (ec) return stopped(added_text::Bin_Folder_Not_Made, {bin, ": " + ec.message()});
        if (!Is_Directory(bin)) return stopped(added_text::Bin_Folder_Not_Made, {bin});
    }
    std::optional<Problem> failed = Write_Bank_Pair(Bank1_Path(project_path), image.Bank1_Image,
                                                    Bank2_Path(project_path), image.Bank2_Image);
    if (!failed) return {};
    return {std::move(*failed)};
}

Compiled_Project Compile_And_Save(const std::string& project_path) {
    const Folder_Lock lock(project_path);
    Compiled_Project c{Compile_Bin(Image_Sources_Of(project_path)), {}};
    if (c.result.Ok()) c.save_problems = Save_Bin(c.result.Image, project_path, true);
    return c;
}

std::optional<Problem> Bank_Pair_Damage(const std::string& bank1_path) {
    if (!Is_File(Pending_Marker_Path(bank1_path))) return std::nullopt;
    return Problem{Problem_Kind::Damage, added_text::Bank_Pair_Interrupted, {}};
}

}  // namespace ks
