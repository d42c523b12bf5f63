/*
 * Reads the local clock into a Local_Time, writes it as zero-padded text, and reads back only the
 * exact text written with seconds, so a stamp with seconds round-trips through Date_Time_Text and
 * Parse_Date_Time.
 */
#include "core/clock.h"

#include <cstdio>
#include <ctime>

namespace ks {

Local_Time Local_Now() {
    const std::time_t now = std::time(nullptr);
    // The program runs on one thread: the shared buffer of localtime is safe.
    const std::tm* t = std::localtime(&now);
    // When localtime cannot convert the time it returns null, and the fixed value below is
    // returned instead of reading through that pointer.
    if (!t) return {1970, 1, 1, 0, 0, 0};
    // The tm fields count years from 1900 and months from 0, so both are shifted to the calendar
    // numbers Local_Time holds.
    return {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec};
}

std::string Date_Time_Text(const Local_Time& t, bool seconds) {
    char buf[48];
    if (seconds)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

std::optional<Local_Time> Parse_Date_Time(std::string_view text) {
    // Exactly the 19 characters Date_Time_Text writes with seconds.
    static constexpr std::string_view Form = "dddd-dd-dd dd:dd:dd";
    if (text.size() != Form.size()) return std::nullopt;
    for (size_t i = 0; i < Form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Each 'd' in Form must be a digit and every other character must match itself, so a
        // one-digit month or a 'T' between date and time fails here.
        if (Form[i] == 'd' ? !digit : text[i] != Form[i]) return std::nullopt;
    }
    const auto num = [text](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    Local_Time t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // Digits alone allow values like 99, so ranges are checked field by field: seconds may reach
    // 60, and the day is checked only against 1 to 31.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60)
        return std::nullopt;
    return t;
}

}  // namespace ks
