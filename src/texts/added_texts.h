#pragma once
// The names of the texts this program adds to the table, made from their one
// list (added_text_list.h, where each is declared once with its index and
// its texts), so a translator finds them all and the default-texts
// test knows which blanks are filled.
#include <array>
#include <iterator>

namespace ks::added_text {

#define KS_ADDED_TEXT(name, index, english, german, italian) inline constexpr int name = index;
#include "texts/added_text_list.h"
#undef KS_ADDED_TEXT

// Every added index, in the list's order. The array's size is counted, not
// deduced: deducing it from this many values passes clang's limit for fold
// expressions.
inline constexpr int All_Indices[] = {
#define KS_ADDED_TEXT(name, index, english, german, italian) name,
#include "texts/added_text_list.h"
#undef KS_ADDED_TEXT
};
inline constexpr std::array<int, std::size(All_Indices)> All = std::to_array(All_Indices);

}  // namespace ks::added_text
