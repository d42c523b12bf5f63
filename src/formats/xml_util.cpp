#include "formats/xml_util.h"

#include <sstream>

#include "core/text_util.h"

namespace ks {

std::string Xml_To_String(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

void Append_Attribute_Value(std::string& out, const char* value) {
    const char* run = value;
    for (const char* p = value;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c != 0 && c >= 32 && c != '&' && c != '<' && c != '"') continue;
        out.append(run, static_cast<size_t>(p - run));
        if (c == 0) return;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10),
                                ';'};
            out.append(ref, sizeof ref);
        }
        run = p + 1;
    }
}

pugi::xml_node First_Node(const pugi::xml_document& doc) {
    // A declaration, comments, processing instructions or a doctype may stand
    // before the root; a well-formed document has exactly one element here.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

unsigned int Parse_Options() {
    return pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
           pugi::parse_doctype;
}

}  // namespace ks
