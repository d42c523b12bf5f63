/*
 * Performs one plain HTTP/1.0 GET over non-blocking sockets, with one deadline for the whole
 * exchange. Http_Get resolves the host, connects to the first address that accepts, sends the
 * request and reads until the server closes, waiting through Wait_For whenever a call would block.
 * Parse_Http_Answer then checks the status line, splits the head from the body and trims the body
 * to any Content-Length. The Socket and Addresses holders close the socket and free the lookup
 * list on every return path, and the small platform helpers hide the Winsock and POSIX
 * differences.
 */
#include "platform/http_get.h"

#include <algorithm>
#include <cstring>
#include <memory>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace ks {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef _WIN32
using Socket_Handle = SOCKET;
const Socket_Handle No_Socket = INVALID_SOCKET;
void Close_Socket(Socket_Handle s) { ::closesocket(s); }
bool Set_Nonblocking(Socket_Handle s) {
    u_long on = 1;
    return ::ioctlsocket(s, FIONBIO, &on) == 0;
}
bool Would_Block() { return ::WSAGetLastError() == WSAEWOULDBLOCK; }
// Returns the ready events when something happened, 0 when the wait ran out and a negative value
// on failure, which is the contract Wait_For passes on.
int Poll_One(Socket_Handle s, short events, int ms) {
    WSAPOLLFD p{};
    p.fd = s;
    p.events = events;
    const int n = ::WSAPoll(&p, 1, ms);
    return n > 0 ? p.revents : n;
}
bool Start_Sockets() {
    // The static is initialised once, safely across threads, and sockets are never cleaned up
    // afterwards.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
constexpr int Send_Flags = 0;
#else
using Socket_Handle = int;
const Socket_Handle No_Socket = -1;
void Close_Socket(Socket_Handle s) { ::close(s); }
bool Set_Nonblocking(Socket_Handle s) {
    const int flags = ::fcntl(s, F_GETFL, 0);
    return flags >= 0 && ::fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}
// EINTR is treated like a blocked call, so an interrupted call waits and is retried.
bool Would_Block() {
    return errno == EINPROGRESS || errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR;
}
int Poll_One(Socket_Handle s, short events, int ms) {
    pollfd p{s, events, 0};
    const int n = ::poll(&p, 1, ms);
    return n > 0 ? p.revents : n;
}
bool Start_Sockets() { return true; }
constexpr int Send_Flags = MSG_NOSIGNAL;  // a closed peer gives an error, not a signal
#endif

// Closes the socket on every way out.
class Socket {
public:
    explicit Socket(Socket_Handle s) : s_(s) {}
    ~Socket() {
        if (s_ != No_Socket) Close_Socket(s_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket_Handle Get() const { return s_; }

private:
    Socket_Handle s_;
};

// The addresses a name lookup gives, freed on every way out.
struct Addresses {
    addrinfo* list = nullptr;
    ~Addresses() {
        if (list) ::freeaddrinfo(list);
    }
};

Http_Answer Fail(std::string why) {
    Http_Answer a;
    a.error = std::move(why);
    return a;
}

// Waits for `events` on `s` until the deadline; the poll result's events,
// 0 at the deadline, negative on an error.
int Wait_For(Socket_Handle s, short events, Clock::time_point deadline) {
    // The time left is capped at 2^30 ms so that it fits in poll's int.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    return Poll_One(s, events, static_cast<int>(std::min<long long>(left, 1 << 30)));
}

}  // namespace

Http_Answer Parse_Http_Answer(const std::string& bytes) {
    const size_t head_end = bytes.find("\r\n\r\n");
    if (bytes.compare(0, 5, "HTTP/") != 0 || head_end == std::string::npos)
        return Fail("the server's answer is not HTTP");
    const size_t space = bytes.find(' ');
    // The three status digits must lie inside the head. For "HTTP/1.1 404 Not Found" the first
    // space is at 8 and the digits at 9 to 11 give 404.
    if (space == std::string::npos || space + 4 > head_end) return Fail("the server's answer has no status");
    int status = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') return Fail("the server's answer has no status");
        status = status * 10 + (bytes[i] - '0');
    }
    Http_Answer a;
    a.status = status;
    a.body = bytes.substr(head_end + 4);
    // A Content-Length bounds the body; one that is not met means a cut answer.
    const std::string head = bytes.substr(0, head_end);
    // The search starts at the first CRLF, which skips the status line; each pass reads the field
    // after one CRLF.
    size_t line = head.find("\r\n");
    while (line != std::string::npos) {
        const size_t start = line + 2, end = std::min(head.find("\r\n", start), head.size());
        const std::string field = head.substr(start, end - start);
        const size_t colon = field.find(':');
        std::string name = field.substr(0, colon == std::string::npos ? field.size() : colon);
        // Field names are compared without regard to ASCII case, so "Content-Length" and
        // "CONTENT-LENGTH" both match.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (colon != std::string::npos && name == "content-length") {
            size_t length = 0, digits = 0;
            for (size_t i = colon + 1; i < field.size(); ++i) {
                if (field[i] == ' ' || field[i] == '\t') continue;
                // The cap is checked before multiplying, so the value cannot overflow. Blanks
                // between digits are skipped, so "1 2" reads as 12.
                if (field[i] < '0' || field[i] > '9' || length > (size_t{1} << 40))
                    return Fail("bad Content-Length");
                length = length * 10 + static_cast<size_t>(field[i] - '0');
                ++digits;
            }
            if (digits == 0) return Fail("bad Content-Length");
            if (a.body.size() < length) return Fail("the answer was cut short");
            // Bytes past the stated length are dropped: a 10-byte body with "Content-Length: 4"
            // keeps 4 bytes. A second such field trims again.
            a.body.resize(length);
        }
        // The next pass searches from end + 2. At the head's end the loop stops.
        line = end < head.size() ? end : std::string::npos;
    }
    a.ok = true;
    return a;
}

Http_Answer Http_Get(const Http_Request& req) {
    const auto deadline = Clock::now() + req.timeout;
    if (!Start_Sockets()) return Fail("the system's sockets are not available");

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    Addresses found;
    // The port is given to the lookup as a decimal service string.
    if (::getaddrinfo(req.host.c_str(), std::to_string(req.port).c_str(), &hints, &found.list) != 0 ||
        !found.list)
        return Fail("the server's name is not known: " + req.host);
    // The lookup itself cannot be interrupted, so overrunning the deadline is only noticed after
    // it returns.
    if (Clock::now() >= deadline) return Fail("no answer in time (name lookup)");

    // The first address that takes the connection.
    std::unique_ptr<Socket> sock;
    // A failed socket is closed by its holder when `continue` moves on to the next address.
    for (const addrinfo* ai = found.list; ai && !sock; ai = ai->ai_next) {
        auto s = std::make_unique<Socket>(::socket(ai->ai_family, ai->ai_socktype, ai->ai_protocol));
        if (s->Get() == No_Socket || !Set_Nonblocking(s->Get())) continue;
        // A non-blocking connect usually reports "in progress"; the outcome is known once the
        // socket turns writable and SO_ERROR is 0. Error, hang-up or a nonzero SO_ERROR move on to
        // the next address.
        if (::connect(s->Get(), ai->ai_addr, static_cast<int>(ai->ai_addrlen)) != 0) {
            if (!Would_Block()) continue;
            const int r = Wait_For(s->Get(), POLLOUT, deadline);
            // The deadline ends the whole request, and no later address is tried.
            if (r == 0) return Fail("no answer in time (connecting)");
            int err = 0;
            socklen_t len = sizeof err;
            if (r < 0 || (r & (POLLERR | POLLHUP)) ||
                ::getsockopt(s->Get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) != 0 ||
                err != 0)
                continue;
        }
        sock = std::move(s);
    }
    if (!sock) return Fail("no address of the server could be reached");

    std::string out = "GET " + req.target + " HTTP/1.0\r\nHost: " + req.host;
    // Appended piece by piece: "literal" + temporary trips GCC 12's false
    // -Wrestrict warning at -O2 and above.
    if (req.port != 80) {
        out += ':';
        out += std::to_string(req.port);
    }
    out += "\r\n";
    for (const auto& [name, value] : req.headers) out += name + ": " + value + "\r\n";
    // Asking the server to close marks the answer's end, which the read loop depends on.
    out += "Connection: close\r\n\r\n";
    for (size_t sent = 0; sent < out.size();) {
        // Send may take only part of the buffer, and the loop continues from where it stopped.
        const int n = ::send(sock->Get(), out.data() + sent, static_cast<int>(out.size() - sent), Send_Flags);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        // A zero return or a blocked send waits until the socket is writable again.
        if (n < 0 && !Would_Block()) return Fail("the request could not be sent");
        const int r = Wait_For(sock->Get(), POLLOUT, deadline);
        if (r == 0) return Fail("no answer in time (sending)");
        if (r < 0) return Fail("the request could not be sent");
    }

    // The head of an answer is short; room for it on top of the body's limit.
    const size_t max_bytes = req.max_body + 16 * 1024;
    std::string in;
    char buf[4096];
    for (;;) {
        const int n = ::recv(sock->Get(), buf, sizeof buf, 0);
        if (n > 0) {
            in.append(buf, static_cast<size_t>(n));
            // The size is checked after each chunk, so reading stops at most 4096 bytes past the
            // limit; with the default 64 KiB body the limit is 81920 bytes.
            if (in.size() > max_bytes) return Fail("the answer is too long");
            continue;
        }
        if (n == 0) break;  // the server closed: the answer is complete
        if (!Would_Block()) return Fail("the connection broke");
        const int r = Wait_For(sock->Get(), POLLIN, deadline);
        if (r == 0) return Fail("no answer in time");
        if (r < 0) return Fail("the connection broke");
    }
    Http_Answer a = Parse_Http_Answer(in);
    // The body limit is checked again after the Content-Length trim, because the raw limit allowed
    // 16 KiB for the head.
    if (a.ok && a.body.size() > req.max_body) return Fail("the answer is too long");
    return a;
}

}  // namespace ks
