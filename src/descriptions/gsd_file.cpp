/*
 * Builds the lines of a PROFIBUS GSD text file from fixed blocks of text, a framed vendor block
 * and a module list sized by two byte counts. Write_GSD_File reads both counts from the project's
 * ParGen file and refuses any count outside 0 to GSD_Max_Bytes. It hands the counts to
 * GSD_File_Lines, which joins the fixed arrays in order with the generated vendor, ident, length,
 * module and slot lines. Each module holds at most 64 bytes. The bytes the slave sends become
 * input modules, numbered first, and the bytes it receives become output modules, numbered after
 * them; one slot is written per module.
 */
#include "descriptions/gsd_file.h"

#include "core/text_util.h"
#include "descriptions/text_file.h"
#include "session/vendor.h"
#include "settings/par_gen.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"

namespace ks {

namespace {

// Lines 1 to 4, before the vendor lines.
constexpr const char* kHead[] = {
    ";",
    ";******************* S7 Protocol / PROFIBUS Slave - Converter ***********************",
    ";* ================================================================================ *",
    ";*                                                                                  *",
};

// After the vendor lines, up to the ident number.
constexpr const char* kAfterVendor[] = {
    ";*                                                                                  *",
    ";* ================================================================================ *",
    ";*                                                                                  *",
    ";* Function:       S7 Protocol / PROFIBUS Slave - Converter                         *",
    ";*                                                                                  *",
    ";*                                                                                  *",
    ";* Order Number : GD82402                                                           *",
    ";*                                                                                  *",
    ";*                                                                                  *",
    ";************************************************************************************",
    "",
    "",
    "#Profibus_DP",
    "",
    "",
    ";====================================================================================",
    ";==== Prm-Text-Def-List =============================================================",
    ";====================================================================================",
    "",
    "PrmText=1",
    "Text(0)=\"disable\"",
    "Text(1)=\"enable\"",
    "EndPrmText",
    "",
    "PrmText  = 2",
    "Text(0)  = \"clock up\"",
    "Text(1)  = \"clock down\"",
    "EndPrmText",
    "",
    "PrmText  = 3",
    "Text(1)  = \"10\"",
    "Text(2)  = \"20\"",
    "Text(3)  = \"30\"",
    "Text(4)  = \"40\"",
    "Text(5)  = \"50\"",
    "EndPrmText",
    "",
    "",
    ";=====================================================================================",
    ";==== Ext-User-Prm-Data-Def-List =====================================================",
    ";=====================================================================================",
    "",
    "ExtUserPrmData=1 \"[SlotNumber]\"",
    "Unsigned8 0 0-32",
    "EndExtUserPrmData",
    "",
    "ExtUserPrmData=2 \"Diagnostic Alarm\"",
    "Bit(0) 0 0-1",
    "Prm_Text_Ref=1",
    "EndExtUserPrmData",
    "",
    "ExtUserPrmData=3 \"Process Alarm\"",
    "Bit(1) 0 0-1",
    "Prm_Text_Ref=1",
    "EndExtUserPrmData",
    "",
    "ExtUserPrmData=4 \"Counter mode\"",
    "Unsigned8 0 0-1",
    "Prm_Text_Ref=2",
    "EndExtUserPrmData",
    "",
    "ExtUserPrmData=5 \"Counter timebase (ms)\"",
    "Unsigned8 1 1-5",
    "Prm_Text_Ref=3",
    "EndExtUserPrmData",
    "",
    "ExtUserPrmData=6 \"Counter high-limit\"",
    "Unsigned16 65535 0-65535",
    "EndExtUserPrmData",
    "",
    "ExtUserPrmData=7 \"Counter low-limit\"",
    "Unsigned16 0 0-65535",
    "EndExtUserPrmData",
    "",
    "",
    ";=====================================================================================",
    ";==== General DP Keywords ============================================================",
    ";=====================================================================================",
    "",
    "GSD_Revision = 5",
    "Vendor_Name = \"Morvane\"",
    "Model_Name = \"GD82402\"",
    "Revision = \"1.00\"",
};

// After the ident number, up to the module counts.
constexpr const char* kAfterIdent[] = {
    "Protocol_Ident = 0",
    "Station_Type = 0",
    "FMS_supp = 0",
    "Hardware_Release = \"V1.00\"",
    "Software_Release = \"V1.00\"",
    "Redundancy = 0",
    "Repeater_Ctrl_Sig = 2",
    "24V_Pins = 0",
    "",
    "",
    ";==============================================================================",
    ";==== Supported baudrates =====================================================",
    ";==============================================================================",
    "",
    "9.6_supp = 1",
    "19.2_supp = 1",
    "45.45_supp = 1",
    "93.75_supp = 1",
    "187.5_supp = 1",
    "500_supp = 1",
    "1.5M_supp = 1",
    "3M_supp = 1",
    "6M_supp = 1",
    "12M_supp = 1",
    "",
    "MaxTsdr_9.6=15",
    "MaxTsdr_19.2=15",
    "MaxTsdr_45.45=15",
    "MaxTsdr_93.75=15",
    "MaxTsdr_187.5=15",
    "MaxTsdr_500=15",
    "MaxTsdr_1.5M=20",
    "MaxTsdr_3M=35",
    "MaxTsdr_6M=50",
    "MaxTsdr_12M=95",
    "",
    "",
    ";==============================================================================",
    ";==== Slave specific values ===================================================",
    ";==============================================================================",
    "",
    "OrderNumber=\"GD82402\"",
    "Slave_Family = 9@Morvane@GD82402",
    "Implementation_Type = \"VPC3+\"",
    "Info_Text=\"Morvane: S7 Protocol / PROFIBUS Slave - Converter\"",
    "Bitmap_Device = \"DPV0_1N\"",
    "Bitmap_SF=\"DPV0_1S\"",
    "",
    "Freeze_Mode_supp=1",
    "Sync_Mode_supp=1",
    "Fail_Safe=1",
    "Auto_Baud_supp=1",
    "Set_Slave_Add_supp=0",
    "",
    "Min_Slave_Intervall=6",
    "",
    "Modular_Station=1",
};

// After the data lengths, up to the module list.
constexpr const char* kAfterLengths[] = {
    "Max_Diag_Data_Len=15",
    "",
    "WD_Base_1ms_supp = 1",
    "Publisher_supp = 1",
    "",
    ";==============================================================================",
    ";==== User-Prm-Data ===========================================================",
    ";==============================================================================",
    "",
    "Max_User_Prm_Data_Len = 12",
    "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00",
    "",
    ";==============================================================================",
    ";==== Modulstatus =============================================================",
    ";==============================================================================",
    "",
    "Unit_Diag_Area = 24 - 25",
    "Value(1)= \"Slot 1: Module error\"",
    "Value(2)= \"Slot 1: Wrong module\"",
    "Value(3)= \"Slot 1: No module\"",
    "Unit_Diag_Area_End",
    "Unit_Diag_Area = 26 - 27",
    "Value(1)= \"Slot 2: Module error\"",
    "Value(2)= \"Slot 2: Wrong module\"",
    "Value(3)= \"Slot 2: No module\"",
    "Unit_Diag_Area_End",
    "",
    "",
    ";==============================================================================",
    ";==== Module-Definition-List ==================================================",
    ";==============================================================================",
    "",
};

// Width of each vendor frame line, the closing "*" included.
constexpr int kFrameWidth = 85;

// A line of the vendor frame: ";* ", the text, blanks, "*" in the last column.
std::string Frame_Line(const std::string& text) {
    std::string l = ";* " + text;
    // Pads to kFrameWidth - 1 characters so the appended "*" lands in column 85. For example, a
    // text of 20 characters gives ";* " plus 20 = 23 characters, padded with 61 blanks to 84.
    if (l.size() < kFrameWidth - 1) l.resize(kFrameWidth - 1, ' ');
    return l + "*";
}

// Copies each C string of a fixed array such as kHead into out; the abbreviated template takes any
// of the arrays, whatever their length.
void Append(std::vector<std::string>& out, const auto& lines) {
    for (const char* l : lines) out.emplace_back(l);
}

// The three lines of module m: input (0x42) or output (0x82), r bytes.
void Append_Module(std::vector<std::string>& out, bool input, int m, int r) {
    // The module line holds "DI" or "DO" and the port number m, then the config bytes: 0x42 for
    // input or 0x82 for output, r - 1 in hex, 0x00, and m in hex. For example, input module 3 of
    // 22 bytes ends in "0x42,0x15,0x00,0x03".
    out.push_back(std::string("Module=\"") + (input ? "DI" : "DO") + "  (PORT" + std::to_string(m) +
                  ")    \" " + (input ? "0x42" : "0x82") + ",0x" +
                  Hex_Upper(static_cast<uint32_t>(r - 1), 2) + ",0x00,0x" +
                  Hex_Upper(static_cast<uint32_t>(m), 2));
    // The second line is the module number alone.
    out.push_back(std::to_string(m));
    out.emplace_back("EndModule");
}

// Modules of 64 bytes and a last one with the rest; m numbers on.
void Append_Modules(std::vector<std::string>& out, bool input, int32_t bytes, int& m) {
    // Zero bytes give no module, and m is left as it is.
    if (bytes <= 0) return;
    // Rounds up to whole modules. 150 bytes give (150 + 63) / 64 = 3 modules: two of 64 bytes and
    // a last one of 150 - 128 = 22. 128 bytes give 2 modules, and the last one gets a full 64, not
    // 0.
    const int count = (bytes + 63) / 64;
    // m advances by reference, so output modules appended after the input ones continue the
    // numbering instead of restarting at 1.
    for (int k = 0; k < count - 1; ++k) Append_Module(out, input, m++, 64);
    Append_Module(out, input, m++, bytes - 64 * (count - 1));
}

// Uses the same rounding as Append_Modules, so Max_Module and the slot list count exactly the
// modules written. The largest size, 65535, gives 1024 modules.
int Module_Count(int32_t bytes) { return bytes > 0 ? (bytes + 63) / 64 : 0; }

}  // namespace

std::vector<std::string> GSD_File_Lines(int32_t nb_in, int32_t nb_out) {
    std::vector<std::string> out;
    Append(out, kHead);
    // The seven vendor lines each go through Frame_Line; all but the first are indented by 11
    // blanks.
    const std::string pad(11, ' ');
    for (const std::string& v :
         {std::string("Vendor:   ") + Vendor_Company, pad + Vendor_Street,
          pad + Vendor_Postal_Code + " " + Vendor_Town, pad + Vendor_Province + " - " + Vendor_Country,
          pad + "Tel. : " + Vendor_Telephone, pad + "FAX. : " + Vendor_Fax,
          pad + "eMail: " + Vendor_Support_Mail})
        out.push_back(Frame_Line(v));
    Append(out, kAfterVendor);
    out.push_back("Ident_Number = 0x" + Hex_Upper(Profibus_Ident_Number, 4));
    Append(out, kAfterIdent);
    // Input modules come from nb_out and output modules from nb_in. For example, nb_out 150 and
    // nb_in 64 give Max_Module=4 (3 + 1), Max_Input_Len=150 and Max_Data_Len=214.
    const int n_di = Module_Count(nb_out), n_do = Module_Count(nb_in);
    out.push_back("Max_Module=" + std::to_string(n_di + n_do));
    out.emplace_back("Modul_Offset=1");
    out.push_back("Max_Input_Len=" + std::to_string(nb_out));
    out.push_back("Max_Output_Len=" + std::to_string(nb_in));
    out.push_back("Max_Data_Len=" + std::to_string(nb_out + nb_in));
    Append(out, kAfterLengths);
    // Numbering starts at 1, matching Modul_Offset=1. Inputs go first, so in the example above
    // they are modules 1 to 3 and the output module is 4.
    int m = 1;
    Append_Modules(out, true, nb_out, m);
    Append_Modules(out, false, nb_in, m);
    out.insert(out.end(), 3, "");
    out.emplace_back("SlotDefinition");
    // One slot per module, numbered like the modules; slot 2 reads Slot(2) = "Slot 2" 2 2. With no
    // bytes at all, nothing stands between SlotDefinition and EndSlotDefinition.
    for (int s = 1; s <= n_di + n_do; ++s) {
        const std::string n = std::to_string(s);
        out.push_back("Slot(" + n + ") = \"Slot " + n + "\" " + n + " " + n);
    }
    out.emplace_back("EndSlotDefinition");
    out.insert(out.end(), 4, "");
    return out;
}

Description_Lines Write_GSD_File(const Description_Source& src) {
    Description_Lines r;
    // The order of the names fixes sizes: sizes[0] is PROFINET_NB_IN and sizes[1] is
    // PROFINET_NB_OUT, passed on as nb_in and nb_out.
    static const std::vector<const char*> names = {"PROFINET_NB_IN", "PROFINET_NB_OUT"};
    const ParGen_Elements e = Load_ParGen_Elements(src.Path(Project_File_Id::ParGen), names);
    // Problems from loading the ParGen file are returned as they are, with no lines.
    if (!e.problems.empty()) {
        r.problems = e.problems;
        return r;
    }
    int32_t sizes[2];
    for (size_t k = 0; k < names.size(); ++k) {
        // A missing element is no bytes; a text that is no number is refused,
        // not written as 0 bytes, and a size the converter cannot have would
        // make an endless module list.
        const std::optional<int32_t> size =
            e.values[k] ? Int_Value_Opt(*e.values[k]) : std::optional<int32_t>(0);
        // A missing element has become 0, which passes this test, so the refusal below
        // dereferences the text only when the element was present. For example, texts such as "-1"
        // or "70000" are refused, giving the element's name, its text and the limit.
        if (!size || *size < 0 || *size > GSD_Max_Bytes) {
            r.problems = {Problem{Problem_Kind::Error,
                                  added_text::Gsd_Size_Refused,
                                  {names[k], *e.values[k], std::to_string(GSD_Max_Bytes)},
                                  Problem_Place::In_File(src.Path(Project_File_Id::ParGen))}};
            return r;
        }
        sizes[k] = *size;
    }
    // Every problem returns before this point, so the result holds either lines or problems, never
    // both.
    r.lines = GSD_File_Lines(sizes[0], sizes[1]);
    return r;
}

}  // namespace ks
