#pragma once
// A socket's error number (errno, or WSAGetLastError on Windows) as the
// kinds of failure a connection check tells apart.
#include <cstdint>

namespace ks {

enum class Net_Error : uint8_t { None, Refused, Timed_Out, Unreachable, Reset, Other };

Net_Error Classify_Socket_Error(int code);

}  // namespace ks
