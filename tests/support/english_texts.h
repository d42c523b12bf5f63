#pragma once
// The built-in English texts, loaded once for the tests that compose messages.
#include "texts/text_table.h"

namespace ks::test {

inline const Text_List& English_Texts() {
    static const Text_List t = [] {
        Text_List x;
        x.Load_Default_Texts();
        return x;
    }();
    return t;
}

}  // namespace ks::test
