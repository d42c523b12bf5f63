#pragma once
// Texts and whole numbers one after another ("k", 3 gives "k3"), built by
// appending: GCC 12 at -O3 takes "k" + std::to_string(3) for an overlapping
// copy and warns (-Wrestrict, a false positive).
#include <string>
#include <string_view>
#include <type_traits>

namespace ks::test {

inline void Append_Part(std::string& s, std::string_view text) { s += text; }

template <class N>
requires std::is_integral_v<N>
inline void Append_Part(std::string& s, N number) { s += std::to_string(number); }

template <class... Parts>
std::string Cat(const Parts&... parts) {
    std::string s;
    (Append_Part(s, parts), ...);
    return s;
}

}  // namespace ks::test
