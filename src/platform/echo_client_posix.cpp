// ICMP echo over BSD sockets (Linux and other POSIX systems).
#ifndef _WIN32

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/echo_client.h"
#include "platform/icmp_echo.h"

namespace ks {

namespace {

// Type, code, checksum, identifier and sequence; the reply's data is what follows them.
constexpr std::size_t Icmp_Header_Size = 8;
// The poll slice, so that `waiting` runs about every 10 ms.
constexpr int Wait_Slice_Ms = 10;

// Closes the socket on every way out.
class Socket {
public:
    // Takes ownership of `fd`; a negative value means there is nothing to close. Copying is
    // deleted so the descriptor is closed only once.
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

int Open_Icmp_Socket(int type) {
    // Non-blocking, so the receive loop can drain the queue and stop when it is empty.
    return ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
}

Echo_Result Fail(std::string why) {
    Echo_Result r;
    r.outcome = Echo_Outcome::Error;
    r.error = std::move(why);
    return r;
}

class Posix_Echo_Client : public Echo_Client {
public:
    explicit Posix_Echo_Client(Echo_Socket_Kind kind) : kind_(kind) {}

    Echo_Result Request(const std::string& address, const std::string& data,
                        std::chrono::milliseconds timeout, const std::function<void()>& waiting) override {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();

        // Numeric IPv4 only: a name would need a lookup, which can block the
        // window for seconds and may reach a name server.
        in_addr target{};
        // An embedded NUL would let inet_pton read only the part before it.
        if (address.find('\0') != std::string::npos || ::inet_pton(AF_INET, address.c_str(), &target) != 1)
            return Fail("\"" + address + "\" is not an IPv4 address");
        if (data.size() > 1400) return Fail("echo data too long");

        bool raw = false;
        int fd = -1;
        // Saved at once, because the raw attempt overwrites errno.
        int dgram_errno = 0;
        if (kind_ != Echo_Socket_Kind::Raw) {
            fd = Open_Icmp_Socket(SOCK_DGRAM);
            dgram_errno = errno;
        }
        if (fd < 0 && kind_ != Echo_Socket_Kind::Datagram) {
            fd = Open_Icmp_Socket(SOCK_RAW);
            raw = fd >= 0;
        }
        // The message gives the reason for each kind of socket that was tried.
        if (fd < 0) {
            std::string why = "cannot open an ICMP socket";
            if (dgram_errno) why += std::string(" (datagram: ") + std::strerror(dgram_errno) + ")";
            if (kind_ != Echo_Socket_Kind::Datagram)
                why += std::string(" (raw: ") + std::strerror(errno) + ")";
            return Fail(why);
        }
        Socket sock(fd);

        // Datagram ICMP sockets get their identifier from the kernel, which
        // also hands them only their own replies; raw sockets see every ICMP
        // packet, so the identifier and sequence tell ours apart.
        static std::atomic<uint16_t> next_sequence{1};
        // Shared by every client and thread; after 65535 it wraps to 0.
        const uint16_t sequence = next_sequence++;
        const uint16_t ident = uint16_t(::getpid() & 0xFFFF);

        const std::vector<uint8_t> packet = Icmp_Echo_Request(ident, sequence, data);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr = target;
        if (::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
            0)
            return Fail(std::string("cannot send the echo request: ") + std::strerror(errno));

        const auto deadline = start + timeout;
        std::vector<uint8_t> buf(65536);
        for (;;) {
            const auto now = Clock::now();
            // The deadline counts from the call's start, so parsing and sending use up part of the
            // time-out.
            if (now >= deadline) return Echo_Result{Echo_Outcome::NoReply, 0, {}};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            pollfd pfd{fd, POLLIN, 0};
            // Waits for the smaller of the time left plus one and the slice. With 3 ms left it
            // waits 4 ms, so a remainder that rounds down to 0 does not turn into a busy zero-wait
            // poll.
            const int ready = ::poll(&pfd, 1, int(std::min<long long>(left + 1, Wait_Slice_Ms)));
            if (ready < 0 && errno != EINTR) return Fail(std::string("poll: ") + std::strerror(errno));
            if (ready > 0) {
                for (;;) {
                    sockaddr_in from{};
                    socklen_t from_len = sizeof from;
                    const ssize_t n = ::recvfrom(fd, buf.data(), buf.size(), 0,
                                                 reinterpret_cast<sockaddr*>(&from), &from_len);
                    // Any receive error, including an empty queue, ends the drain and the loop
                    // goes back to poll.
                    if (n < 0) break;  // nothing more queued
                    // Packets from other hosts are skipped.
                    if (from.sin_addr.s_addr != target.s_addr) continue;
                    std::size_t off = 0;
                    if (raw) {
                        if (n < 20) continue;
                        // Raw sockets deliver the IP header first; its length is the low nibble
                        // times 4, so 0x45 gives 20 bytes.
                        off = std::size_t(buf[0] & 0x0F) * 4;
                    }
                    if (std::size_t(n) < off + Icmp_Header_Size) continue;
                    // Datagram sockets get their identifier from the kernel.
                    if (!Is_Echo_Reply_To(buf.data() + off, std::size_t(n) - off, ident, raw, sequence, data))
                        continue;
                    // Reports only the data bytes, after the ICMP header.
                    return Echo_Result{Echo_Outcome::Reply, std::size_t(n) - off - Icmp_Header_Size, {}};
                }
            }
            // Called after each slice, whether or not packets arrived.
            if (waiting) waiting();
        }
    }

private:
    Echo_Socket_Kind kind_;
};

}  // namespace

std::unique_ptr<Echo_Client> Make_System_Echo_Client(Echo_Socket_Kind kind) {
    return std::make_unique<Posix_Echo_Client>(kind);
}

}  // namespace ks

#endif  // !_WIN32
