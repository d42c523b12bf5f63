#pragma once
// SHA-256 of a byte string (FIPS 180-4), for naming exactly what was
// compiled in a commissioning report.
#include <cstdint>
#include <string>
#include <string_view>

namespace ks {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256_Hex(std::string_view bytes);

}  // namespace ks
