#pragma once
// The PROFIBUS GSD file of the PROFIBUS slave converter (GD82402): a fixed
// description of the device and a module list sized from the project's
// PROFIBUS input and output bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "descriptions/descriptions.h"

namespace ks {

// The GSD's lines for `nb_out` bytes that the slave sends (PROFIBUS inputs)
// and `nb_in` bytes that it receives, both from 0 to GSD_Max_Bytes.
std::vector<std::string> GSD_File_Lines(int32_t nb_in, int32_t nb_out);

// The largest data size the generator describes (1024 modules of a kind).
inline constexpr int32_t GSD_Max_Bytes = 65535;

// Reads PROFINET_NB_IN and PROFINET_NB_OUT from ParGen.xml (0 when missing
// or not a number) and builds the file; a size outside 0 to GSD_Max_Bytes
// is refused.
Description_Lines Write_GSD_File(const Description_Source& src);

}  // namespace ks
