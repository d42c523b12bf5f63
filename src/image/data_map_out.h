#pragma once
// The data map as files: a listing, JSON, and an SVG picture with its legend
// (tables/data_map_svg.h, which the data map window saves too).
#include <string>

#include "tables/data_map.h"
#include "tables/data_map_svg.h"
#include "tables/value_path.h"

namespace ks {

class Text_List;

// One line per used row ("S7_Protocol_Read row 1 (192.168.1.10): bytes 0-1",
// or "bits 10.3-10.3" where a row starts or ends inside a byte), then one
// "warning: " line per finding.
std::string Data_Map_Text(const Data_Map& m, const Text_List& texts);
// {"size": 1500, "uses": [...], "findings": [...]}; see the command's help.
std::string Data_Map_Json(const Data_Map& m, const Text_List& texts);
// A value's way as keystrel-cli path --json gives it: {"row", "dpt", "unit",
// "plc": {"value", "bytes"}, "array": {"bytes"}, "bus": {"bytes"}, "device":
// {"value"} (null when the device decodes none), "lost", "warnings"}; bytes
// as upper-case hex pairs between blanks.
std::string Value_Path_Json(const Value_Path& p);

// "bytes A-B", "byte A", or "bits A.a-B.b" where the range is not whole bytes.
std::string Map_Use_Range(const Map_Use& u);

}  // namespace ks
