// Feeds arbitrary bytes to the reader of a web server's answer, as a server
// (or whoever answers in its place) may send them. An answer it accepts has
// a three-digit status and a body that is the end of what was sent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/http_get.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ks::Http_Answer a = ks::Parse_Http_Answer(bytes);
    if (!a.ok) {
        if (a.error.empty()) std::abort();
        return 0;
    }
    if (a.status < 0 || a.status > 999) std::abort();
    const size_t head_end = bytes.find("\r\n\r\n");
    if (head_end == std::string::npos || bytes.compare(head_end + 4, a.body.size(), a.body) != 0)
        std::abort();
    return 0;
}
