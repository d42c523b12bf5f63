#pragma once
// A full project as the program itself writes it: 1024 KNX rules, 512 + 512
// S7 requests and the default settings, every row valid, so that checks and
// the compiler walk every row. With types, every rule has a datapoint type,
// of the kinds an S7 gateway carries in turn, so that the pairing check
// meets right and wrong pairings alike.
#include <iterator>
#include <string>

#include "core/text_util.h"
#include "settings/par_gen.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {

inline KNX_Access_Row Full_Rule(int n) {
    KNX_Access_Row r;
    r.Source_Address = "1.1." + std::to_string(n % 256);
    r.Destination_Address =
        std::to_string(n % 32) + "/" + std::to_string(n % 8) + "/" + std::to_string(1 + n % 255);
    r.APCI = "Write";
    r.Priority = "Normal";
    r.Format = "Swap16";
    r.MultiplicationFactor = "0.5";
    r.Extended = "N";
    r.ReTest = "N";
    r.On_Command = "Y";
    r.On_Change = "Y";
    r.On_Timer = "Y";
    r.Poll_Time = "1000";
    r.Position = std::to_string(n % 1400);
    r.Bit_Mode = "No";
    r.Length = "4";
    r.TimeOut = "5000";
    r.Mnemonic = "Heating valve " + std::to_string(n);
    return r;
}

inline S7_Access_Row Full_Request(int n, bool write) {
    S7_Access_Row r;
    r.PLC_Address = "192.168.1." + std::to_string(10 + n % 10);
    r.PLC_Port = "102";
    r.PLC_Type = "S71500";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Type = "DWord";
    r.Data_Identifier = "DB";
    r.DB_Number = std::to_string(n);
    r.PLC_Area = "Flags (M) (Merker)";
    r.PLC_Add = std::to_string(n * 4);
    r.PLC_Bit = "0";
    r.PollTime = "500";
    if (write) {
        r.OnChange = "Y";
        r.OnCMD = "N";
    }
    r.Position = std::to_string(n % 1496);
    r.Bit = "0";
    r.Swap = "N";
    r.SwapWord = "Y";
    r.Mnemonic = "Line " + std::to_string(n);
    return r;
}

inline const char* Full_Rule_Type(int n) {
    static constexpr const char* types[] = {"12.001", "13.001", "14.068", "9.001",   "7.001",
                                            "5.001",  "1.001",  "16.001", "232.600", "10.001"};
    return types[static_cast<size_t>(n) % std::size(types)];
}

inline void Write_Full_Project(const std::string& dir, bool with_types = false) {
    Save_ParGen(Join_Path(dir, "ParGen.xml"), ParGenSettings{});
    KNX_Access_Table k;
    for (int i = 0; i < KNX_Rows; ++i) {
        k.KNX_in_Write[i] = Full_Rule(i + 1);
        if (with_types) k.KNX_in_Write[i].DPT = Full_Rule_Type(i + 1);
    }
    Save_Table(KNX_SetAccess_File(), Join_Path(dir, "KNX_SetAccess.xml"), k);
    S7_Access_Table s;
    for (int i = 0; i < S7_Rows; ++i) {
        s.S7_Protocol_Read[i] = Full_Request(i + 1, false);
        s.S7_Protocol_Write[i] = Full_Request(i + 1, true);
    }
    Save_Table(S7_Protocol_File(), Join_Path(dir, "S7_Protocol.xml"), s);
}

}  // namespace ks
