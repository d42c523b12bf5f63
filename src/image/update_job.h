#pragma once
// The update job file Ethernet_Update.xml, which tells the external update
// tool what to load into the converter.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/problem.h"

namespace ks {

// Positions of the update options list.
enum Update_Option { Update_Firmware_And_Configuration = 0, Update_Firmware = 1, Update_Configuration = 2 };

struct Update_Job {
    std::string Device_Address;  // the four octet texts joined with ".", as typed
    int Option_Index = Update_Firmware_And_Configuration;
    bool Read_Back = true;
    std::string Master_Dir;    // holds the firmware file Viv82411.sim
    std::string Project_Path;  // holds bin/bank1.bin and bin/bank2.bin
};

// Whether the option sends the firmware file, and where that file lies.
bool Sends_Firmware(int option_index);
std::string Firmware_Path(const std::string& master_dir);

// The job document, element for element. False (document left empty) for an
// option index outside 0 to 2.
bool Build_Update_Job(const Update_Job& job, pugi::xml_document& doc);

// The converter's address the project's settings (ParGen.xml) give, as
// "a.b.c.d": nothing when the file is missing or unreadable, when the
// converter takes its address by DHCP, or when the four parts are not
// numbers of 0 to 255.
std::optional<std::string> Project_Device_Address(const std::string& pargen_path);

// Path of the job file beside the program.
std::string Update_Job_Path(const std::string& program_dir);

// Writes Program_Dir/Ethernet_Update.xml atomically. None, or why not
// (nothing is written then).
std::vector<Problem> Compile_XML_Parameter_New_Boot(const Update_Job& job, const std::string& program_dir);

}  // namespace ks
