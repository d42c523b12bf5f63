#pragma once
// The file a generator's message concerns, named as every project message
// names it.
#include <string>

namespace ks {

// Prefixes a reader's message with the file it concerns.
std::string File_Error(const std::string& path, const std::string& error);

}  // namespace ks
