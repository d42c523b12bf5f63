// ICMP echo through the system's echo service (Windows).
#ifdef _WIN32

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // inet_pton needs Vista or later
#endif
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

#include <cstring>
#include <future>
#include <vector>

#include "platform/echo_client.h"

namespace ks {

namespace {

// How long each wait for the helper thread lasts before the caller's callback runs again; a 1000
// ms time-out gives about 100 callbacks.
constexpr int Wait_Slice_Ms = 10;

Echo_Result Fail(std::string why) {
    Echo_Result r;
    r.outcome = Echo_Outcome::Error;
    r.error = std::move(why);
    return r;
}

// Keeps Windows Sockets started for the object's lifetime, which inet_pton needs. WSACleanup runs
// only after a successful WSAStartup, since the two must pair.
class Winsock_User {
public:
    Winsock_User() {
        WSADATA d;
        ok_ = ::WSAStartup(MAKEWORD(2, 2), &d) == 0;
    }
    ~Winsock_User() {
        if (ok_) ::WSACleanup();
    }
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// One blocking IcmpSendEcho; run on a helper thread so that the caller can
// keep its window responsive.
Echo_Result Send_Echo(IN_ADDR target, std::string data, DWORD timeout_ms) {
    // Each request opens its own echo handle and closes it before returning, so no state is kept
    // between requests.
    HANDLE h = ::IcmpCreateFile();
    if (h == INVALID_HANDLE_VALUE) return Fail("cannot open the system echo service");
    // The reply needs room for one ICMP_ECHO_REPLY, the echoed data and 8 bytes for an ICMP error
    // message, plus 64 spare bytes. For 32 bytes of data that is sizeof(ICMP_ECHO_REPLY) + 104.
    std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + data.size() + 8 + 64);
    const DWORD count =
        ::IcmpSendEcho(h, target.S_un.S_addr, data.empty() ? nullptr : data.data(), WORD(data.size()),
                       nullptr, reply.data(), DWORD(reply.size()), timeout_ms);
    // The error code is read before IcmpCloseHandle, because closing could overwrite it.
    const DWORD err = count == 0 ? ::GetLastError() : 0;
    ::IcmpCloseHandle(h);
    if (count == 0) {
        // A time-out or an unreachable host is a normal missing answer, not an error.
        if (err == IP_REQ_TIMED_OUT || err == IP_DEST_HOST_UNREACHABLE || err == IP_DEST_NET_UNREACHABLE)
            return Echo_Result{Echo_Outcome::NoReply, 0, {}};
        // Wine answers so when its host lets it open no ICMP socket.
        if (err == ERROR_ACCESS_DENIED) return Fail("cannot open the system echo service: access denied");
        return Fail("echo request failed, error " + std::to_string(err));
    }
    const auto* r = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data());
    // A reply with any other status, or with data that differs in length or content from what was
    // sent, counts as no reply.
    if (r->Status != IP_SUCCESS) return Echo_Result{Echo_Outcome::NoReply, 0, {}};
    // The system checks the reply's checksum; the data must come back unchanged.
    if (r->DataSize != data.size() || (!data.empty() && std::memcmp(r->Data, data.data(), data.size()) != 0))
        return Echo_Result{Echo_Outcome::NoReply, 0, {}};
    // A reply carries the number of echoed bytes.
    return Echo_Result{Echo_Outcome::Reply, r->DataSize, {}};
}

class Win_Echo_Client : public Echo_Client {
public:
    Echo_Result Request(const std::string& address, const std::string& data,
                        std::chrono::milliseconds timeout, const std::function<void()>& waiting) override {
        if (!winsock_.Ok()) return Fail("cannot start Windows Sockets");
        IN_ADDR target{};
        if (address.find('\0') != std::string::npos || ::inet_pton(AF_INET, address.c_str(), &target) != 1)
            return Fail("\"" + address + "\" is not an IPv4 address");
        // The limit also keeps the WORD cast of the size in range.
        if (data.size() > 1400) return Fail("echo data too long");
        // The address, data and time-out are passed by value, so the helper thread owns its own
        // copies.
        auto pending = std::async(std::launch::async, Send_Echo, target, data, DWORD(timeout.count()));
        // With an empty callback the loop only polls until the thread finishes.
        while (pending.wait_for(std::chrono::milliseconds(Wait_Slice_Ms)) != std::future_status::ready)
            if (waiting) waiting();
        return pending.get();
    }

private:
    Winsock_User winsock_;
};

}  // namespace

// The socket kind is not used on Windows; each call gets a new client with its own Winsock
// startup.
std::unique_ptr<Echo_Client> Make_System_Echo_Client(Echo_Socket_Kind) {
    return std::make_unique<Win_Echo_Client>();
}

}  // namespace ks

#endif  // _WIN32
