/*
 * Converts KNXnet/IP frames and the cEMI telegrams inside them to bytes and back. Each encoder
 * builds a body, and Frame_Of puts the six-byte header with the service code and the total length
 * in front of it. Decode_Frame checks that header, then hands the stated body to Decode_Body,
 * which reads it through a bounds-checked Reader and fills only the Frame fields of that service.
 * Decode_Cemi and Encode_Cemi handle the telegram carried by a tunnelling request, and
 * Group_Telegram builds the group value telegrams to send. Every multi-byte field is written and
 * read big-endian.
 */
#include "knxnet/knxnet_frame.h"

#include <charconv>

namespace ks::knxnet {

namespace {

constexpr uint8_t Header_Size = 6;
constexpr uint8_t Protocol_Version = 0x10;
constexpr uint8_t Hpai_Size = 8;
constexpr uint8_t Udp_Protocol = 0x01;
constexpr uint8_t Tunnel_Connection = 0x04;
constexpr uint8_t Tunnel_Linklayer = 0x02;
constexpr uint8_t Device_Info_Dib = 0x01;
constexpr size_t Device_Info_Size = 54;
constexpr size_t Name_Size = 30;

// Writes the most significant byte first, as every 16-bit field of these frames is.
void Put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v & 0xFF));
}

void Put_Endpoint(Bytes& b, const Endpoint& e) {
    b.push_back(Hpai_Size);
    b.push_back(Udp_Protocol);
    Put16(b, static_cast<uint16_t>(e.ip >> 16));
    Put16(b, static_cast<uint16_t>(e.ip & 0xFFFF));
    Put16(b, e.port);
}

// A frame: the header with the total length, then the body.
Bytes Frame_Of(Service s, const Bytes& body) {
    Bytes b;
    b.reserve(Header_Size + body.size());
    b.push_back(Header_Size);
    b.push_back(Protocol_Version);
    Put16(b, static_cast<uint16_t>(s));
    // The length counts the header too, so a ten-byte body gives 16.
    Put16(b, static_cast<uint16_t>(Header_Size + body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Reads the body's structures in turn; any read past the end fails the
// whole frame.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool Has(size_t k) const { return n_ - i_ >= k; }
    size_t Left() const { return n_ - i_; }
    bool U8(uint8_t& v) {
        if (!Has(1)) return false;
        v = p_[i_++];
        return true;
    }
    bool U16(uint16_t& v) {
        if (!Has(2)) return false;
        v = Get16(p_ + i_);
        i_ += 2;
        return true;
    }
    bool Endpoint_Of(Endpoint& e) {
        // The length byte must be exactly 8, and the whole structure must be present before any of
        // it is read.
        if (!Has(Hpai_Size) || p_[i_] != Hpai_Size) return false;
        // Only UDP: a TCP endpoint means a server we cannot use this way.
        if (p_[i_ + 1] != Udp_Protocol) return false;
        e.ip = static_cast<uint32_t>(Get16(p_ + i_ + 2)) << 16 | Get16(p_ + i_ + 4);
        e.port = Get16(p_ + i_ + 6);
        i_ += Hpai_Size;
        return true;
    }
    // A structure that starts with its own length byte.
    bool Structure(const uint8_t*& s, size_t& len) {
        // A length byte below 2 is refused, so a structure always covers at least its length and
        // type bytes and the reader always moves forward. A length longer than what is left is
        // refused too.
        if (!Has(1) || p_[i_] < 2 || !Has(p_[i_])) return false;
        s = p_ + i_;
        len = p_[i_];
        i_ += len;
        return true;
    }
    const uint8_t* Here() const { return p_ + i_; }
    void Skip(size_t k) { i_ += k; }

private:
    const uint8_t* p_;
    size_t n_;
    size_t i_ = 0;
};

// Fills the fields of f's service from the body and returns false at the first structure that does
// not fit. Bytes left after the last structure read are not checked, so for example a search
// response's trailing service families are accepted unread.
bool Decode_Body(Frame& f, Reader& r) {
    uint8_t reserved = 0;
    switch (f.service) {
        case Service::Search_Request:
            return r.Endpoint_Of(f.control);
        case Service::Search_Response: {
            if (!r.Endpoint_Of(f.control)) return false;
            const uint8_t* dib = nullptr;
            size_t len = 0;
            // The device information must be at least 54 bytes and of the expected type, so the
            // 30-byte name at offset 24 stays inside it.
            if (!r.Structure(dib, len) || len < Device_Info_Size || dib[1] != Device_Info_Dib) return false;
            f.medium = dib[2];
            f.device_address = Get16(dib + 4);
            const char* name = reinterpret_cast<const char*>(dib + 24);
            size_t n = 0;
            while (n < Name_Size && name[n] != '\0') ++n;
            f.name.assign(name, n);
            return true;
        }
        case Service::Connect_Request: {
            Endpoint data;
            const uint8_t* cri = nullptr;
            size_t len = 0;
            // Only the shape of a connect request is checked: its data endpoint and connection
            // structure are read past and not kept.
            return r.Endpoint_Of(f.control) && r.Endpoint_Of(data) && r.Structure(cri, len);
        }
        case Service::Connect_Response: {
            if (!r.U8(f.channel) || !r.U8(f.status)) return false;
            // A refusal may end after the status.
            if (f.status != E_No_Error) return true;
            const uint8_t* crd = nullptr;
            size_t len = 0;
            if (!r.Endpoint_Of(f.data) || !r.Structure(crd, len)) return false;
            // The type byte is checked before the length because Structure already holds the
            // length to at least 2. The tunnel address needs bytes 2 and 3, so the length must be
            // at least 4.
            if (crd[1] != Tunnel_Connection || len < 4) return false;
            f.tunnel_address = Get16(crd + 2);
            return true;
        }
        case Service::Connectionstate_Request:
        case Service::Disconnect_Request:
            // The reserved byte is read only to step over it.
            return r.U8(f.channel) && r.U8(reserved) && r.Endpoint_Of(f.control);
        case Service::Connectionstate_Response:
        case Service::Disconnect_Response:
            return r.U8(f.channel) && r.U8(f.status);
        case Service::Tunnelling_Request:
        case Service::Tunnelling_Ack: {
            uint8_t len = 0;
            // The connection header's own length must be 4: the length byte itself, then channel,
            // sequence and status.
            if (!r.U8(len) || len != 4 || !r.U8(f.channel) || !r.U8(f.sequence) || !r.U8(f.status))
                return false;
            if (f.service == Service::Tunnelling_Ack) return true;
            f.status = 0;  // reserved in a request
            // A request must carry at least one cEMI byte. Everything left up to the stated total
            // is taken as the cEMI, still undecoded.
            if (r.Left() == 0) return false;
            f.cemi.assign(r.Here(), r.Here() + r.Left());
            r.Skip(r.Left());
            return true;
        }
    }
    return false;
}

// Names the known services and gives nullptr for any other code; Decode_Frame uses that nullptr to
// tell known services from unknown ones.
const char* Service_Name(uint16_t s) {
    switch (static_cast<Service>(s)) {
        case Service::Search_Request:
            return "SEARCH_REQUEST";
        case Service::Search_Response:
            return "SEARCH_RESPONSE";
        case Service::Connect_Request:
            return "CONNECT_REQUEST";
        case Service::Connect_Response:
            return "CONNECT_RESPONSE";
        case Service::Connectionstate_Request:
            return "CONNECTIONSTATE_REQUEST";
        case Service::Connectionstate_Response:
            return "CONNECTIONSTATE_RESPONSE";
        case Service::Disconnect_Request:
            return "DISCONNECT_REQUEST";
        case Service::Disconnect_Response:
            return "DISCONNECT_RESPONSE";
        case Service::Tunnelling_Request:
            return "TUNNELLING_REQUEST";
        case Service::Tunnelling_Ack:
            return "TUNNELLING_ACK";
    }
    return nullptr;
}

}  // namespace

std::string Service_Code_Text(uint16_t service) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s = "0x";
    // Writes four hex digits, most significant first. 0x0530 gives "0x0530", and since no name
    // matches, nothing follows it.
    for (int shift = 12; shift >= 0; shift -= 4) s += digits[service >> shift & 0x0F];
    if (const char* name = Service_Name(service)) s += std::string(" ") + name;
    return s;
}

// The address is kept in host order, so its top byte is the first dotted part.
std::string Endpoint_Text(const Endpoint& e) {
    return std::to_string(e.ip >> 24) + "." + std::to_string(e.ip >> 16 & 0xFF) + "." +
           std::to_string(e.ip >> 8 & 0xFF) + "." + std::to_string(e.ip & 0xFF) + ":" +
           std::to_string(e.port);
}

std::optional<Endpoint> Parse_Endpoint(std::string_view text, uint16_t default_port) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    Endpoint e;
    e.port = default_port;
    // Only the first colon splits the text. A second colon lands in the port text, which then
    // fails because from_chars stops before it.
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view p = text.substr(colon + 1);
        unsigned port = 0;
        const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
        // An empty port, a sign, trailing text, 0 or a value above 65535 each refuse the whole
        // text.
        if (p.empty() || ec != std::errc() || end != p.data() + p.size() || port == 0 || port > 65535)
            return std::nullopt;
        e.port = static_cast<uint16_t>(port);
        text = text.substr(0, colon);
    }
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (p == end || *p != '.') return std::nullopt;
            ++p;
        }
        unsigned v = 0;
        const char* start = p;
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || v > 255 || next - start > 3) return std::nullopt;
        p = next;
        e.ip = e.ip << 8 | v;
    }
    // Anything after the fourth part, such as a fifth part, refuses the text.
    if (p != end) return std::nullopt;
    return e;
}

// Faults are checked in order: size, header bytes, stated length, service, body. Only the first
// that fails is reported.
Decoded Decode_Frame(const uint8_t* data, size_t size) {
    Decoded d;
    if (size < Header_Size) {
        d.fault = Decode_Fault::Too_Short;
        return d;
    }
    if (data[0] != Header_Size || data[1] != Protocol_Version) {
        d.fault = Decode_Fault::Bad_Header;
        return d;
    }
    const uint16_t total = Get16(data + 4);
    // Trailing bytes beyond the stated length are ignored; fewer are refused.
    if (total < Header_Size || total > size) {
        d.fault = Decode_Fault::Bad_Length;
        return d;
    }
    const uint16_t service = Get16(data + 2);
    // Unknown services are refused before the body is read, so Decode_Body's switch only ever
    // meets the ten listed ones.
    if (Service_Name(service) == nullptr) {
        d.fault = Decode_Fault::Unknown_Service;
        return d;
    }
    d.frame.service = static_cast<Service>(service);
    // The reader sees only the stated length, so trailing bytes are never read as body.
    Reader r(data + Header_Size, total - Header_Size);
    if (!Decode_Body(d.frame, r)) {
        d.fault = Decode_Fault::Bad_Body;
        // A body that fails leaves no partly filled fields behind.
        d.frame = Frame{};
    }
    return d;
}

Bytes Encode_Search_Request(const Endpoint& discovery) {
    Bytes body;
    Put_Endpoint(body, discovery);
    return Frame_Of(Service::Search_Request, body);
}

Bytes Encode_Connect_Request(const Endpoint& control, const Endpoint& data) {
    Bytes body;
    Put_Endpoint(body, control);
    Put_Endpoint(body, data);
    // The connection structure is its length 4, the tunnel type, the link-layer option and a
    // reserved zero.
    body.insert(body.end(), {4, Tunnel_Connection, Tunnel_Linklayer, 0});
    return Frame_Of(Service::Connect_Request, body);
}

Bytes Encode_Connectionstate_Request(uint8_t channel, const Endpoint& control) {
    // The channel comes first, then a reserved zero, then the control endpoint.
    Bytes body{channel, 0};
    Put_Endpoint(body, control);
    return Frame_Of(Service::Connectionstate_Request, body);
}

Bytes Encode_Disconnect_Request(uint8_t channel, const Endpoint& control) {
    Bytes body{channel, 0};
    Put_Endpoint(body, control);
    return Frame_Of(Service::Disconnect_Request, body);
}

Bytes Encode_Disconnect_Response(uint8_t channel, uint8_t status) {
    return Frame_Of(Service::Disconnect_Response, {channel, status});
}

Bytes Encode_Tunnelling_Request(uint8_t channel, uint8_t sequence, const Bytes& cemi) {
    // A four-byte connection header whose status byte is zero, since it is reserved in a request.
    Bytes body{4, channel, sequence, 0};
    body.insert(body.end(), cemi.begin(), cemi.end());
    return Frame_Of(Service::Tunnelling_Request, body);
}

Bytes Encode_Tunnelling_Ack(uint8_t channel, uint8_t sequence, uint8_t status) {
    return Frame_Of(Service::Tunnelling_Ack, {4, channel, sequence, status});
}

Bytes Encode_Connect_Response(uint8_t channel, uint8_t status, const Endpoint& data, uint16_t address) {
    Bytes body{channel, status};
    // A refusal is only channel and status, which matches what Decode_Body accepts.
    if (status == E_No_Error) {
        Put_Endpoint(body, data);
        body.insert(body.end(), {4, Tunnel_Connection});
        Put16(body, address);
    }
    return Frame_Of(Service::Connect_Response, body);
}

Bytes Encode_Connectionstate_Response(uint8_t channel, uint8_t status) {
    return Frame_Of(Service::Connectionstate_Response, {channel, status});
}

Bytes Encode_Search_Response(const Endpoint& control, uint16_t address, std::string_view name) {
    Bytes body;
    Put_Endpoint(body, control);
    Bytes dib(Device_Info_Size, 0);
    dib[0] = Device_Info_Size;
    dib[1] = Device_Info_Dib;
    dib[2] = 0x02;  // twisted pair
    dib[4] = static_cast<uint8_t>(address >> 8);
    dib[5] = static_cast<uint8_t>(address & 0xFF);
    // Copies at most 29 name bytes, so the 30-byte field always keeps a terminating zero; a longer
    // name is cut.
    for (size_t i = 0; i < name.size() && i < Name_Size - 1; ++i) dib[24 + i] = static_cast<uint8_t>(name[i]);
    body.insert(body.end(), dib.begin(), dib.end());
    // The supported service families: core and tunnelling.
    body.insert(body.end(), {6, 0x02, 0x02, 0x01, 0x04, 0x01});
    return Frame_Of(Service::Search_Response, body);
}

const char* Group_Service_Name(Group_Service s) {
    switch (s) {
        case Group_Service::Read:
            return "read";
        case Group_Service::Response:
            return "response";
        case Group_Service::Write:
            return "write";
        case Group_Service::Other:
            break;
    }
    return "other";
}

Group_Service Telegram::Service() const {
    // Only data telegrams (not connection control) carry application services.
    switch (apci & 0x3C0) {
        case 0x000:
            return apci == 0 ? Group_Service::Read : Group_Service::Other;
        case 0x040:
            return Group_Service::Response;
        case 0x080:
            return Group_Service::Write;
        default:
            return Group_Service::Other;
    }
}

std::optional<Telegram> Decode_Cemi(const uint8_t* data, size_t size) {
    // Code, additional information, two control fields, two addresses, the
    // length and the transport/application octets.
    if (size < 2) return std::nullopt;
    Telegram t;
    t.code = data[0];
    if (t.code != L_Data_Req && t.code != L_Data_Con && t.code != L_Data_Ind) return std::nullopt;
    // The additional information is skipped by its length byte and never read.
    const size_t info = data[1];
    const size_t at = 2 + info;
    // Seven fixed bytes must follow it: two control fields, source, destination and the length.
    if (size < at + 7) return std::nullopt;
    const uint8_t* p = data + at;
    const uint8_t ctrl1 = p[0], ctrl2 = p[1];
    // A clear top bit in the first control field marks an extended frame; the priority is in bits
    // 2 and 3.
    t.extended = (ctrl1 & 0x80) == 0;
    t.priority = static_cast<uint8_t>(ctrl1 >> 2 & 0x03);
    // Only a confirmation can carry the error bit; for the other codes that bit is ignored.
    t.confirm_error = t.code == L_Data_Con && (ctrl1 & 0x01) != 0;
    t.group = (ctrl2 & 0x80) != 0;
    t.hops = static_cast<uint8_t>(ctrl2 >> 4 & 0x07);
    t.source = Get16(p + 2);
    t.destination = Get16(p + 4);
    const size_t length = p[6];  // octets after the first transport/application octet
    // length + 1 octets must be present. Since at + 7 was checked above, the subtraction cannot
    // wrap.
    if (size - at - 7 < length + 1) return std::nullopt;
    const uint8_t* apdu = p + 7;
    if (length == 0) {
        // A transport-only frame (connection control): no application service.
        t.apci = No_Apci;
        return t;
    }
    // The code spans the low two bits of the first octet and all of the second octet.
    t.apci = static_cast<uint16_t>((apdu[0] & 0x03) << 8 | apdu[1]);
    // With one octet after the first, this is the short form: the top two bits of the second octet
    // finish the code and its low six bits are the data. The octets 00 81 give code 0x080 and data
    // {0x01}.
    if (length == 1) {
        t.short_data = true;
        t.apci &= 0x3C0;
        t.data = {static_cast<uint8_t>(apdu[1] & 0x3F)};
    } else {
        t.apci &= 0x3C0;
        // In the long form the data starts after the two code octets: 00 80 0C 1A with length 3
        // gives code 0x080 and data {0x0C, 0x1A}.
        t.data.assign(apdu + 2, apdu + 1 + length);
        // Services other than the group value ones use all ten bits.
        if (t.apci != 0x000 && t.apci != 0x040 && t.apci != 0x080)
            t.apci = static_cast<uint16_t>((apdu[0] & 0x03) << 8 | apdu[1]);
    }
    return t;
}

Bytes Encode_Cemi(const Telegram& t) {
    // No additional information is sent, so the control fields follow right away.
    Bytes b{t.code, 0};
    // The 0x30 bits are always set. A clear top bit marks the extended frame, matching how
    // Decode_Cemi reads it.
    uint8_t ctrl1 = static_cast<uint8_t>((t.extended ? 0x00 : 0x80) | 0x30 | (t.priority & 0x03) << 2);
    if (t.code == L_Data_Con && t.confirm_error) ctrl1 |= 0x01;
    b.push_back(ctrl1);
    b.push_back(static_cast<uint8_t>((t.group ? 0x80 : 0x00) | (t.hops & 0x07) << 4));
    Put16(b, t.source);
    Put16(b, t.destination);
    // Length zero and one zero transport octet, which Decode_Cemi reads back as No_Apci.
    if (t.apci == No_Apci) {
        b.push_back(0);
        b.push_back(0);
    } else if (t.short_data) {
        b.push_back(1);
        b.push_back(static_cast<uint8_t>(t.apci >> 8 & 0x03));
        // Keeps only the code's top two low-octet bits and puts the data's low six bits beside
        // them; empty data sends zero. A read from Group_Telegram encodes as 01 00 00.
        b.push_back(static_cast<uint8_t>((t.apci & 0xC0) | (t.data.empty() ? 0 : t.data[0] & 0x3F)));
    } else {
        // The length counts the second code octet plus the data, so two data bytes give 3.
        b.push_back(static_cast<uint8_t>(1 + t.data.size()));
        b.push_back(static_cast<uint8_t>(t.apci >> 8 & 0x03));
        b.push_back(static_cast<uint8_t>(t.apci & 0xFF));
        b.insert(b.end(), t.data.begin(), t.data.end());
    }
    return b;
}

Telegram Group_Telegram(Group_Service service, uint16_t destination, Bytes data, bool short_data) {
    Telegram t;
    t.code = L_Data_Req;
    t.destination = destination;
    t.group = true;
    // Read, and any other service passed in, get code 0x000.
    t.apci = service == Group_Service::Write ? 0x080 : service == Group_Service::Response ? 0x040 : 0x000;
    // A read carries no data, but still the short form's six zero bits.
    t.short_data = service == Group_Service::Read || (short_data && data.size() <= 1);
    if (service == Group_Service::Read) data = {0};
    // Source, priority and hops stay at Telegram's defaults: source 0, priority 3 and 6 hops.
    t.data = std::move(data);
    return t;
}

// Writes upper-case hex pairs separated by single spaces; empty bytes give an empty string.
std::string Hex_Text(const Bytes& b) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i) s += ' ';
        s += digits[b[i] >> 4];
        s += digits[b[i] & 0x0F];
    }
    return s;
}

}  // namespace ks::knxnet
