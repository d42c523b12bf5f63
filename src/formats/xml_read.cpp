/*
 * Puts the file's path before a reader's error, as "Error in file a.xml: …".
 */
#include "formats/xml_read.h"

namespace ks {

std::string File_Error(const std::string& path, const std::string& error) {
    return "Error in file " + path + ": " + error;
}

}  // namespace ks
