/*
 * Scans an XML text forward, one tag at a time, decoding attribute values and refusing text that
 * is not well-formed. Next finds each "<", skips comments, CDATA, processing instructions and a
 * declaration before the root, and reads a start or end tag. Read_Name and Read_Value move the
 * shared cursor at_ forward through the text. open_ holds the names of the open elements so that
 * each end tag must match, and seen_root_ refuses a second root. Every fault goes through Fail,
 * which keeps the first reason and offset; after that, Next returns false.
 */
#include "tables/xml_scan.h"

#include <cctype>

#include "formats/text_decode.h"
#include "formats/xml_util.h"

namespace ks {

namespace {

// Bytes from 0x80 up count as name characters, so a UTF-8 name is taken byte by byte without being
// decoded.
bool Name_Start(unsigned char c) { return c == ':' || c == '_' || std::isalpha(c) || c >= 0x80; }
bool Name_Char(unsigned char c) { return Name_Start(c) || c == '-' || c == '.' || (c >= '0' && c <= '9'); }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns the part after the first colon: "ga:Address" gives "Address". A name without a colon is
// returned whole.
std::string_view Local_Of(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

// Returns the first attribute whose local name matches, so a prefixed "x:Name" answers a request
// for "Name".
const std::string* Xml_Tag::Attribute(std::string_view wanted) const {
    for (const auto& [name, value] : attributes)
        if (Local_Of(name) == wanted) return &value;
    return nullptr;
}

// Only the first fault is kept. Later calls return false without replacing its reason or offset.
bool Xml_Scanner::Fail(std::string why, size_t at) {
    if (error_.empty()) {
        error_ = std::move(why);
        error_at_ = at;
    }
    return false;
}

bool Xml_Scanner::Skip_Past(std::string_view end, const char* what) {
    // The search starts at at_, which the caller has already moved past the opening marker. On
    // success at_ lands just after the terminator.
    const size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) return Fail(std::string("unterminated ") + what, at_);
    at_ = found + end.size();
    return true;
}

bool Xml_Scanner::Read_Name(std::string_view& name) {
    const size_t start = at_;
    // An empty name is refused here. The loop then takes every name character that follows.
    if (at_ >= text_.size() || !Name_Start(static_cast<unsigned char>(text_[at_])))
        return Fail("a name was expected", at_);
    while (at_ < text_.size() && Name_Char(static_cast<unsigned char>(text_[at_]))) ++at_;
    name = text_.substr(start, at_ - start);
    return true;
}

bool Xml_Scanner::Read_Value(char quote, std::string& out) {
    out.clear();
    while (true) {
        // Reaching the end of the text before the closing quote is a fault, not an empty value.
        if (at_ >= text_.size()) return Fail("unterminated attribute value", at_);
        const char c = text_[at_];
        if (c == quote) {
            ++at_;
            return true;
        }
        if (c == '<') return Fail("\"<\" in an attribute value", at_);
        if (c != '&') {
            // Blanks in a value count as spaces, as XML normalises them.
            out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
            ++at_;
            continue;
        }
        const size_t ref = at_;
        const size_t semi = text_.find(';', at_);
        // A reference spanning more than 12 bytes from "&" to ";" is refused before its body is
        // read. "&#x10FFFF;" spans 9, so it passes this check.
        if (semi == std::string_view::npos || semi - at_ > 12)
            return Fail("a reference without its \";\"", ref);
        const std::string_view body = text_.substr(at_ + 1, semi - at_ - 1);
        at_ = semi + 1;
        if (body == "lt")
            out += '<';
        else if (body == "gt")
            out += '>';
        else if (body == "amp")
            out += '&';
        else if (body == "quot")
            out += '"';
        else if (body == "apos")
            out += '\'';
        else if (body.size() > 1 && body[0] == '#') {
            // "&#x41;" gives the body "#x41" and the hex digits "41". v = 4 * 16 + 1 = 65, and "A"
            // is appended as UTF-8.
            const bool hex = body[1] == 'x';
            const std::string_view digits = body.substr(hex ? 2 : 1);
            unsigned long v = 0;
            if (digits.empty()) return Fail("a character reference without digits", ref);
            for (const char d : digits) {
                const auto u = static_cast<unsigned char>(d);
                unsigned long n = 0;
                if (u >= '0' && u <= '9')
                    n = u - '0';
                else if (hex && (u | 0x20) >= 'a' && (u | 0x20) <= 'f')
                    n = (u | 0x20) - 'a' + 10;
                else
                    return Fail("a character reference that is not a number", ref);
                v = v * (hex ? 16 : 10) + n;
                // Once v passes 0x10FFFF, the remaining digits are not read, so v cannot wrap
                // however many digits follow. v then goes to Xml_Char as it stands.
                if (v > 0x10FFFF) break;
            }
            // &#0; and its kind would cut the value there in other readers.
            if (!Xml_Char(v)) return Fail("a reference to a character XML cannot hold", ref);
            Append_Utf8(out, static_cast<char32_t>(v));
        } else {
            return Fail("an unknown entity", ref);
        }
    }
}

bool Xml_Scanner::Next(Xml_Tag& tag) {
    if (!error_.empty()) return false;
    // An empty element written "<a/>" gave its start tag on the previous call. This call yields
    // its end tag from the saved copy, with the attributes cleared.
    if (pending_end_) {
        pending_end_ = false;
        tag = empty_;
        tag.end = true;
        tag.attributes.clear();
        return true;
    }
    while (true) {
        const size_t lt = text_.find('<', at_);
        if (lt == std::string_view::npos) {
            if (!open_.empty())
                return Fail("the element " + std::string(open_.back()) + " is not closed", text_.size());
            if (!seen_root_) return Fail("no root element", text_.size());
            return false;
        }
        // Text between tags is passed over by the search for "<" without being examined.
        at_ = lt;
        if (text_.compare(at_, 4, "<!--") == 0) {
            at_ += 4;
            if (!Skip_Past("-->", "comment")) return false;
            continue;
        }
        if (text_.compare(at_, 9, "<![CDATA[") == 0) {
            // CDATA is character data, so it is refused before the root opens or after it has
            // closed.
            if (open_.empty()) return Fail("text outside the root element", at_);
            at_ += 9;
            if (!Skip_Past("]]>", "CDATA section")) return false;
            continue;
        }
        if (text_.compare(at_, 2, "<?") == 0) {
            at_ += 2;
            if (!Skip_Past("?>", "processing instruction")) return false;
            continue;
        }
        if (text_.compare(at_, 2, "<!") == 0) {
            // A document type declaration (ETS writes none): skipped whole.
            if (!open_.empty() || seen_root_) return Fail("a declaration inside the document", at_);
            at_ += 2;
            if (!Skip_Past(">", "declaration")) return false;
            continue;
        }
        tag = Xml_Tag{};
        tag.offset = at_;
        ++at_;
        if (at_ < text_.size() && text_[at_] == '/') {
            ++at_;
            if (!Read_Name(tag.name)) return false;
            while (at_ < text_.size() && Blank(text_[at_])) ++at_;
            if (at_ >= text_.size() || text_[at_] != '>') return Fail("\">\" was expected", at_);
            ++at_;
            // Only the innermost open element may be closed, so "<a><b></a>" fails here.
            if (open_.empty() || open_.back() != tag.name)
                return Fail("the end tag " + std::string(tag.name) + " closes no open element of that name",
                            tag.offset);
            open_.pop_back();
            tag.end = true;
            tag.local = Local_Of(tag.name);
            return true;
        }
        if (open_.empty() && seen_root_) return Fail("a second root element", tag.offset);
        if (!Read_Name(tag.name)) return false;
        tag.local = Local_Of(tag.name);
        while (true) {
            const size_t before = at_;
            while (at_ < text_.size() && Blank(text_[at_])) ++at_;
            if (at_ >= text_.size()) return Fail("unterminated tag", tag.offset);
            if (text_[at_] == '>' || text_.compare(at_, 2, "/>") == 0) break;
            // at_ == before means no blank followed the tag's name or the last value, as in
            // a="1"b="2".
            if (at_ == before) return Fail("a blank was expected between attributes", at_);
            std::string_view name;
            if (!Read_Name(name)) return false;
            // Duplicates are compared by the name as written, so "x:a" and "y:a" are both kept.
            for (const auto& a : tag.attributes)
                if (a.first == name) return Fail("the attribute " + std::string(name) + " twice", at_);
            while (at_ < text_.size() && Blank(text_[at_])) ++at_;
            if (at_ >= text_.size() || text_[at_] != '=') return Fail("\"=\" was expected", at_);
            ++at_;
            while (at_ < text_.size() && Blank(text_[at_])) ++at_;
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\''))
                return Fail("a quote was expected", at_);
            const char quote = text_[at_++];
            std::string value;
            if (!Read_Value(quote, value)) return false;
            tag.attributes.emplace_back(name, std::move(value));
        }
        seen_root_ = true;
        // at_ rests on the "/" of "/>", so two bytes are stepped over. The element is not pushed
        // on open_, because its end tag comes through pending_end_.
        if (text_[at_] == '/') {
            at_ += 2;
            pending_end_ = true;
            empty_ = tag;
        } else {
            ++at_;
            // open_ keeps a view into the text, so the text must outlive the scanner while
            // elements are open.
            open_.push_back(tag.name);
        }
        return true;
    }
}

}  // namespace ks
