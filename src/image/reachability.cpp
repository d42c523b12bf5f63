/*
 * Checks whether a device answers echo requests at an address, using an injected echo client and
 * an injected clock so that tests can advance time without sleeping. Send_Ping loops over requests
 * until enough replies carry data, the client fails, or the overall time limit passes. PingReply
 * turns each reply's byte count into the result kept in the report. Ping_Message_Index then maps a
 * finished report to its message index.
 */
#include "image/reachability.h"

#include <chrono>
#include <thread>

namespace ks {

Ping_Clock System_Ping_Clock() {
    return Ping_Clock{
        [] {
            using namespace std::chrono;
            // A steady clock, so changes to the wall clock cannot stretch or cut short the check's
            // limits.
            return int64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        },
        [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

void PingReply(int& ping_res, std::size_t bytes) { ping_res = bytes > 0 ? Ping_Data : Ping_No_Data; }

Ping_Report Send_Ping(Echo_Client& client, const std::string& address, const std::function<void()>& events,
                      const Ping_Clock& clock) {
    Ping_Report rep;
    const int64_t start = clock.now_ms();
    for (;;) {
        const int64_t sent = clock.now_ms();
        const Echo_Result r =
            client.Request(address, address, std::chrono::milliseconds(Ping_Request_Timeout_Ms), events);
        ++rep.requests;
        if (r.outcome == Echo_Outcome::Error) {
            rep.ping_res = Ping_None;
            rep.reachable = false;
            // "Permission denied", "Network is unreachable"... on a line of its own.
            rep.problems = {Problem{Problem_Kind::Error, 1037, {"\n" + r.error}}};
            return rep;
        }
        // A time-out is passed on as zero bytes, so it reads as Ping_No_Data and not as an error.
        PingReply(rep.ping_res, r.outcome == Echo_Outcome::Reply ? r.bytes : 0);
        if (events) events();
        if (rep.ping_res == Ping_Data) {
            // Successes are never reset, so the two data replies need not come one after the
            // other.
            if (++rep.successes >= Ping_Successes_Needed) break;
        } else {
            // An answer without data can come back at once: wait out this
            // request's time before the next, so a quick "no" is not a flood.
            while (clock.now_ms() - start <= Ping_Check_Limit_Ms &&
                   clock.now_ms() - sent < Ping_Request_Timeout_Ms) {
                clock.sleep_ms(Ping_Event_Interval_Ms);
                if (events) events();
            }
        }
        // The limit is checked only between requests, so a request started just before 5000 ms
        // still runs to its own time-out.
        if (clock.now_ms() - start > Ping_Check_Limit_Ms) break;
    }
    rep.reachable = rep.ping_res == Ping_Data;
    if (!rep.reachable)
        rep.problems = {rep.ping_res == Ping_No_Data ? Problem{Problem_Kind::Warning, 1036, {}}
                                                     : Problem{Problem_Kind::Error, 1037, {}}};
    return rep;
}

int Ping_Message_Index(const Ping_Report& report) {
    if (report.reachable) return 0;
    // A client error leaves ping_res at Ping_None, which gives 1037.
    return report.ping_res == Ping_No_Data ? 1036 : 1037;
}

}  // namespace ks
