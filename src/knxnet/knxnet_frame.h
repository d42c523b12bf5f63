#pragma once
// KNXnet/IP frames (discovery and tunnelling) and the cEMI link-layer
// messages they carry, as bytes and back, without any socket. Decoding takes
// whatever arrives on a UDP port: every length is checked against the bytes
// present, and anything that does not add up is refused, never read past.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks::knxnet {

using Bytes = std::vector<uint8_t>;

inline constexpr uint16_t Default_Port = 3671;
// The multicast address of KNXnet/IP discovery, 224.0.23.12.
inline constexpr uint32_t Discovery_Address = 0xE000170Cu;

enum class Service : uint16_t {
    Search_Request = 0x0201,
    Search_Response = 0x0202,
    Connect_Request = 0x0205,
    Connect_Response = 0x0206,
    Connectionstate_Request = 0x0207,
    Connectionstate_Response = 0x0208,
    Disconnect_Request = 0x0209,
    Disconnect_Response = 0x020A,
    Tunnelling_Request = 0x0420,
    Tunnelling_Ack = 0x0421,
};

// "0x0421 TUNNELLING_ACK": a service code as it is written, with the
// protocol's name for it when it is one of the above; "0x0530" otherwise.
std::string Service_Code_Text(uint16_t service);

// An IPv4 endpoint, the address in host order; 0.0.0.0:0 asks the server to
// answer where the datagram came from (a client behind address translation).
struct Endpoint {
    uint32_t ip = 0;
    uint16_t port = 0;
    bool operator==(const Endpoint&) const = default;
};
std::string Endpoint_Text(const Endpoint& e);  // "192.168.1.10:3671"
// "IP" or "IP:PORT" (numeric only; no name is looked up); nothing when the
// text is not such an address or the port is 0 or above 65535.
std::optional<Endpoint> Parse_Endpoint(std::string_view text, uint16_t default_port = Default_Port);

// Status codes of the responses that the client tells apart.
inline constexpr uint8_t E_No_Error = 0x00;
inline constexpr uint8_t E_Connection_Id = 0x21;
inline constexpr uint8_t E_Connection_Type = 0x22;
inline constexpr uint8_t E_Connection_Option = 0x23;
inline constexpr uint8_t E_No_More_Connections = 0x24;
inline constexpr uint8_t E_Data_Connection = 0x26;
inline constexpr uint8_t E_Knx_Connection = 0x27;
inline constexpr uint8_t E_Tunnelling_Layer = 0x29;

// A decoded frame: the service and the fields it carries (the others stay
// at their defaults).
struct Frame {
    Service service{};
    uint8_t channel = 0;
    uint8_t status = 0;
    uint8_t sequence = 0;
    Endpoint control;             // search response: the server's control endpoint
    Endpoint data;                // connect response: the server's data endpoint
    uint16_t tunnel_address = 0;  // connect response: the address the tunnel sends from
    Bytes cemi;                   // tunnelling request
    // Search response: the device's name, address and medium.
    std::string name;
    uint16_t device_address = 0;
    uint8_t medium = 0;
};

// Why a datagram was not taken; None when it was.
enum class Decode_Fault { None, Too_Short, Bad_Header, Bad_Length, Unknown_Service, Bad_Body };
struct Decoded {
    Decode_Fault fault = Decode_Fault::None;
    Frame frame;
};
Decoded Decode_Frame(const uint8_t* data, size_t size);
inline Decoded Decode_Frame(const Bytes& b) { return Decode_Frame(b.data(), b.size()); }

Bytes Encode_Search_Request(const Endpoint& discovery);
// A link-layer tunnel (TUNNEL_LINKLAYER).
Bytes Encode_Connect_Request(const Endpoint& control, const Endpoint& data);
Bytes Encode_Connectionstate_Request(uint8_t channel, const Endpoint& control);
Bytes Encode_Disconnect_Request(uint8_t channel, const Endpoint& control);
Bytes Encode_Disconnect_Response(uint8_t channel, uint8_t status);
Bytes Encode_Tunnelling_Request(uint8_t channel, uint8_t sequence, const Bytes& cemi);
Bytes Encode_Tunnelling_Ack(uint8_t channel, uint8_t sequence, uint8_t status);
// Server side, for tests and tools standing in for an interface.
Bytes Encode_Connect_Response(uint8_t channel, uint8_t status, const Endpoint& data, uint16_t address);
Bytes Encode_Connectionstate_Response(uint8_t channel, uint8_t status);
Bytes Encode_Search_Response(const Endpoint& control, uint16_t address, std::string_view name);

// cEMI message codes of the data link layer.
inline constexpr uint8_t L_Data_Req = 0x11;
inline constexpr uint8_t L_Data_Con = 0x2E;
inline constexpr uint8_t L_Data_Ind = 0x29;

// The group value services; Other is any other application service.
enum class Group_Service { Read, Response, Write, Other };
const char* Group_Service_Name(Group_Service s);  // "read", "response", "write", "other"

// The service of a frame without an application part (transport control).
inline constexpr uint16_t No_Apci = 0xFFFF;

// A data link telegram as the bus carries it.
struct Telegram {
    uint8_t code = L_Data_Ind;   // L_Data_Req, L_Data_Con or L_Data_Ind
    bool confirm_error = false;  // L_Data.con: the bus did not take the frame
    uint8_t priority = 3;        // 0 system, 1 normal, 2 urgent, 3 low
    bool extended = false;
    uint16_t source = 0;
    uint16_t destination = 0;
    bool group = true;  // the destination is a group address
    uint8_t hops = 6;
    uint16_t apci = 0;  // the 10-bit application service code
    // The data after the service: for the short form (up to 6 bits, carried
    // in the service octet itself) one byte holding them.
    Bytes data;
    bool short_data = false;

    Group_Service Service() const;
    bool operator==(const Telegram&) const = default;
};

std::optional<Telegram> Decode_Cemi(const uint8_t* data, size_t size);
inline std::optional<Telegram> Decode_Cemi(const Bytes& b) { return Decode_Cemi(b.data(), b.size()); }
Bytes Encode_Cemi(const Telegram& t);

// A group value telegram to send (as L_Data.req from address 0.0.0, which
// the interface replaces with its own). Write and Response data of at most
// 6 bits go in the short form when `short_data` is set.
Telegram Group_Telegram(Group_Service service, uint16_t destination, Bytes data = {},
                        bool short_data = false);

// Address texts "1.1.5" and "1/2/3": Individual_Address_Text and
// Group_Address_Text of image/image_decode.h.
std::string Hex_Text(const Bytes& b);  // "0C 1A"; a short form's one byte as it is

}  // namespace ks::knxnet
