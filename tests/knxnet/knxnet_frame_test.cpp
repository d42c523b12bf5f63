// KNXnet/IP frames and cEMI telegrams against bytes written out by hand
// from the protocol's layout, and the decoder's refusals of what does not
// add up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image_decode.h"
#include "knxnet/knxnet_frame.h"

namespace ks::knxnet {
namespace {

// The same endpoint serves as both control and data endpoint in the connect request below, so its
// address 127 0 0 1 and its port as 0x12 0x34 (high byte first) appear there twice.
const Endpoint kLocal{0x7F000001, 0x1234};  // 127.0.0.1:4660

// Each case pairs an encoder's output with the bytes expected, so a fault shows the case name and
// both byte lists side by side.
TEST(KnxnetFrame, EncodesTheClientRequests) {
    struct Case {
        const char* what;
        Bytes got;
        Bytes want;
    };
    const Case cases[] = {
        {"search",
         Encode_Search_Request({Discovery_Address, 3671}),
         {0x06, 0x10, 0x02, 0x01, 0x00, 0x0E, 0x08, 0x01, 224, 0, 23, 12, 0x0E, 0x57}},
        {"connect (link-layer tunnel)",
         Encode_Connect_Request(kLocal, kLocal),
         {0x06, 0x10, 0x02, 0x05, 0x00, 0x1A, 0x08, 0x01, 127,  0,    0,    1,    0x12,
          0x34, 0x08, 0x01, 127,  0,    0,    1,    0x12, 0x34, 0x04, 0x04, 0x02, 0x00}},
        {"connection state",
         Encode_Connectionstate_Request(7, kLocal),
         {0x06, 0x10, 0x02, 0x07, 0x00, 0x10, 0x07, 0x00, 0x08, 0x01, 127, 0, 0, 1, 0x12, 0x34}},
        {"disconnect",
         Encode_Disconnect_Request(7, kLocal),
         {0x06, 0x10, 0x02, 0x09, 0x00, 0x10, 0x07, 0x00, 0x08, 0x01, 127, 0, 0, 1, 0x12, 0x34}},
        {"disconnect response",
         Encode_Disconnect_Response(7, 0),
         {0x06, 0x10, 0x02, 0x0A, 0x00, 0x08, 0x07, 0x00}},
        {"tunnelling ack",
         Encode_Tunnelling_Ack(7, 200, 0),
         {0x06, 0x10, 0x04, 0x21, 0x00, 0x0A, 0x04, 0x07, 200, 0x00}},
        {"tunnelling request",
         Encode_Tunnelling_Request(7, 3, {0x11, 0x00}),
         {0x06, 0x10, 0x04, 0x20, 0x00, 0x0C, 0x04, 0x07, 3, 0x00, 0x11, 0x00}},
    };
    // Every expected frame states its own total length in bytes 4 and 5; for example, the search
    // request has 14 bytes and 0x0E.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(KnxnetFrame, DecodesTheServerAnswers) {
    // knxd's answer to a connect request, as captured on the loopback.
    const Bytes connect = {0x06, 0x10, 0x02, 0x06, 0x00, 0x14, 0x01, 0x00, 0x08, 0x01,
                           0x7f, 0x00, 0x00, 0x01, 0x35, 0x67, 0x04, 0x04, 0x00, 0x02};
    Decoded d = Decode_Frame(connect);
    ASSERT_EQ(d.fault, Decode_Fault::None);
    EXPECT_EQ(d.frame.service, Service::Connect_Response);
    EXPECT_EQ(d.frame.channel, 1);
    EXPECT_EQ(d.frame.status, 0);
    // The data endpoint's port comes from the bytes 0x35 0x67, read high byte first: 0x3567 is
    // 13671.
    EXPECT_EQ(d.frame.data, (Endpoint{0x7F000001, 13671}));
    // The tunnel's individual address is taken from the frame's last two bytes, 0x00 0x02.
    EXPECT_EQ(d.frame.tunnel_address, 0x0002);

    // A refusal ends after its status.
    d = Decode_Frame(Bytes{0x06, 0x10, 0x02, 0x06, 0x00, 0x08, 0x00, E_No_More_Connections});
    // Only eight bytes, with a length field of 8, still decode without a fault: a refused connect
    // carries no endpoint or address after its status.
    ASSERT_EQ(d.fault, Decode_Fault::None);
    EXPECT_EQ(d.frame.status, E_No_More_Connections);

    // The search response is built by the encoder and read back, so the name and device address
    // must survive both directions.
    d = Decode_Frame(Encode_Search_Response({0xC0A80102, 3671}, 0x1105, "Line coupler 1"));
    ASSERT_EQ(d.fault, Decode_Fault::None);
    EXPECT_EQ(d.frame.service, Service::Search_Response);
    EXPECT_EQ(d.frame.control, (Endpoint{0xC0A80102, 3671}));
    EXPECT_EQ(d.frame.device_address, 0x1105);
    EXPECT_EQ(d.frame.name, "Line coupler 1");

    d = Decode_Frame(Encode_Tunnelling_Request(9, 255, {0x29, 0x00, 0xBC, 0xE0}));
    ASSERT_EQ(d.fault, Decode_Fault::None);
    // The sequence number 255, the largest a byte holds, comes back as it went in.
    EXPECT_EQ(d.frame.sequence, 255);
    EXPECT_EQ(d.frame.cemi, (Bytes{0x29, 0x00, 0xBC, 0xE0}));
}

TEST(KnxnetFrame, RefusesWhatDoesNotAddUp) {
    // Each refusal below is this valid acknowledgement with one byte changed or cut, so each fault
    // comes from one cause.
    const Bytes ack = Encode_Tunnelling_Ack(1, 2, 0);
    struct Case {
        const char* what;
        Bytes bytes;
        Decode_Fault fault;
    };
    Bytes long_length = ack;
    // Byte 5 is the length field's low byte; 0x20 claims more than the ten bytes present.
    long_length[5] = 0x20;
    Bytes wrong_version = ack;
    wrong_version[1] = 0x20;
    Bytes unknown = ack;
    unknown[3] = 0x99;
    Bytes short_body = Encode_Disconnect_Request(1, kLocal);
    // The disconnect request is cut to 12 bytes, and its length field is set to match, so the
    // length check passes and only the endpoint inside the body is cut short.
    short_body.resize(12);
    short_body[5] = 12;
    Bytes tcp_endpoint = Encode_Disconnect_Request(1, kLocal);
    // Byte 9 is the endpoint's protocol byte, which holds 0x01 in the encoded request.
    tcp_endpoint[9] = 0x02;
    Bytes empty_tunnel = Encode_Tunnelling_Request(1, 0, {});
    const Case cases[] = {
        {"five bytes", Bytes(ack.begin(), ack.begin() + 5), Decode_Fault::Too_Short},
        {"another protocol version", wrong_version, Decode_Fault::Bad_Header},
        {"longer than the datagram", long_length, Decode_Fault::Bad_Length},
        {"unknown service", unknown, Decode_Fault::Unknown_Service},
        {"endpoint cut off", short_body, Decode_Fault::Bad_Body},
        {"a TCP endpoint", tcp_endpoint, Decode_Fault::Bad_Body},
        {"tunnelling request without cEMI", empty_tunnel, Decode_Fault::Bad_Body},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode_Frame(c.bytes).fault, c.fault) << c.what;
    // Bytes after the stated length are left alone.
    Bytes trailing = ack;
    // An extra byte beyond the stated length must not turn a valid frame into a fault.
    trailing.push_back(0xFF);
    EXPECT_EQ(Decode_Frame(trailing).fault, Decode_Fault::None);
}

TEST(KnxnetCemi, GroupTelegramsBothWays) {
    struct Case {
        const char* what;
        Telegram t;
        Bytes bytes;
    };
    // An indication with the source 1.1.5 (0x1105) shows up in bytes 4 and 5 of its cEMI form,
    // where the client's own telegrams carry 0x00 0x00.
    Telegram ind = Group_Telegram(Group_Service::Write, 0x0A03, {0x0C, 0x1A});
    ind.code = L_Data_Ind;
    ind.source = 0x1105;
    // With the last argument true, the one-byte value goes into the byte after 0x00 (0x41 here,
    // 0x81 for the write) instead of following it as data, as the two-byte write does after 0x80.
    Telegram resp = Group_Telegram(Group_Service::Response, 0x0A03, {0x01}, true);
    const Case cases[] = {
        // 1/2/3 read from the interface's own address.
        {"read",
         Group_Telegram(Group_Service::Read, 0x0A03),
         {0x11, 0x00, 0xBC, 0xE0, 0x00, 0x00, 0x0A, 0x03, 0x01, 0x00, 0x00}},
        {"short write (one bit)",
         Group_Telegram(Group_Service::Write, 0x0A03, {0x01}, true),
         {0x11, 0x00, 0xBC, 0xE0, 0x00, 0x00, 0x0A, 0x03, 0x01, 0x00, 0x81}},
        {"short response", resp, {0x11, 0x00, 0xBC, 0xE0, 0x00, 0x00, 0x0A, 0x03, 0x01, 0x00, 0x41}},
        {"two-byte write indication from 1.1.5",
         ind,
         {0x29, 0x00, 0xBC, 0xE0, 0x11, 0x05, 0x0A, 0x03, 0x03, 0x00, 0x80, 0x0C, 0x1A}},
    };
    // Each case runs both ways: encoding must give the bytes, and decoding those bytes must give
    // back an equal telegram.
    for (const Case& c : cases) {
        EXPECT_EQ(Encode_Cemi(c.t), c.bytes) << c.what;
        const std::optional<Telegram> back = Decode_Cemi(c.bytes);
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(*back, c.t) << c.what;
    }
    EXPECT_EQ(Decode_Cemi(cases[0].bytes)->Service(), Group_Service::Read);
    EXPECT_EQ(Decode_Cemi(cases[2].bytes)->Service(), Group_Service::Response);
    EXPECT_EQ(Decode_Cemi(cases[3].bytes)->Service(), Group_Service::Write);
}

TEST(KnxnetCemi, ReadsWhatInterfacesAddAndRefusesCutFrames) {
    // Additional information (here 3 bytes) is skipped; a confirmation
    // carries its error flag in the first control field.
    const Bytes con = {0x2E, 0x03, 0xAA, 0xBB, 0xCC, 0xBD, 0xE0, 0x11, 0x05, 0x0A, 0x03, 0x01, 0x00, 0x80};
    // The byte after the message code counts the additional information, here three bytes that are
    // skipped before the control fields.
    const std::optional<Telegram> t = Decode_Cemi(con);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->code, L_Data_Con);
    EXPECT_TRUE(t->confirm_error);
    EXPECT_EQ(t->priority, 3);
    EXPECT_EQ(Group_Address_Text(t->destination), "1/2/3");
    EXPECT_EQ(Individual_Address_Text(t->source), "1.1.5");

    // An individual destination and a service other than the group ones.
    const Bytes other = {0x29, 0x00, 0xB0, 0x60, 0x11, 0x05, 0x11, 0x06, 0x01, 0x03, 0x00};
    const std::optional<Telegram> o = Decode_Cemi(other);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->group);
    EXPECT_EQ(o->apci, 0x300);
    EXPECT_EQ(o->Service(), Group_Service::Other);

    // Every proper prefix of a valid confirmation, down to zero bytes, must be refused through the
    // pointer-and-length form.
    for (size_t cut = 0; cut < con.size(); ++cut)
        EXPECT_FALSE(Decode_Cemi(con.data(), cut)) << "cut to " << cut << " bytes";
    // An unknown message code is refused even though the rest has the shape of a valid read.
    EXPECT_FALSE(Decode_Cemi(Bytes{0x99, 0x00, 0xBC, 0xE0, 0, 0, 0, 0, 1, 0, 0}))
        << "not a data link message";
}

TEST(KnxnetAddress, TextsAndEndpoints) {
    // 0xFFFF gives the largest part in each field: 5, 3 and 8 bits for a group address, and 4, 4
    // and 8 bits for an individual one.
    EXPECT_EQ(Group_Address_Text(0xFFFF), "31/7/255");
    EXPECT_EQ(Individual_Address_Text(0xFFFF), "15.15.255");
    EXPECT_EQ(Hex_Text({0x0C, 0x1A}), "0C 1A");
    struct Case {
        const char* text;
        std::optional<Endpoint> want;
    };
    // Without a port, 3671 is taken, and spaces around the text are ignored. A port of 0 or above
    // 65535, an empty port, an octet above 255, too few or too many octets, a host name and
    // leading zeros are all refused.
    const Case cases[] = {
        {"192.168.1.10", Endpoint{0xC0A8010A, 3671}},
        {" 10.0.0.1:50000 ", Endpoint{0x0A000001, 50000}},
        {"10.0.0.1:0", std::nullopt},
        {"10.0.0.1:65536", std::nullopt},
        {"10.0.0.1:", std::nullopt},
        {"10.0.0.256", std::nullopt},
        {"10.0.0", std::nullopt},
        {"10.0.0.1.5", std::nullopt},
        {"knx.local", std::nullopt},
        {"", std::nullopt},
        {"10.0.0.0001", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse_Endpoint(c.text), c.want) << c.text;
    // Endpoint_Text writes the port even when it is 3671, the port that parsing adds by default.
    EXPECT_EQ(Endpoint_Text({0xC0A8010A, 3671}), "192.168.1.10:3671");
}

}  // namespace
}  // namespace ks::knxnet
