/*
 * Test helpers around a real knxd process and the KNX clients that talk to it. Knxd_Server spawns
 * knxd on a free UDP port with a local socket in its own folder, waits until it answers, and stops
 * it on destruction; Knxtool runs knxtool applets against that socket. Knx_Responder wraps a
 * Knx_Client that answers group reads from a fixed table. Knx_Sender wraps one that queues
 * numbered group writes and waits until they are sent. On Windows the server only records a
 * failure, and Knxtool returns false.
 */
#include "support/knxd_server.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/udp_socket.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace ks::test {

using namespace knxnet;

namespace {

#ifndef _WIN32
// Starts program through a PATH search (posix_spawnp) with standard input and output on /dev/null,
// while standard error stays the test's. Returns the child's pid, or 0 when spawning failed, which
// callers treat as not started.
long Spawn(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : 0;
}

// A UDP port nobody uses now.
uint16_t Free_Port() {
    std::string error;
    // The system picks the port for a socket bound to port 0. The port number is returned after
    // the socket closes, or 0 if no socket could be opened.
    std::unique_ptr<Udp_Socket> s = Udp_Socket::Open(0x7F000001, 0, error);
    return s ? s->Local().port : 0;
}
#endif

}  // namespace

Knxd_Server::Knxd_Server() {
#ifdef _WIN32
    failure_ = "knxd does not run on Windows";
#else
    // The local socket lives in dir_, and Knxtool reaches knxd through it.
    socket_ = dir_ / "knx";
    port_ = Free_Port();
    pid_ = Spawn("knxd", {"-e", "0.0.1", "-E", "0.0.2:8", "-T", "-D",
                          "-S224.0.23.12:" + std::to_string(port_), "-u", socket_, "-b", "dummy:"});
    // A pid_ of 0 marks that no process is running, so the destructor and Kill then do nothing.
    if (pid_ == 0) {
        failure_ = "knxd cannot be started: install it (scripts/deps.sh)";
        return;
    }
    // Ready when its local socket exists and a connection state request
    // on the port is answered.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string error;
    // The probe uses a socket of its own. If that socket cannot be opened, the loop only sleeps,
    // and the start ends in the timeout failure.
    std::unique_ptr<Udp_Socket> probe = Udp_Socket::Open(0x7F000001, 0, error);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // WNOHANG reaps knxd, without blocking, if it has already exited. pid_ is cleared so
        // nothing later signals a reaped pid.
        if (::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG) == static_cast<pid_t>(pid_)) {
            pid_ = 0;
            failure_ = "knxd ended at once (is the package installed? scripts/deps.sh)";
            return;
        }
        struct stat st {};
        // The port is probed only once the local socket file exists. Any datagram back within 100
        // ms counts as ready, whatever it holds.
        if (probe && ::stat(socket_.c_str(), &st) == 0) {
            const Bytes ask = Encode_Connectionstate_Request(0, {probe->Local().ip, probe->Local().port});
            probe->Send_To({0x7F000001, port_}, ask.data(), ask.size());
            std::vector<uint8_t> got;
            Udp_Address from;
            if (probe->Receive(got, from, std::chrono::milliseconds(100), error) == Udp_Wait::Datagram)
                return;
        } else {
            // Until the socket file appears, this polls every 20 ms. After 5 s in total the start
            // fails, and the process, still in pid_, is left for the destructor to stop.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    failure_ = "knxd did not answer on port " + std::to_string(port_);
#endif
}

Knxd_Server::~Knxd_Server() {
#ifndef _WIN32
    // SIGTERM, then a blocking waitpid, so the child is reaped before the server object is gone.
    if (pid_ != 0) {
        ::kill(static_cast<pid_t>(pid_), SIGTERM);
        int status = 0;
        ::waitpid(static_cast<pid_t>(pid_), &status, 0);
    }
#endif
}

// Ends knxd at once with SIGKILL and reaps it. Setting pid_ to 0 afterwards makes a second Kill
// and the destructor do nothing.
void Knxd_Server::Kill() {
#ifndef _WIN32
    if (pid_ == 0) return;
    ::kill(static_cast<pid_t>(pid_), SIGKILL);
    int status = 0;
    ::waitpid(static_cast<pid_t>(pid_), &status, 0);
    pid_ = 0;
#endif
}

bool Knxd_Server::Knxtool(const std::string& applet, const std::vector<std::string>& args) {
#ifdef _WIN32
    (void)applet;
    (void)args;
    return false;
#else
    // knxtool gets the applet, then the local socket, then the caller's arguments. The result is
    // true only for a normal exit with status 0.
    std::vector<std::string> all = {applet, "local:" + socket_};
    all.insert(all.end(), args.begin(), args.end());
    const long pid = Spawn("knxtool", all);
    if (pid == 0) return false;
    int status = 0;
    ::waitpid(static_cast<pid_t>(pid), &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

// State lives in a shared_ptr that the event callbacks copy, so it outlives the Client. The
// destructor clears self before Join, so a callback arriving during teardown queues nothing.
class Knx_Responder::Client : public Knx_Client {
public:
    struct State {
        std::map<uint16_t, Answer_Data> answers;
        std::function<void(uint16_t)> on_read;
        std::atomic<Client*> self{nullptr};
        std::atomic<uint16_t> address{0};
    };
    // Events is static and takes state as an argument because the base is built before state_
    // exists; self is set only after the base constructor has run.
    Client(const Endpoint& server, std::shared_ptr<State> state)
        : Knx_Client(server, Events(state)), state_(std::move(state)) {
        state_->self = this;
    }
    ~Client() {
        state_->self = nullptr;
        Join();
    }
    // The individual address from the connected event, 0 until that event arrives.
    uint16_t Address() const { return state_->address; }

private:
    static Client_Events Events(const std::shared_ptr<State>& state) {
        Client_Events e;
        e.connected = [state](uint16_t a) { state->address = a; };
        e.telegram = [state](const Bus_Telegram& b) {
            const Telegram& t = b.telegram;
            // Only group read indications matter. on_read hears every read destination, even one
            // with no entry in answers.
            if (t.code != L_Data_Ind || t.Service() != Group_Service::Read) return;
            if (state->on_read) state->on_read(t.destination);
            const auto it = state->answers.find(t.destination);
            Client* self = state->self;
            if (it == state->answers.end() || !self) return;
            // The answer is a group response to the same destination, carrying the table entry's
            // data and short_data.
            self->Queue(Group_Telegram(Group_Service::Response, t.destination, it->second.data,
                                       it->second.short_data));
        };
        return e;
    }
    std::shared_ptr<State> state_;
};

Knx_Responder::Knx_Responder(const Endpoint& server, std::map<uint16_t, Answer_Data> answers,
                             std::function<void(uint16_t)> on_read) {
    auto state = std::make_shared<Client::State>();
    state->answers = std::move(answers);
    state->on_read = std::move(on_read);
    client_ = std::make_unique<Client>(server, state);
}

Knx_Responder::~Knx_Responder() = default;

// Polls every 5 ms for up to 3 s while the link is still connecting. Returns the address from the
// connected event, or 0 when the link ends up in any state but connected.
uint16_t Knx_Responder::Wait_Connected() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (client_->Status() == Link_Status::Connecting && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return client_->Status() == Link_Status::Connected ? client_->Address() : 0;
}

}  // namespace ks::test

namespace ks::test {

class Knx_Sender::Client : public Knx_Client {
public:
    // Built with no event callbacks; Queue is made public so Send_Writes can use it.
    explicit Client(const Endpoint& server) : Knx_Client(server, {}) {}
    ~Client() { Join(); }
    using Knx_Client::Queue;
};

Knx_Sender::Knx_Sender(const Endpoint& server) : client_(std::make_unique<Client>(server)) {}
Knx_Sender::~Knx_Sender() = default;

uint16_t Knx_Sender::Wait_Connected() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (client_->Status() == Link_Status::Connecting && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The same wait as Knx_Responder's, but the result is just 1 for connected and 0 otherwise.
    return client_->Status() == Link_Status::Connected ? 1 : 0;
}

// Write number i carries i as two bytes, high byte first, so i = 300 sends 01 2C. Counts above
// 65536 repeat earlier values.
void Knx_Sender::Send_Writes(uint16_t destination, int count) {
    for (int i = 0; i < count; ++i)
        client_->Queue(Group_Telegram(Group_Service::Write, destination,
                                      {static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i & 0xFF)}));
}

// Polls every 2 ms, and a closed link ends the wait early. The result is true only when nothing is
// left unsent, so a link that closed with telegrams still queued gives false.
bool Knx_Sender::Wait_Sent(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (client_->Unsent() > 0 && client_->Status() != Link_Status::Closed) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return client_->Unsent() == 0;
}

}  // namespace ks::test
