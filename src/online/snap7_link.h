#pragma once
// The S7 link over snap7's client (third_party/snap7).
#include <memory>

#include "online/s7_link.h"

namespace ks {

std::unique_ptr<S7_Link> Make_Snap7_Link();

}  // namespace ks
