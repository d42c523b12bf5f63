/*
 * Wraps one IPv4 UDP socket per Udp_Socket, keeping the handle in an Owned base so every early
 * return in Open closes it. Open binds to a local address and port and stores the address the
 * system actually bound. Wake uses that address to send an empty datagram to the socket itself,
 * ending a waiting Receive. Receive waits at most a minute and treats interruptions and errors
 * left by earlier sends as Timeout. Two free functions ask the system for a route's source address
 * and for the addresses of interfaces that are up.
 */
#include "platform/udp_socket.h"

#include <cstring>

#ifdef _WIN32
// winsock2.h comes before every other Windows header.
#include <winsock2.h>
// These build on it.
#include <iphlpapi.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace ks {

namespace {

#ifdef _WIN32
using Socket_Handle = SOCKET;
const Socket_Handle No_Socket = INVALID_SOCKET;
void Close_Socket(Socket_Handle s) { ::closesocket(s); }
int Poll_In(Socket_Handle s, int ms) {
    WSAPOLLFD p{};
    p.fd = s;
    p.events = POLLRDNORM;
    return ::WSAPoll(&p, 1, ms);
}
bool Start_Sockets() {
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
std::string Last_Error(const char* what) {
    return std::string(what) + " (error " + std::to_string(::WSAGetLastError()) + ")";
}
#else
using Socket_Handle = int;
const Socket_Handle No_Socket = -1;
void Close_Socket(Socket_Handle s) { ::close(s); }
int Poll_In(Socket_Handle s, int ms) {
    pollfd p{s, POLLIN, 0};
    int n = 0;
    // A poll interrupted by a signal is started again with the full timeout.
    do n = ::poll(&p, 1, ms);
    while (n < 0 && errno == EINTR);
    return n;
}
bool Start_Sockets() { return true; }
std::string Last_Error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
#endif

// ip and port arrive in host order and are stored in network order, so 0x7F000001 becomes
// 127.0.0.1.
sockaddr_in Socket_Address(uint32_t ip, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return a;
}

// Closes the socket on every way out.
struct Owned {
    Socket_Handle s = No_Socket;
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (s != No_Socket) Close_Socket(s);
    }
};

}  // namespace

// Handle adds nothing to Owned; the socket closes when the Udp_Socket's handle is destroyed.
struct Udp_Socket::Handle : Owned {};

Udp_Socket::Udp_Socket(std::unique_ptr<Handle> h, Udp_Address local) : h_(std::move(h)), local_(local) {}
Udp_Socket::~Udp_Socket() = default;

std::unique_ptr<Udp_Socket> Udp_Socket::Open(uint32_t local_ip, uint16_t port, std::string& error) {
    if (!Start_Sockets()) {
        error = "cannot start the system's sockets";
        return nullptr;
    }
    // From here on, every failing return drops h, which closes the socket.
    auto h = std::make_unique<Handle>();
    h->s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (h->s == No_Socket) {
        error = Last_Error("cannot open a UDP socket");
        return nullptr;
    }
#ifndef _WIN32
    ::fcntl(h->s, F_SETFD, FD_CLOEXEC);
#endif
    // A burst of telegrams must not overflow the system's default buffer
    // while the window thread is busy.
    const int buffer = 1 << 20;
    ::setsockopt(h->s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&buffer), sizeof buffer);
    sockaddr_in a = Socket_Address(local_ip, port);
    if (::bind(h->s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        error = Last_Error("cannot bind the UDP socket");
        return nullptr;
    }
    socklen_t len = sizeof a;
    // getsockname gives the port actually bound, which is the system's choice when 0 was asked
    // for; this is what is stored as the local address.
    if (::getsockname(h->s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        error = Last_Error("cannot read the UDP socket's address");
        return nullptr;
    }
    return std::unique_ptr<Udp_Socket>(
        new Udp_Socket(std::move(h), {ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)}));
}

std::string Udp_Socket::Send_To(const Udp_Address& to, const uint8_t* data, size_t size) {
    const sockaddr_in a = Socket_Address(to.ip, to.port);
    const auto sent = ::sendto(h_->s, reinterpret_cast<const char*>(data), static_cast<int>(size), 0,
                               reinterpret_cast<const sockaddr*>(&a), sizeof a);
    // A datagram sent only in part counts as a failure, like an error.
    if (sent < 0 || static_cast<size_t>(sent) != size) return Last_Error("cannot send");
    return {};
}

Udp_Wait Udp_Socket::Receive(std::vector<uint8_t>& into, Udp_Address& from, std::chrono::milliseconds timeout,
                             std::string& error) {
    // Negative timeouts become 0, an immediate check, and waits over a minute are cut to 60000 ms,
    // keeping the value within int; 90 s waits 60 s.
    const long long ms = timeout.count() < 0 ? 0 : timeout.count();
    const int n = Poll_In(h_->s, static_cast<int>(ms > 60000 ? 60000 : ms));
    if (n == 0) return Udp_Wait::Timeout;
    if (n < 0) {
        error = Last_Error("cannot wait for a datagram");
        return Udp_Wait::Error;
    }
    // 65536 bytes hold any UDP datagram; the vector is cut to the received size below.
    into.resize(65536);
    sockaddr_in a{};
    socklen_t len = sizeof a;
    const auto got = ::recvfrom(h_->s, reinterpret_cast<char*>(into.data()), static_cast<int>(into.size()), 0,
                                reinterpret_cast<sockaddr*>(&a), &len);
    if (got < 0) {
#ifdef _WIN32
        // An ICMP "port unreachable" of an earlier send shows here on
        // Windows: the datagram is gone, nothing else is wrong.
        if (::WSAGetLastError() == WSAECONNRESET) {
            into.clear();
            return Udp_Wait::Timeout;
        }
#else
        // An interruption, no data after all, or a refused port left by an earlier send counts as
        // no datagram, with into emptied.
        if (errno == EINTR || errno == EAGAIN || errno == ECONNREFUSED) {
            into.clear();
            return Udp_Wait::Timeout;
        }
#endif
        error = Last_Error("cannot receive");
        return Udp_Wait::Error;
    }
    into.resize(static_cast<size_t>(got));
    from = {ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
    return Udp_Wait::Datagram;
}

void Udp_Socket::Wake() {
    // An empty datagram to itself; a socket bound to every interface is
    // reached on the loopback.
    const Udp_Address self{local_.ip == 0 ? 0x7F000001u : local_.ip, local_.port};
    // The empty datagram makes Receive return Datagram with an empty into; the send's result is
    // not checked.
    Send_To(self, nullptr, 0);
}

bool Udp_Socket::Set_Multicast_Interface(uint32_t ip) {
    in_addr a{};
    a.s_addr = htonl(ip);
    // Loop is switched on so multicast sent through this socket also reaches listeners on this
    // host. Its result is ignored; only setting the interface decides the return.
    const unsigned char loop = 1;
    ::setsockopt(h_->s, IPPROTO_IP, IP_MULTICAST_LOOP, reinterpret_cast<const char*>(&loop), sizeof loop);
    return ::setsockopt(h_->s, IPPROTO_IP, IP_MULTICAST_IF, reinterpret_cast<const char*>(&a), sizeof a) == 0;
}

// Returns 0 on any failure.
uint32_t Source_Address_For(uint32_t ip) {
    if (!Start_Sockets()) return 0;
    Owned h;
    h.s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (h.s == No_Socket) return 0;
    // Connecting a UDP socket only picks the route.
    sockaddr_in a = Socket_Address(ip, 3671);
    if (::connect(h.s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return 0;
    socklen_t len = sizeof a;
    if (::getsockname(h.s, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
    return ntohl(a.sin_addr.s_addr);
}

std::vector<uint32_t> Local_IPv4_Addresses() {
    std::vector<uint32_t> out;
    bool loopback = false;
#ifdef _WIN32
    if (!Start_Sockets()) return out;
    // 16 KiB is a first guess. On ERROR_BUFFER_OVERFLOW, size holds the needed size and the call
    // is made once more.
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buf(size);
    auto* list = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buf.data());
    ULONG r = ::GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST, nullptr, list,
                                     &size);
    if (r == ERROR_BUFFER_OVERFLOW) {
        buf.resize(size);
        list = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buf.data());
        r = ::GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST, nullptr, list,
                                   &size);
    }
    if (r != NO_ERROR) return out;
    for (auto* a = list; a; a = a->Next) {
        // Only adapters that are up contribute addresses.
        if (a->OperStatus != IfOperStatusUp) continue;
        for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
            if (u->Address.lpSockaddr->sa_family != AF_INET) continue;
            const uint32_t ip = ntohl(reinterpret_cast<sockaddr_in*>(u->Address.lpSockaddr)->sin_addr.s_addr);
            if (a->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
                loopback = true;
            else
                out.push_back(ip);
        }
    }
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // Entries without an address, not IPv4, or not up are skipped.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP)) continue;
        const uint32_t ip = ntohl(reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        if (a->ifa_flags & IFF_LOOPBACK)
            loopback = true;
        else
            out.push_back(ip);
    }
    ::freeifaddrs(list);
#endif
    if (loopback) out.push_back(0x7F000001);
    return out;
}

}  // namespace ks
