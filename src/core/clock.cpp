#include "core/clock.h"

#include <ctime>

namespace ks {

Local_Time Local_Now() {
    const std::time_t now = std::time(nullptr);
    // The program runs on one thread: the shared buffer of localtime is safe.
    const std::tm* t = std::localtime(&now);
    if (!t) return {1970, 1, 1, 0, 0, 0};
    return {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec};
}

}  // namespace ks
