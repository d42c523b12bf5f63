#pragma once
// A UDP socket over the system's sockets, IPv4 only: what KNXnet/IP needs
// (send to an endpoint, wait a bounded time for the next datagram, send a
// multicast out of a chosen interface) and nothing more. Addresses are in
// host order.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ks {

struct Udp_Address {
    uint32_t ip = 0;
    uint16_t port = 0;
    bool operator==(const Udp_Address&) const = default;
};

enum class Udp_Wait { Datagram, Timeout, Error };

class Udp_Socket {
public:
    // A socket bound to `local_ip` (0: every interface) and `port` (0: one
    // the system picks); null with the reason in `error` when it cannot be made.
    static std::unique_ptr<Udp_Socket> Open(uint32_t local_ip, uint16_t port, std::string& error);
    ~Udp_Socket();
    Udp_Socket(const Udp_Socket&) = delete;
    Udp_Socket& operator=(const Udp_Socket&) = delete;

    // The address and port it is bound to.
    Udp_Address Local() const { return local_; }

    // Empty, or why the datagram could not be sent.
    std::string Send_To(const Udp_Address& to, const uint8_t* data, size_t size);
    // Waits at most `timeout` for one datagram and puts it in `into` (an
    // empty datagram is a datagram too: Wake sends one).
    Udp_Wait Receive(std::vector<uint8_t>& into, Udp_Address& from, std::chrono::milliseconds timeout,
                     std::string& error);
    // Ends a Receive waiting in another thread at once.
    void Wake();
    // Multicasts leave by the interface of this address; loopback included.
    bool Set_Multicast_Interface(uint32_t ip);

private:
    struct Handle;
    Udp_Socket(std::unique_ptr<Handle> h, Udp_Address local);
    std::unique_ptr<Handle> h_;
    Udp_Address local_;
};

// The local address the system sends from to reach `ip` (0 when it has no
// route). No datagram is sent.
uint32_t Source_Address_For(uint32_t ip);

// The IPv4 addresses of the interfaces that are up (loopback last).
std::vector<uint32_t> Local_IPv4_Addresses();

}  // namespace ks
