// Recognising the reply to an echo request: an intact reply to this request
// carrying exactly the data sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/icmp_echo.h"

namespace ks {
namespace {

void Fix_Checksum(std::vector<uint8_t>& p) {
    p[2] = p[3] = 0;
    const uint16_t sum = Internet_Checksum(p.data(), p.size());
    p[2] = uint8_t(sum >> 8);
    p[3] = uint8_t(sum);
}

std::vector<uint8_t> Reply_To(std::vector<uint8_t> request) {
    request[0] = 0;  // echo reply
    Fix_Checksum(request);
    return request;
}

TEST(IcmpEcho, RequestCarriesAValidChecksum) {
    const auto req = Icmp_Echo_Request(0x1234, 7, "192.168.2.205");
    EXPECT_EQ(req[0], 8);
    EXPECT_EQ(Internet_Checksum(req.data(), req.size()), 0);
    EXPECT_EQ(std::string(req.begin() + 8, req.end()), "192.168.2.205");
}

TEST(IcmpEcho, OnlyAnIntactReplyWithTheSameDataCounts) {
    const std::string data = "10.0.0.1";  // odd length: the checksum pads
    const auto good = Reply_To(Icmp_Echo_Request(0x1234, 7, data));
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        bool accepted;
    };
    // Each change but the first keeps the checksum right, so that only the
    // part named is wrong.
    const Case cases[] = {
        {"intact", [](auto&) {}, true},
        {"checksum off by one", [](auto& p) { p[3] ^= 1; }, false},
        {"data changed",
         [](auto& p) {
             p[8] = '9';
             Fix_Checksum(p);
         },
         false},
        {"data cut short",
         [](auto& p) {
             p.pop_back();
             Fix_Checksum(p);
         },
         false},
        {"other sequence",
         [](auto& p) {
             p[7] ^= 1;
             Fix_Checksum(p);
         },
         false},
        {"a request, not a reply",
         [](auto& p) {
             p[0] = 8;
             Fix_Checksum(p);
         },
         false},
        {"header only", [](auto& p) { p.resize(4); }, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> p = good;
        c.change(p);
        EXPECT_EQ(Is_Echo_Reply_To(p.data(), p.size(), 0x1234, true, 7, data), c.accepted) << c.what;
    }
    // Another identifier counts only where the kernel does not pick it.
    EXPECT_FALSE(Is_Echo_Reply_To(good.data(), good.size(), 0x4321, true, 7, data));
    EXPECT_TRUE(Is_Echo_Reply_To(good.data(), good.size(), 0x4321, false, 7, data));
}

}  // namespace
}  // namespace ks
