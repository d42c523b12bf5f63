#pragma once
// The built-in English texts, loaded once for the tests that compose messages.
#include "texts/text_table.h"

namespace ks::test {

inline const TextTable& English_Texts() {
    static const TextTable t = [] {
        TextTable x;
        x.Load_Default_Texts();
        return x;
    }();
    return t;
}

}  // namespace ks::test
