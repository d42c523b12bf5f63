/*
 * Implements the TCP listener and connection interfaces over plain IPv4 sockets, hiding Winsock
 * and POSIX differences behind small helpers. Listen_Tcp binds and listens, then reads the bound
 * port back, so a request for port 0 reports the system's choice. The Listener polls before each
 * accept so Accept can time out, and hands each socket to a Connection that owns and closes it.
 */
#include "platform/tcp_server.h"

#include <cstring>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace ks {

namespace {

#ifdef _WIN32
using Sock = SOCKET;
constexpr Sock No_Sock = INVALID_SOCKET;
void Close_Sock(Sock s) { closesocket(s); }
int Poll(WSAPOLLFD* p, int timeout_ms) { return WSAPoll(p, 1, timeout_ms); }
using Poll_Fd = WSAPOLLFD;
// WSAStartup runs once, on first use, and its result is returned to every later call.
bool Started() {
    static const bool ok = [] {
        WSADATA d;
        return ::WSAStartup(MAKEWORD(2, 2), &d) == 0;
    }();
    return ok;
}
std::string Last_Error() { return "socket error " + std::to_string(WSAGetLastError()); }
#else
using Sock = int;
constexpr Sock No_Sock = -1;
void Close_Sock(Sock s) { ::close(s); }
int Poll(pollfd* p, int timeout_ms) { return ::poll(p, 1, timeout_ms); }
using Poll_Fd = pollfd;
bool Started() { return true; }
std::string Last_Error() { return std::strerror(errno); }
#endif

// True only when poll reports data within the time; a timeout and a poll error both give false.
bool Wait_Readable(Sock s, int timeout_ms) {
    Poll_Fd p{};
    p.fd = s;
    p.events = POLLIN;
    return Poll(&p, timeout_ms) > 0;
}

class Connection : public Tcp_Connection {
public:
    explicit Connection(Sock s) : s_(s) {}
    ~Connection() override {
        if (s_ != No_Sock) Close_Sock(s_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Loops until all n bytes are in. recv returning 0 (peer closed) or less (error) both give
    // Closed. The time limit applies to each wait, so a slow trickle may take longer than
    // timeout_ms in total.
    Tcp_Read Read(uint8_t* p, size_t n, int timeout_ms) override {
        while (n > 0) {
            if (!Wait_Readable(s_, timeout_ms)) return Tcp_Read::Timed_Out;
            const auto got = ::recv(s_, reinterpret_cast<char*>(p), static_cast<int>(n), 0);
            if (got <= 0) return Tcp_Read::Closed;
            p += got;
            n -= static_cast<size_t>(got);
        }
        return Tcp_Read::Done;
    }
    void Reset() override {
        // A zero linger time makes the close send a reset.
        linger l{};
        l.l_onoff = 1;
        l.l_linger = 0;
        ::setsockopt(s_, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof l);
        Close_Sock(s_);
        // Marking the socket gone keeps the destructor from closing it a second time.
        s_ = No_Sock;
    }
    bool Write(const uint8_t* p, size_t n) override {
        while (n > 0) {
#ifdef _WIN32
            const auto put = ::send(s_, reinterpret_cast<const char*>(p), static_cast<int>(n), 0);
#else
            // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
            // SIGPIPE, so Write returns false.
            const auto put = ::send(s_, p, n, MSG_NOSIGNAL);
#endif
            if (put <= 0) return false;
            p += put;
            n -= static_cast<size_t>(put);
        }
        return true;
    }

private:
    Sock s_;
};

class Listener : public Tcp_Listener {
public:
    Listener(Sock s, uint16_t port) : s_(s), port_(port) {}
    ~Listener() override { Close_Sock(s_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    uint16_t Port() const override { return port_; }
    std::unique_ptr<Tcp_Connection> Accept(int timeout_ms) override {
        // Polling first lets Accept give up after timeout_ms instead of blocking in accept.
        if (!Wait_Readable(s_, timeout_ms)) return nullptr;
        const Sock c = ::accept(s_, nullptr, nullptr);
        if (c == No_Sock) return nullptr;
        return std::make_unique<Connection>(c);
    }

private:
    Sock s_;
    uint16_t port_;
};

}  // namespace

std::unique_ptr<Tcp_Listener> Listen_Tcp(const std::string& address, uint16_t port, std::string& error) {
    if (!Started()) {
        error = "the sockets cannot be started";
        return nullptr;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return nullptr;
    }
    const Sock s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == No_Sock) {
        error = Last_Error();
        return nullptr;
    }
#ifndef _WIN32
    // SO_REUSEADDR lets a restarted server bind a port that still has closing connections on it.
    int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
#endif
    // On either failure the socket is closed here, since no Listener owns it yet.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0) {
        error = Last_Error();
        Close_Sock(s);
        return nullptr;
    }
    // Reading the address back turns a requested port 0 into the port the system assigned.
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    return std::make_unique<Listener>(s, ntohs(a.sin_port));
}

}  // namespace ks

namespace ks {
uint16_t Free_Tcp_Port(const std::string& address) {
    std::string error;
    const std::unique_ptr<Tcp_Listener> l = Listen_Tcp(address, 0, error);
    // The listener is destroyed on return, releasing the port again; 0 when listening failed.
    return l ? l->Port() : 0;
}
}  // namespace ks
