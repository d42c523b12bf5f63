#pragma once
// A plain TCP listener and its connections, for the simulated PLC's own
// answers (keystrel-plcsim): listen, accept with a time limit, exchange
// bytes, close.
#include <cstdint>
#include <memory>
#include <string>

namespace ks {

enum class Tcp_Read {
    Done,       // all the bytes asked for
    Timed_Out,  // not all of them within the time
    Closed      // the peer closed or reset the connection
};

class Tcp_Connection {
public:
    virtual ~Tcp_Connection() = default;
    // Reads exactly `n` bytes within `timeout_ms` (-1: no limit).
    virtual Tcp_Read Read(uint8_t* p, size_t n, int timeout_ms) = 0;
    virtual bool Write(const uint8_t* p, size_t n) = 0;
    // Ends the connection with a reset rather than an orderly close.
    virtual void Reset() = 0;
};

class Tcp_Listener {
public:
    virtual ~Tcp_Listener() = default;
    // The port it listens on (the one chosen when 0 was asked for).
    virtual uint16_t Port() const = 0;
    // The next connection, or null when none came within `timeout_ms`.
    virtual std::unique_ptr<Tcp_Connection> Accept(int timeout_ms) = 0;
};

// Listens on a numeric IPv4 address and port (0: any free port); null and
// `error` when it cannot.
std::unique_ptr<Tcp_Listener> Listen_Tcp(const std::string& address, uint16_t port, std::string& error);

}  // namespace ks

namespace ks {
// A port free on `address` now (the system's choice), for a server that
// cannot be asked which port it took; 0 when none.
uint16_t Free_Tcp_Port(const std::string& address);
}  // namespace ks
