#include "core/xml_read.h"

#include <filesystem>

#include "core/text_util.h"
#include "platform/folders.h"

namespace ks {

ProjectFileText Read_Project_File(const std::string& path) {
    ProjectFileText r;
    std::error_code ec;
    const auto st = std::filesystem::status(To_Path(path), ec);
    if (!std::filesystem::exists(st)) {
        r.missing = true;
        return r;
    }
    // A project file that links elsewhere would be read here and its target
    // rewritten on the next save: refused, saying why.
    if (Is_Link(path)) {
        r.error = "The file " + path + " is a link to another file; it is not read";
        return r;
    }
    File_Bytes data = Read_File_Checked(path);
    if (!data.bytes) {
        r.error = "Cannot read file " + path + ": " + data.error;
        return r;
    }
    r.text = std::move(*data.bytes);
    return r;
}

namespace {

std::string Parse_Error(const pugi::xml_parse_result& res) {
    if (res) return {};
    return std::string("not a valid XML document (") + res.description() + " at offset " +
           std::to_string(res.offset) + ")";
}

}  // namespace

std::string Parse_Xml_Text(pugi::xml_document& doc, std::string_view text, unsigned int options) {
    return Parse_Error(doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto));
}

std::string Parse_Xml_In_Place(pugi::xml_document& doc, std::string& text, unsigned int options) {
    return Parse_Error(doc.load_buffer_inplace(text.data(), text.size(), options, pugi::encoding_auto));
}

std::string File_Error(const std::string& path, const std::string& error) {
    return "Error in file " + path + ": " + error;
}

} // namespace ks
