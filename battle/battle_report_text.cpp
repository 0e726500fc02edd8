/*
 * Turns the report's raw amounts and seconds into short text, choosing units by size.
 */
#include "battle/battle_report_text.h"

#include <cmath>

#include "config/text_format.h"

namespace NsBattle {

std::string ShortAmount(double value) {
    // The unit is chosen by the number as it will read: 9999.6 reads "1.0万", not "10000".
    const double a = std::fabs(value);
    if (std::round(a) < 1e4) return NsBasic::FormatF0(static_cast<float>(value));
    // Rounding to thousands matches one decimal of 万: 99,999,600 rounds to 100000 and so reads
    // "1.0亿", not "10000.0万".
    if (std::round(a / 1e3) < 1e5) return NsBasic::FormatFixed1(static_cast<float>(value / 1e4)) + "万";
    return NsBasic::FormatFixed1(static_cast<float>(value / 1e8)) + "亿";
}

double PerHour(double amount, double seconds) { return seconds > 0 ? amount * 3600 / seconds : 0; }

std::string Duration(double seconds) {
    const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    // 3725 seconds give h 1, m 2 and r 5, shown as "1小时2分"; seconds are dropped once there are
    // hours.
    const long long h = s / 3600, m = s % 3600 / 60, r = s % 60;
    if (h > 0) return NsBasic::Format("{0}小时{1}分", h, m);
    if (m > 0) return NsBasic::Format("{0}分{1}秒", m, r);
    return NsBasic::Format("{0}秒", r);
}

}  // namespace NsBattle
