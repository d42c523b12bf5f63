#pragma once
// One HTTP/1.0 GET over the system's sockets: the version query needs no
// more, and a network library would be loaded at every start for it.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ks {

struct Http_Request {
    std::string host;  // a name or a numeric address
    int port = 80;
    std::string target;                                        // path and query, e.g. "/page.asp?x=1"
    std::vector<std::pair<std::string, std::string>> headers;  // sent after Host
    std::chrono::milliseconds timeout{10000};                  // for the whole exchange
    std::size_t max_body = 64 * 1024;                          // a longer answer fails
};

struct Http_Answer {
    bool ok = false;  // a complete answer arrived (of any status)
    int status = 0;   // e.g. 200
    std::string body;
    std::string error;  // why, when not ok
};

// Sends the request ("Connection: close") and reads the answer until the
// server closes the connection or the time-out passes. Redirects are not
// followed. Blocks, and the system's name lookup may take longer than the
// time-out: a window runs it in a thread of its own and stops waiting at the
// time-out.
Http_Answer Http_Get(const Http_Request& request);

// The answer's parts from the bytes a server sent, for Http_Get and tests:
// not ok when the status line or the end of the head is missing, or when a
// Content-Length is given and the body is shorter.
Http_Answer Parse_Http_Answer(const std::string& bytes);

}  // namespace ks
