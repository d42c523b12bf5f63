#pragma once
// A forward-only reader of an XML text's elements, for files too large to
// hold as a document tree (an ETS export of tens of MiB): it yields each
// start and end tag with its attributes decoded, checks that the text is
// well-formed as far as the tags, references and characters go, and keeps
// nothing but the open elements' names.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ks {

struct Xml_Tag {
    bool end = false;        // an end tag (an empty element gives a start and an end)
    std::string_view name;   // as written, prefix included
    std::string_view local;  // without its namespace prefix
    size_t offset = 0;       // of its "<" in the text
    std::vector<std::pair<std::string_view, std::string>> attributes;  // decoded values
    // The value of attribute `name` (the local name compared), or nullptr.
    const std::string* Attribute(std::string_view name) const;
};

class Xml_Scanner {
public:
    explicit Xml_Scanner(std::string_view text) : text_(text) {}
    // The next tag; false at the end of the text or at a fault (Error()).
    bool Next(Xml_Tag& tag);
    // Why the text is not well-formed, and where (offset); empty when it is.
    const std::string& Error() const { return error_; }
    size_t Error_Offset() const { return error_at_; }

private:
    bool Fail(std::string why, size_t at);
    bool Skip_Past(std::string_view end, const char* what);
    bool Read_Name(std::string_view& name);
    bool Read_Value(char quote, std::string& out);

    std::string_view text_;
    size_t at_ = 0;
    std::vector<std::string_view> open_;
    bool seen_root_ = false;
    bool pending_end_ = false;  // an empty element's end comes next
    Xml_Tag empty_;
    std::string error_;
    size_t error_at_ = 0;
};

}  // namespace ks
