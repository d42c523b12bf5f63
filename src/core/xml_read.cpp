/*
 * Parses XML text with pugixml and turns a failed parse into a message with the parser's
 * description and the byte offset, empty when it succeeds.
 */
#include "core/xml_read.h"

#include "core/text_util.h"

namespace ks {

namespace {

std::string Parse_Error(const pugi::xml_parse_result& res) {
    // An empty string stands for success, so callers test `.empty()` instead of a separate flag.
    if (res) return {};
    return std::string("not a valid XML document (") + res.description() + " at offset " +
           std::to_string(res.offset) + ")";
}

}  // namespace

std::string Parse_Xml_Text(pugi::xml_document& doc, std::string_view text, unsigned int options) {
    // encoding_auto lets the parser detect the encoding from a byte-order mark or the declaration,
    // not assume UTF-8.
    return Parse_Error(doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto));
}

std::string Parse_Xml_In_Place(pugi::xml_document& doc, std::string& text, unsigned int options) {
    return Parse_Error(doc.load_buffer_inplace(text.data(), text.size(), options, pugi::encoding_auto));
}

std::string File_Error(const std::string& path, const std::string& error) {
    return "Error in file " + path + ": " + error;
}

} // namespace ks
