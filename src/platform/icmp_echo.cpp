/*
 * Builds ICMP echo requests and checks replies against them, with both sides using the same
 * checksum routine. A request gets the checksum of its own bytes written into bytes 2 and 3. A
 * reply passes only when the checksum over all its bytes comes out as 0. The identifier and
 * sequence sit big-endian in bytes 4 to 7 on both sides.
 */
#include "platform/icmp_echo.h"

#include <algorithm>
#include <cstring>

namespace ks {

namespace {
constexpr uint8_t Icmp_Echo_Reply_Type = 0;
constexpr uint8_t Icmp_Echo_Request_Type = 8;
constexpr std::size_t Icmp_Header_Size = 8;
}  // namespace

uint16_t Internet_Checksum(const uint8_t* p, std::size_t n) {
    uint32_t sum = 0;
    // Adds big-endian 16-bit words, so the bytes 0x12 0x34 count as 0x1234.
    for (std::size_t i = 0; i + 1 < n; i += 2) sum += uint32_t(p[i]) << 8 | p[i + 1];
    // An odd last byte counts as the high byte of a word padded with zero.
    if (n % 2) sum += uint32_t(p[n - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    // Folding the carries keeps the sum in 16 bits. A message that already carries its checksum
    // sums to 0xFFFF, whose complement truncates to 0.
    return uint16_t(~sum);
}

std::vector<uint8_t> Icmp_Echo_Request(uint16_t ident, uint16_t sequence, std::string_view data) {
    std::vector<uint8_t> packet(Icmp_Header_Size + data.size());
    packet[0] = Icmp_Echo_Request_Type;
    packet[4] = uint8_t(ident >> 8);
    packet[5] = uint8_t(ident);
    packet[6] = uint8_t(sequence >> 8);
    packet[7] = uint8_t(sequence);
    std::copy(data.begin(), data.end(), packet.begin() + Icmp_Header_Size);
    // Bytes 1 to 3 are still zero from the vector's construction, so the checksum is taken with
    // its own field at zero.
    const uint16_t sum = Internet_Checksum(packet.data(), packet.size());
    packet[2] = uint8_t(sum >> 8);
    packet[3] = uint8_t(sum);
    return packet;
}

bool Is_Echo_Reply_To(const uint8_t* icmp, std::size_t n, uint16_t ident, bool check_ident, uint16_t sequence,
                      std::string_view data) {
    if (n < Icmp_Header_Size || icmp[0] != Icmp_Echo_Reply_Type || icmp[1] != 0) return false;
    if (Internet_Checksum(icmp, n) != 0) return false;
    if (uint16_t(icmp[6] << 8 | icmp[7]) != sequence) return false;
    if (check_ident && uint16_t(icmp[4] << 8 | icmp[5]) != ident) return false;
    // The payload must match in length and in bytes. memcmp is not reached for empty data, whose
    // data() may be null.
    return n - Icmp_Header_Size == data.size() &&
           (data.empty() || std::memcmp(icmp + Icmp_Header_Size, data.data(), data.size()) == 0);
}

}  // namespace ks
