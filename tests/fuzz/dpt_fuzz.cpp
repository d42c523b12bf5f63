// Feeds arbitrary values and bytes to the datapoint-type codec. The first
// byte picks the type (a main type alone or a subtype), the rest is both a
// value's text and a telegram's bytes. Whatever encodes decodes to what the
// encoding said arrives, and that value encodes to the same bytes again;
// whatever decodes encodes back to a code of the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dpt/dpt.h"

using namespace ks::dpt;

namespace {

Type Pick(uint8_t b) {
    const auto formats = All_Formats();
    const auto subtypes = All_Subtypes();
    const size_t i = b % (formats.size() + subtypes.size());
    if (i < formats.size()) return {&formats[i], nullptr};
    const Subtype& s = subtypes[i - formats.size()];
    return *Find_Type({s.main, s.sub});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Type type = Pick(data[0]);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    const Encoded e = Encode(type, rest);
    if (!e.problem) {
        if (static_cast<int>(e.bytes.size()) != type.format->Size() || e.arrives.problem) std::abort();
        const Decoded d = Decode(type, e.bytes);
        if (d.problem || d.text != e.arrives.text) std::abort();
        const Encoded again = Encode(type, d.text);
        if (again.problem || again.bytes != e.bytes) std::abort();
    } else if (!e.bytes.empty()) {
        std::abort();
    }

    const std::span<const uint8_t> bytes(data + 1, size - 1);
    const Decoded d = Decode(type, bytes);
    if (!d.problem) {
        const Encoded back = Encode(type, d.text);
        if (back.problem || back.arrives.text != d.text) std::abort();
    }
    Parse_Type(rest);
    Parse_Hex(rest);
    return 0;
}
