#pragma once
// Parsing of the project's XML texts, shared by the settings and table
// readers: a malformed text is an error that names where it goes wrong.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ks {

// Parses `text` into `doc`; empty on success, else a message with the
// position of the fault.
std::string Parse_Xml_Text(pugi::xml_document& doc, std::string_view text, unsigned int options);
// The same working in `text` itself, which the document then points into:
// no copy of a large file. `text` must outlive `doc`.
std::string Parse_Xml_In_Place(pugi::xml_document& doc, std::string& text, unsigned int options);

// Prefixes a reader's message with the file it concerns.
std::string File_Error(const std::string& path, const std::string& error);

} // namespace ks
