#pragma once
// pugixml glue shared by every XML file of the program.
#include <string>

#include <pugixml.hpp>

namespace ks {

// Serialises a document the way every file of the program is written: no XML
// declaration, no indentation, UTF-8.
std::string Xml_To_String(const pugi::xml_document& doc);

// Appends `value` (up to a NUL, as a DOM attribute would hold it) escaped
// exactly as the XML writer above escapes an attribute value: &, < and "
// as entities, characters below 32 as two-digit character references.
void Append_Attribute_Value(std::string& out, const char* value);

// The root element of a document, which every reader takes without checking
// its name: the first element, after any XML declaration, comments,
// processing instructions or doctype (which the program never writes, but an
// editor or another tool may). Null when the document has no element.
pugi::xml_node First_Node(const pugi::xml_document& doc);

// Parse options used by every reader: comments, instructions and the
// declaration are kept as nodes (First_Node steps over them).
unsigned int Parse_Options();

}  // namespace ks
