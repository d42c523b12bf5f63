#include "online/snap7_link.h"

#include "online/snap7_api.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ks {

namespace {

// snap7's parameter numbers (s7_types.h).
constexpr int Param_Remote_Port = 2;
constexpr int Param_Ping_Timeout = 3;
constexpr int Param_Send_Timeout = 4;
constexpr int Param_Recv_Timeout = 5;

Link_Error From_Code(int code) {
    Link_Error e;
    const auto c = static_cast<uint32_t>(code);
    e.code = c & 0xFFFF0000u;
    e.net = Classify_Socket_Error(static_cast<int>(c & 0xFFFFu));
    return e;
}

class Snap7_Link : public S7_Link {
public:
    Snap7_Link() : client_(Cli_Create()) {}
    ~Snap7_Link() override {
        Cli_Disconnect(client_);
        Cli_Destroy(client_);
    }
    Snap7_Link(const Snap7_Link&) = delete;
    Snap7_Link& operator=(const Snap7_Link&) = delete;

    Link_Error Connect(const Link_Endpoint& to) override {
        uint16_t port = to.port;
        int connect = to.connect_timeout_ms, read = to.read_timeout_ms;
        Cli_SetParam(client_, Param_Remote_Port, &port);
        // On Unix the connect waits this long; on Windows snap7 pings first
        // (for as long) and gives up on a PLC that does not answer.
        Cli_SetParam(client_, Param_Ping_Timeout, &connect);
        Cli_SetParam(client_, Param_Send_Timeout, &read);
        Cli_SetParam(client_, Param_Recv_Timeout, &read);
        Cli_SetConnectionParams(client_, to.address.c_str(), to.local_tsap, to.remote_tsap);
        return From_Code(Cli_Connect(client_));
    }

    int Pdu_Length() const override {
        int requested = 0, negotiated = 0;
        Cli_GetPduLength(client_, requested, negotiated);
        return negotiated;
    }

    Link_Error Read(Link_Item* items, int count) override {
        TS7DataItem v[20];
        count = std::min(count, 20);
        for (int i = 0; i < count; ++i) {
            v[i].Area = items[i].area;
            v[i].WordLen = items[i].word_len;
            v[i].Result = 0;
            v[i].DBNumber = items[i].db;
            v[i].Start = items[i].start;
            v[i].Amount = items[i].amount;
            v[i].pdata = &scratch_[static_cast<size_t>(i) * Item_Room];
        }
        const Link_Error e = From_Code(Cli_ReadMultiVars(client_, v, count));
        for (int i = 0; i < count; ++i) {
            items[i].result = static_cast<uint32_t>(v[i].Result);
            std::copy_n(&scratch_[static_cast<size_t>(i) * Item_Room], sizeof items[i].data, items[i].data);
        }
        return e;
    }

    void Disconnect() override { Cli_Disconnect(client_); }

    void Abort() override { Cli_Abort(client_); }

private:
    // snap7 copies an item only when its length is the one asked for; the
    // room for the most an answer can say stays, so that another build of
    // the library cannot write past the item either.
    // Not zeroed: the pages stay untouched until an answer writes them, so a
    // check of a few words does not fault in the whole 1.3 MB.
    static constexpr size_t Item_Room = 65536;
    S7Object client_;
    std::unique_ptr<uint8_t[]> scratch_ = std::make_unique_for_overwrite<uint8_t[]>(Item_Room * 20);
};

}  // namespace

std::unique_ptr<S7_Link> Make_Snap7_Link() { return std::make_unique<Snap7_Link>(); }

}  // namespace ks
