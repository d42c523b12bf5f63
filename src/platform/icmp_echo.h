#pragma once
// ICMP echo messages as sent and received by the echo clients: building a
// request and recognising the reply to it. Portable, so that the checks can
// be tested on any system.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ks {

// The ones' complement checksum of the Internet protocols. Over a message
// whose checksum field is filled in, it gives 0 when the message is intact.
uint16_t Internet_Checksum(const uint8_t* p, std::size_t n);

// An echo request (type 8) with its checksum.
std::vector<uint8_t> Icmp_Echo_Request(uint16_t ident, uint16_t sequence, std::string_view data);

// True when `icmp` (the ICMP message, without the IP header) is an intact
// echo reply to the request of `sequence` (and `ident`, when `check_ident`)
// carrying exactly the data that was sent. A reply with a wrong checksum or
// other data is not the answer: it may be damaged or someone else's.
bool Is_Echo_Reply_To(const uint8_t* icmp, std::size_t n, uint16_t ident, bool check_ident, uint16_t sequence,
                      std::string_view data);

}  // namespace ks
