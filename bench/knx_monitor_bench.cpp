// The group monitor under a burst: 5,000 group writes sent through knxd as
// fast as it acknowledges them, received by the monitor's client (tunnel,
// acknowledgement, decoding by the project's rule) and, side by side in the
// same run, by a bare loop that only receives the frames and acknowledges
// them. Every telegram must arrive (none lost, every sequence number
// acknowledged); the monitor should cost at most 1.3 times the bare loop.
// A second pair measures the work per telegram alone, without the network:
// the monitor's decoding against the bare acknowledgement of the same frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "knxnet/bus_rules.h"
#include "knxnet/knx_client.h"
#include "knxnet/monitor.h"
#include "platform/udp_socket.h"
#include "support/knx_rules.h"
#include "support/knxd_server.h"

namespace {

using namespace ks;
using namespace ks::knxnet;
using namespace std::chrono_literals;

constexpr int Burst = 5000;
constexpr uint16_t Destination = 0x0A03;  // 1/2/3

Rule_Index Rules() {
    KNX_Access_Table t;
    t.KNX_in_Write[0] = test::Valid_Knx_Rule(3);
    t.KNX_in_Write[0].Format = "Float16 to Float32";
    return Rule_Index(Bus_Rules(t));
}

// The monitor's receiving side: the client, each telegram described by the
// project's rule as the window and knx-monitor do.
void BM_Monitor_Burst(benchmark::State& state) {
    test::Knxd_Server server;
    if (!server.Failure().empty()) {
        state.SkipWithError(server.Failure().c_str());
        return;
    }
    const Rule_Index rules = Rules();
    for (auto _ : state) {
        state.PauseTiming();
        std::atomic<int> seen{0};
        std::atomic<int> valued{0};
        Client_Events e;
        e.telegram = [&](const Bus_Telegram& b) {
            if (b.telegram.code != L_Data_Ind || b.telegram.destination != Destination) return;
            const Monitor_Entry m = Describe(b, rules);
            benchmark::DoNotOptimize(m);
            if (m.value) ++valued;
            ++seen;
        };
        Knx_Client monitor(server.Endpoint(), e);
        test::Knx_Sender sender(server.Endpoint());
        while (monitor.Status() == Link_Status::Connecting) std::this_thread::sleep_for(1ms);
        if (!sender.Wait_Connected()) {
            state.SkipWithError("the sender did not connect");
            return;
        }
        state.ResumeTiming();
        sender.Send_Writes(Destination, Burst);
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (seen < Burst && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(100us);
        state.PauseTiming();
        if (seen != Burst || valued != Burst) {
            state.SkipWithError(("telegrams lost: " + std::to_string(seen.load()) + " of 5000").c_str());
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Burst);
}
BENCHMARK(BM_Monitor_Burst)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The baseline: open a tunnel by hand, then only receive and acknowledge.
void BM_Bare_Receive_Ack_Burst(benchmark::State& state) {
    test::Knxd_Server server;
    if (!server.Failure().empty()) {
        state.SkipWithError(server.Failure().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        std::unique_ptr<Udp_Socket> s = Udp_Socket::Open(0x7F000001, 0, error);
        const Endpoint local{s->Local().ip, s->Local().port};
        const Udp_Address to{0x7F000001, server.Port()};
        const Bytes connect = Encode_Connect_Request(local, local);
        s->Send_To(to, connect.data(), connect.size());
        std::vector<uint8_t> buf;
        Udp_Address from;
        s->Receive(buf, from, 2s, error);
        const uint8_t channel = buf.size() > 6 ? buf[6] : 0;
        test::Knx_Sender sender(server.Endpoint());
        sender.Wait_Connected();
        state.ResumeTiming();
        sender.Send_Writes(Destination, Burst);
        int seen = 0;
        uint8_t expected = 0;
        while (seen < Burst) {
            if (s->Receive(buf, from, 2s, error) != Udp_Wait::Datagram) break;
            // Header 6, then 04 channel sequence 00 and the cEMI.
            if (buf.size() < 10 || buf[2] != 0x04 || buf[3] != 0x20 || buf[7] != channel) continue;
            const Bytes ack = Encode_Tunnelling_Ack(channel, buf[8], 0);
            s->Send_To(to, ack.data(), ack.size());
            if (buf[8] != expected) continue;
            ++expected;
            // Only the burst's telegrams count.
            if (buf.size() >= 18 && (buf[16] << 8 | buf[17]) == Destination) ++seen;
        }
        state.PauseTiming();
        const Bytes bye = Encode_Disconnect_Request(channel, local);
        s->Send_To(to, bye.data(), bye.size());
        if (seen != Burst) {
            state.SkipWithError(("telegrams lost: " + std::to_string(seen) + " of 5000").c_str());
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Burst);
}
BENCHMARK(BM_Bare_Receive_Ack_Burst)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The work per telegram without the network: 5,000 tunnelling requests
// taken by the tunnel (acknowledgement made) and described by the rule ...
std::vector<Bytes> Frames() {
    std::vector<Bytes> frames;
    for (int i = 0; i < Burst; ++i) {
        Telegram t =
            Group_Telegram(Group_Service::Write, Destination, {0x0C, static_cast<uint8_t>(i & 0xFF)});
        t.code = L_Data_Ind;
        t.source = 0x1105;
        frames.push_back(Encode_Tunnelling_Request(1, static_cast<uint8_t>(i), Encode_Cemi(t)));
    }
    return frames;
}

void BM_Monitor_Decode(benchmark::State& state) {
    const std::vector<Bytes> frames = Frames();
    const Rule_Index rules = Rules();
    const Bytes accept = Encode_Connect_Response(1, E_No_Error, {0x7F000001, 3671}, 0x11FF);
    for (auto _ : state) {
        Tunnel tunnel({0x7F000001, 40000});
        tunnel.Start(Millis(0));
        tunnel.On_Datagram(accept.data(), accept.size(), Millis(0));
        for (const Bytes& f : frames)
            for (Tunnel_Event& e : tunnel.On_Datagram(f.data(), f.size(), Millis(1)))
                if (e.kind == Tunnel_Event::Kind::Received)
                    benchmark::DoNotOptimize(
                        Describe({std::chrono::system_clock::time_point{}, e.telegram}, rules));
                else
                    benchmark::DoNotOptimize(e.bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * Burst);
}
BENCHMARK(BM_Monitor_Decode)->Unit(benchmark::kMicrosecond);

// ... against the bare loop's work on the same frames: check the header and
// sequence, write the acknowledgement.
void BM_Bare_Ack(benchmark::State& state) {
    const std::vector<Bytes> frames = Frames();
    for (auto _ : state) {
        uint8_t expected = 0;
        for (const Bytes& f : frames) {
            if (f.size() < 10 || f[2] != 0x04 || f[3] != 0x20) continue;
            const Bytes ack = Encode_Tunnelling_Ack(f[7], f[8], 0);
            benchmark::DoNotOptimize(ack.data());
            if (f[8] == expected) ++expected;
        }
        benchmark::DoNotOptimize(expected);
    }
    state.SetItemsProcessed(state.iterations() * Burst);
}
BENCHMARK(BM_Bare_Ack)->Unit(benchmark::kMicrosecond);

}  // namespace
