/*
 * Converts between calendar fields and a count of seconds with integer arithmetic, and builds the
 * clock on those conversions. Text passes through parse, which checks its shape, then valid, then
 * fromDateTime; format goes the other way through breakdown. A real clock stores its distance from
 * the machine's local time and adds the two whenever now is called, while a manual clock stores
 * the time itself. Both kinds share the pair of whole seconds and fraction that advance keeps in
 * step.
 */
#include "engine/platform/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Days between 1970-01-01 and a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so the leap day comes last and cannot shift the months before
    // it. January 1970 becomes month 10 of 1969, with March as 0.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first; the era then rounds
    // down and yoe stays within 0 to 399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365, or the last days of an era's later years
    // would count as the next year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

// The month indexes the table, so it must be 1 to 12; valid tests it before calling.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// A sign or a space fails as well. After a failure out may already hold part of the number.
bool digits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Rounds down where plain division rounds toward zero: -1 over 86400 gives -1, so breakdown(-1) is
// 1969-12-31 23:59:59.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

Clock Clock::real() { return Clock(true, 0); }

Clock Clock::manual(int64_t start) { return Clock(false, start); }

int64_t Clock::machineLocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromDateTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

int64_t Clock::now() const { return real_ ? machineLocalNow() + whole_ : whole_; }

void Clock::set(int64_t seconds) {
    whole_ = real_ ? seconds - machineLocalNow() : seconds;
    fraction_ = 0;
}

bool Clock::set(std::string_view text) {
    auto s = parse(text);
    if (!s) return false;
    set(*s);
    return true;
}

void Clock::advance(double seconds) {
    fraction_ += seconds;
    // Sixty steps of 1/60 make 0.99999999999999989: a whisker below is a whole second.
    double carry = std::floor(fraction_ + 1e-9);
    // A negative step borrows: -0.25 from a zero fraction takes one whole second and leaves 0.75.
    whole_ += int64_t(carry);
    // The tolerance may carry a second that was not quite full, and the clamp drops the tiny
    // negative remainder.
    fraction_ = std::max(0.0, fraction_ - carry);
}

int64_t Clock::localFromUtc(int64_t utc) const {
    if (!real_) return utc + utcOffset_;
    std::time_t t = std::time_t(utc);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return utc;
    return fromDateTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

DateTime Clock::breakdown(int64_t s) {
    int64_t days = floorDiv(s, 86400);
    int64_t rest = s - days * 86400;
    DateTime dt;
    civilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = int(rest / 3600);
    dt.minute = int(rest / 60 % 60);
    dt.second = int(rest % 60);
    return dt;
}

int64_t Clock::fromDateTime(const DateTime& dt) {
    return daysFromCivil(dt.year, dt.month, dt.day) * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
}

bool Clock::valid(const DateTime& dt) {
    return dt.year >= 1 && dt.year <= 9999 && dt.month >= 1 && dt.month <= 12 && dt.day >= 1 &&
           dt.day <= daysInMonth(dt.year, dt.month) && dt.hour >= 0 && dt.hour < 24 && dt.minute >= 0 &&
           dt.minute < 60 && dt.second >= 0 && dt.second < 60;
}

std::optional<int64_t> Clock::parse(std::string_view s) {
    DateTime dt;
    // Fixing the length first keeps the direct reads of the separators in bounds.
    if (s.size() != 10 && s.size() != 19) return std::nullopt;
    if (!digits(s, 0, 4, dt.year) || s[4] != '-' || !digits(s, 5, 2, dt.month) || s[7] != '-' ||
        !digits(s, 8, 2, dt.day))
        return std::nullopt;
    if (s.size() == 19 && (s[10] != ' ' || !digits(s, 11, 2, dt.hour) || s[13] != ':' || !digits(s, 14, 2, dt.minute) ||
                           s[16] != ':' || !digits(s, 17, 2, dt.second)))
        return std::nullopt;
    if (!valid(dt)) return std::nullopt;
    return fromDateTime(dt);
}

std::string Clock::format(int64_t seconds, std::string_view pattern) {
    DateTime dt = breakdown(seconds);
    std::string out;
    auto number = [&](int v, int width) {
        std::string n = std::to_string(v);
        if (int(n.size()) < width) out.append(size_t(width) - n.size(), '0');
        out += n;
    };
    for (size_t i = 0; i < pattern.size();) {
        std::string_view rest = pattern.substr(i);
        if (rest.starts_with("yyyy"))
            number(dt.year, 4), i += 4;
        else if (rest.starts_with("MM"))
            number(dt.month, 2), i += 2;
        else if (rest.starts_with("dd"))
            number(dt.day, 2), i += 2;
        else if (rest.starts_with("HH"))
            number(dt.hour, 2), i += 2;
        else if (rest.starts_with("mm"))
            number(dt.minute, 2), i += 2;
        else if (rest.starts_with("ss"))
            number(dt.second, 2), i += 2;
        else
            out += pattern[i++];
    }
    return out;
}

}  // namespace engine
