#pragma once
// pugixml glue shared by every XML file of the program.
#include <cstddef>
#include <string>
#include <string_view>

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

// Whether `c` is a character XML 1.0 may hold.
bool Xml_Char(unsigned long c);

// The first character of an XML text that XML 1.0 forbids: a control
// character other than tab and the line ends, written as it is or as a
// character reference (&#0;, &#x1;). The parser would cut a value at a NUL
// and keep the others, where another program refuses the file. References
// are looked for where they count (not in comments, CDATA sections or
// processing instructions); a control character counts anywhere.
struct Xml_Forbidden {
    size_t line = 0;    // from 1; 0: the text holds none
    size_t column = 0;  // in characters, from 1
    unsigned long code = 0;
    std::string_view reference;  // as written; empty for a raw character

    explicit operator bool() const { return line != 0; }
};
Xml_Forbidden Find_Xml_Forbidden(std::string_view text);

// The text of a file in UTF-16 (with or without its mark) as UTF-8, so that
// the check above and the parser see characters, not their byte halves;
// other texts are left as they are.
void Utf16_To_Utf8_In_Place(std::string& text);

}  // namespace ks
