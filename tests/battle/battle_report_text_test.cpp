// The battle report's numbers as a phone line holds them.
#include "battle/battle_report_text.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleReportText, AmountsRatesAndDurations) {
    // The unit is chosen after rounding: 9999.6 rounds to 10000 and reads 1.0万, and 99999999 would
    // be 10000.0万, so it reads 1.0亿.
    const struct {
        double value;
        const char* text;
    } amounts[] = {{0, "0"},
                   {9999.4, "9999"},
                   {9999.6, "1.0万"},
                   {12345, "1.2万"},
                   {99999999, "1.0亿"},
                   {99940000, "9994.0万"},
                   {123456789, "1.2亿"},
                   {-20000, "-2.0万"}};
    for (const auto& a : amounts) EXPECT_EQ(NsBattle::ShortAmount(a.value), a.text) << a.value;

    // 535 * 3600 / 60 = 32100.
    EXPECT_DOUBLE_EQ(NsBattle::PerHour(535, 60), 32100);
    EXPECT_DOUBLE_EQ(NsBattle::PerHour(535, 0), 0);  // nothing before any time has passed

    // Seconds are cut, not rounded, and left out from one hour up: 7505 is 2 * 3600 + 5 * 60 + 5,
    // and the last 5 goes.
    const struct {
        double seconds;
        const char* text;
    } durations[] = {{0, "0秒"},         {59.9, "59秒"},     {60, "1分0秒"}, {3599, "59分59秒"},
                     {3600, "1小时0分"}, {7505, "2小时5分"}, {-3, "0秒"}};
    for (const auto& d : durations) EXPECT_EQ(NsBattle::Duration(d.seconds), d.text) << d.seconds;
}

}  // namespace
