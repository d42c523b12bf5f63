// Feeds arbitrary bytes to the decision on the version service's answer, as
// a server (or whoever answers in its place) may send them: it never
// crashes, ignores letter case and surrounding blanks, says "newer" only for
// a version above the program's own, and reads every well-formed answer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text_util.h"
#include "texts/version.h"

namespace {

constexpr std::string_view Own = "1.001";

std::string Lower_Ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const int value = ks::Conv_Version(bytes);
    if (value < -1 || value > 9999) std::abort();

    const bool newer = ks::Is_Newer_Version(bytes, Own);
    if (ks::Is_Newer_Version(Lower_Ascii(bytes), Own) != newer) std::abort();
    if (ks::Is_Newer_Version(" \t" + std::string(bytes) + "\r\n", Own) != newer) std::abort();
    if (newer && ks::Conv_Version(ks::Trim(bytes)) <= ks::Conv_Version(Own)) std::abort();

    // The service's own form, "VER. " and one digit, a point, three digits,
    // made from the first four bytes.
    if (size >= 4) {
        std::string digits;
        for (size_t i = 0; i < 4; ++i) digits += static_cast<char>('0' + data[i] % 10);
        const std::string answer = "VER. " + digits.substr(0, 1) + "." + digits.substr(1);
        const int expected = std::stoi(digits);
        if (ks::Conv_Version(answer) != expected) std::abort();
        if (ks::Is_Newer_Version(answer, Own) != (expected > 1001)) std::abort();
    }
    return 0;
}
