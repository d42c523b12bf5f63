#pragma once
// The local date and time, read through a clock that callers pass in, so
// that what is stamped with it can be tested.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ks {

struct Local_Time {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
};

using Clock = std::function<Local_Time()>;

// The system's local time now.
Local_Time Local_Now();

// "YYYY-MM-DD HH:MM", with ":SS" after it when `seconds` is true.
std::string Date_Time_Text(const Local_Time& t, bool seconds = false);
// The form with seconds read back; nothing for any other text.
std::optional<Local_Time> Parse_Date_Time(std::string_view text);

}  // namespace ks
