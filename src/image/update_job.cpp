/*
 * Builds the job document that tells the external update tool which files to load into the
 * converter, and writes it beside the program. Build_Update_Job checks the option index and then
 * appends up to three transfer operations: the firmware file from the master folder, then the
 * project's bin/bank1.bin and bin/bank2.bin. Add_Operation fills each operation with the same
 * element list, and only the file, addresses, flags and hand-back step differ between them.
 * Compile_XML_Parameter_New_Boot serializes the document and replaces the job file in one step.
 * Project_Device_Address separately reads the converter's fixed address from the project settings.
 */
#include "image/update_job.h"

#include "core/text_util.h"
#include "formats/xml_util.h"
#include "platform/safe_save.h"
#include "settings/par_gen.h"
#include "tables/conversions.h"

namespace ks {

namespace {

// The three transfers a job can hold; Add_Operation maps each one to its file, start address, bank
// type and Write_CSS flag.
enum class Operation { Firmware, Bank1, Bank2 };

// With an empty text no text node is added, so the element is written empty rather than holding an
// empty string.
void Add_Text(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node e = parent.append_child(name);
    if (!text.empty()) e.append_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace

// Every index except Update_Configuration counts as sending the firmware.
bool Sends_Firmware(int option_index) { return option_index != Update_Configuration; }

std::string Firmware_Path(const std::string& master_dir) { return Join_Path(master_dir, "Viv82411.sim"); }

namespace {

// go_to_app_after becomes Ope_GoToApp_After, and Build_Update_Job passes true only for the last
// operation it appends.
void Add_Operation(pugi::xml_node ops, Operation op, const Update_Job& job, bool go_to_app_after) {
    pugi::xml_node o = ops.append_child("Operation");
    std::string file;
    const char* start = "";
    const char* bank_type = "";
    const char* write_css = "";
    switch (op) {
        case Operation::Firmware:
            file = Firmware_Path(job.Master_Dir);
            start = "0x8000";
            bank_type = "1";
            write_css = "1";
            break;
        case Operation::Bank1:
            file = Join_Path(Join_Path(job.Project_Path, "bin"), "bank1.bin");
            start = "0x07000";
            bank_type = "2";
            write_css = "0";
            break;
        case Operation::Bank2:
            file = Join_Path(Join_Path(job.Project_Path, "bin"), "bank2.bin");
            start = "0x80000";
            bank_type = "2";
            write_css = "0";
            break;
    }
    // Every operation carries this same fixed element list; only Ope_FileName, Ope_Start_Address,
    // Ope_Bank_Type, Ope_Read_Back, Ope_Write_CSS and Ope_GoToApp_After vary.
    Add_Text(o, "Ope_Protection_Enabled", "");
    Add_Text(o, "Ope_GoToBoot_Before", "0");
    Add_Text(o, "Ope_GoToApp_Before", "0");
    Add_Text(o, "Ope_IP_Address", "");
    Add_Text(o, "Ope_Port", "2008");
    Add_Text(o, "Ope_Port_Sec", "2007");
    Add_Text(o, "Ope_Erase_Memory", "0");
    Add_Text(o, "Ope_FileName", file);
    Add_Text(o, "Ope_Start_Address", start);
    Add_Text(o, "Ope_Memory_Type", "0");
    Add_Text(o, "Ope_Bank_Type", bank_type);
    Add_Text(o, "Ope_Read_Back", job.Read_Back ? "1" : "0");
    Add_Text(o, "Ope_Write_CSS", write_css);
    Add_Text(o, "Ope_Address_CSS", "0x07A00");
    Add_Text(o, "Ope_Command_CSS", "0x02");
    Add_Text(o, "Ope_Write_Internal_Data", "0");
    Add_Text(o, "Ope_WID_Address", "0x07810");
    Add_Text(o, "Ope_WID_Command", "0x02");
    Add_Text(o, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    Add_Text(o, "Ope_GoToApp_After", go_to_app_after ? "1" : "0");
}

}  // namespace

bool Build_Update_Job(const Update_Job& job, pugi::xml_document& doc) {
    // Resetting before the option check leaves `doc` empty on rejection, even when it held an
    // earlier job.
    doc.reset();
    const int opt = job.Option_Index;
    if (opt != Update_Firmware_And_Configuration && opt != Update_Firmware && opt != Update_Configuration)
        return false;
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    Add_Text(root, "Version", "1000");
    Add_Text(root, "Title", "Morvane - CS82411 Ethernet Update");
    Add_Text(root, "IP_Address_Dev", job.Device_Address);
    Add_Text(root, "Application_Port", "10000");
    Add_Text(root, "Boot_Port", "2008");
    Add_Text(root, "Boot_Port_Sec", "2007");
    Add_Text(root, "Address_Protection", "0x07800");
    Add_Text(root.append_child("Protections"), "Protection", "0x2DC");
    pugi::xml_node ops = root.append_child("Operations");
    // Only the last transfer sends the converter back to its application.
    if (opt != Update_Configuration) Add_Operation(ops, Operation::Firmware, job, opt == Update_Firmware);
    // Option 0 gives Firmware (go-to-app 0), Bank1 (0) and Bank2 (1); option 1 gives Firmware
    // alone with 1; option 2 gives Bank1 (0) and Bank2 (1).
    if (opt != Update_Firmware) {
        Add_Operation(ops, Operation::Bank1, job, false);
        Add_Operation(ops, Operation::Bank2, job, true);
    }
    return true;
}

std::string Update_Job_Path(const std::string& program_dir) {
    return Join_Path(program_dir, "Ethernet_Update.xml");
}

std::vector<Problem> Compile_XML_Parameter_New_Boot(const Update_Job& job, const std::string& program_dir) {
    pugi::xml_document doc;
    // On a rejected option nothing is written, and the message names the index.
    if (!Build_Update_Job(job, doc))
        return Message_Problems("Unknown update option " + std::to_string(job.Option_Index) +
                                "; the update job was not written");
    // Write_File_Atomic replaces the job file in one step, and its outcome is turned into the
    // problem list.
    return Message_Problems(Write_File_Atomic(Update_Job_Path(program_dir), Xml_To_String(doc)));
}

std::optional<std::string> Project_Device_Address(const std::string& pargen_path) {
    if (!Is_File(pargen_path)) return std::nullopt;
    const ParGen_Load loaded = Load_ParGen(pargen_path);
    const ParGenSettings& p = loaded.settings;
    // A settings file that loads with any problem, or one that sets DHCP, gives no address.
    if (!loaded.problems.empty() || p.Eth_Conn_DHCP_Cable) return std::nullopt;
    const std::string address =
        p.S7_Protocol_IP1 + "." + p.S7_Protocol_IP2 + "." + p.S7_Protocol_IP3 + "." + p.S7_Protocol_IP4;
    const Ip_Parts parts = Check_IP_Text(address);
    if (!parts.valid) return std::nullopt;
    return Trim(parts.parts[0]) + "." + Trim(parts.parts[1]) + "." + Trim(parts.parts[2]) + "." +
           Trim(parts.parts[3]);
}

}  // namespace ks
