/*
 * Converts between date text and seconds since 1970, and steps a Clock in both of its modes.
 * Parsing and formatting apply no time zone, and parse returns an optional that is empty for text
 * it refuses. A manual clock moves by advance and set alone; a real one keeps running between
 * calls, so its readings are compared with a tolerance of two seconds.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ClockTest, SecondsAndDatesAgree) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    // The cases sit on edges: a leap day, the second before 1970 as -1, and 2147483648, one more
    // than a signed 32-bit integer holds.
    const Case cases[] = {
        {"1970-01-01 00:00:00", 0},  {"2024-02-29 23:59:59", 1709251199}, {"2000-03-01 00:00:00", 951868800},
        {"1969-12-31 23:59:59", -1}, {"2038-01-19 03:14:08", 2147483648},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Clock::parse(c.text), c.seconds) << c.text;
        EXPECT_EQ(Clock::format(c.seconds), c.text);
    }
    EXPECT_EQ(Clock::parse("2024-05-06"), Clock::parse("2024-05-06 00:00:00"));
    EXPECT_EQ(Clock::format(1709251199, "yyyy-MM-dd"), "2024-02-29");
    EXPECT_EQ(Clock::format(1709251199, "HH时mm分"), "23时59分");
    EXPECT_EQ(Clock::breakdown(1709251199), (DateTime{2024, 2, 29, 23, 59, 59}));
}

TEST(ClockTest, ParsingRefusesWhatIsNotADate) {
    for (const char* bad :
         {"", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-04-31", "2024-1-01", "2024-01-01 24:00:00",
          "2024-01-01 12:60:00", "2024-01-01T12:00:00", "2024-01-01 12:00:00 ", "20x4-01-01"}) {
        EXPECT_FALSE(Clock::parse(bad)) << bad;
    }
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    Clock clock = Clock::manual(*Clock::parse("2024-12-24 08:00:00"));
    EXPECT_FALSE(clock.followsRealClock());
    // 1.0 / 60 has no exact binary form, so the sixty steps may add up to slightly less than 1.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
    EXPECT_EQ(Clock::format(clock.now()), "2024-12-24 08:00:01");  // 60 frames of 1/60 s: a second
    clock.advance(86400);
    EXPECT_EQ(Clock::format(clock.now(), "yyyy-MM-dd"), "2024-12-25");
    EXPECT_TRUE(clock.set("2025-01-01 00:00:00"));
    // A refused text leaves the time as it was, which the next line checks.
    EXPECT_FALSE(clock.set("tomorrow"));
    EXPECT_EQ(Clock::format(clock.now()), "2025-01-01 00:00:00");
    clock.setUtcOffset(8 * 3600);
    EXPECT_EQ(clock.localFromUtc(0), 8 * 3600);
}

TEST(ClockTest, RealClockCanBeSetAndMoved) {
    Clock clock = Clock::real();
    EXPECT_TRUE(clock.followsRealClock());
    int64_t target = *Clock::parse("2030-06-01 12:00:00");
    clock.set(target);
    EXPECT_NEAR(double(clock.now()), double(target), 2);
    clock.advance(3600);
    EXPECT_NEAR(double(clock.now()), double(target + 3600), 2);
}

}  // namespace
}  // namespace engine
