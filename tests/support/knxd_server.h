#pragma once
// A real KNXnet/IP server for the tests: Debian's knxd with a dummy bus,
// started on the loopback at a free port (tunnelling and discovery on), and
// knxtool sending group telegrams through its local socket. Windows has no
// knxd: Available() says so and the tests skip.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "knxnet/knx_client.h"
#include "support/test_support.h"

namespace ks::test {

class Knxd_Server {
public:
    Knxd_Server();
    // Stops knxd (unless the test killed it).
    ~Knxd_Server();
    Knxd_Server(const Knxd_Server&) = delete;
    Knxd_Server& operator=(const Knxd_Server&) = delete;

    // Empty when knxd runs, else why not (not installed, did not start).
    const std::string& Failure() const { return failure_; }
    knxnet::Endpoint Endpoint() const { return {0x7F000001, port_}; }
    std::string Interface_Text() const { return "127.0.0.1:" + std::to_string(port_); }
    uint16_t Port() const { return port_; }

    // Runs "knxtool APPLET local:SOCKET ARGS..." and waits for it; true
    // when it exits with 0.
    bool Knxtool(const std::string& applet, const std::vector<std::string>& args);
    // Ends knxd at once, without a word to its clients (SIGKILL).
    void Kill();

private:
    TempDir dir_;
    std::string socket_;
    uint16_t port_ = 0;
    long pid_ = 0;
    std::string failure_;
};

// A device on the bus, reached through a tunnel of its own: it answers
// GroupValueRead of the given addresses with GroupValueResponse of the given
// data (one byte of up to 6 bits in the short form when `short_data`).
// `on_read` sees every read first, on the responder's thread (a test ends
// the server there, at a known point of a check).
struct Answer_Data {
    knxnet::Bytes data;
    bool short_data = false;
};
class Knx_Responder {
public:
    Knx_Responder(const knxnet::Endpoint& server, std::map<uint16_t, Answer_Data> answers,
                  std::function<void(uint16_t destination)> on_read = {});
    ~Knx_Responder();
    // Waits (at most 3 s) for its tunnel; its address on the bus, or 0.
    uint16_t Wait_Connected();

private:
    class Client;
    std::unique_ptr<Client> client_;
};

}  // namespace ks::test

namespace ks::test {

// A device that sends group writes through a tunnel of its own, as fast as
// the server acknowledges them.
class Knx_Sender {
public:
    explicit Knx_Sender(const knxnet::Endpoint& server);
    ~Knx_Sender();
    uint16_t Wait_Connected();
    // Queues `count` writes of two bytes (the running number) to `destination`.
    void Send_Writes(uint16_t destination, int count);
    // Whether every queued write was acknowledged, waiting at most `wait`.
    bool Wait_Sent(std::chrono::milliseconds wait);

private:
    class Client;
    std::unique_ptr<Client> client_;
};

}  // namespace ks::test
