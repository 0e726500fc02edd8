/*
 * Pins the exact text the formatting functions produce, so a change in rounding, sign or exponent
 * style shows up as a failed string comparison. One test fills numbered placeholders from
 * arguments of mixed types; the other two run tables of floats through the fixed-decimal and the
 * general form, then add direct calls for the short helpers, NaN, infinity and doubles. The tests
 * share no state.
 */
#include "config/text_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using NsBasic::Format;
using NsBasic::FormatF0;
using NsBasic::FormatFixed;
using NsBasic::FormatFixed1;
using NsBasic::FormatFixed3;
using NsBasic::FormatGeneral;

TEST(TextFormat, PlaceholdersInAnyOrderAndRepeated) {
    EXPECT_EQ(Format("{0}级{1}", 3, "勇者"), "3级勇者");
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", std::string("b")), "b-a-b");
    // Placeholders pick arguments by position, so {3} takes the 7, and arguments 1 and 2 may go
    // unused.
    EXPECT_EQ(Format("{3}级\n伤害 + {0}%", 1.5f, 0, 0, 7), "7级\n伤害 + 1.5%");
    // Doubled braces give one literal brace, so {{0}} comes out as {0} and is not filled in.
    EXPECT_EQ(Format("{{0}} {0}", 5), "{0} 5");
    // A placeholder without an argument, or not a number, stays as written.
    EXPECT_EQ(Format("{0}{1}{x}{}", 1), "1{1}{x}{}");
    EXPECT_EQ(Format("Lv{0}", -12L), "Lv-12");
}

TEST(TextFormat, FixedDecimalsRoundTheShortestDecimalHalfAwayFromZero) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 1.005f is stored slightly below 1.005 yet must give 1.01, so rounding has to work on the
    // shortest decimal and not on the binary value. A result of zero loses its sign, as -0.4f
    // shows.
    const Case cases[] = {
        {2.5f, 0, "3"},
        {3.5f, 0, "4"},
        {-2.5f, 0, "-3"},
        {2.4999f, 0, "2"},
        {0.125f, 2, "0.13"},
        {1.005f, 2, "1.01"},
        {0.25f, 1, "0.3"},
        {0.05f, 1, "0.1"},
        {0.04f, 1, "0.0"},
        {0.0005f, 3, "0.001"},
        {0.0004f, 3, "0.000"},
        {9.95f, 1, "10.0"},
        {999.5f, 0, "1000"},
        {0.6f, 0, "1"},
        {-0.4f, 0, "0"},
        {0.0f, 3, "0.000"},
        {-0.0f, 0, "0"},
        {1234567.0f, 0, "1234567"},
        {1e10f, 0, "10000000000"},
        {12.0f, 1, "12.0"},
        {0.1f, 3, "0.100"},
        {1.0f / 3, 3, "0.333"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    EXPECT_EQ(FormatF0(16.9f), "17");
    EXPECT_EQ(FormatFixed1(1.25f), "1.3");
    EXPECT_EQ(FormatFixed3(2.0005f), "2.001");
}

TEST(TextFormat, GeneralFormHasAtMostSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 9999999.5f has no exact float and becomes 10000000, whose eight digits call for an exponent,
    // while 1234567 still fits in seven.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {100.0f, "100"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.2345675f, "1.234568"},
        {9999999.5f, "1E+07"},
        {1e7f, "1E+07"},
        {123456.7f, "123456.7"},
        {3e38f, "3E+38"},
        {0.000123f, "0.000123"},
        {1.0f / 3, "0.3333333"},
        {2.0f / 3, "0.6666667"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
    EXPECT_EQ(FormatGeneral(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(FormatGeneral(0.1), "0.1");
    EXPECT_EQ(FormatGeneral(1.0 / 3), "0.333333333333333");
}

}  // namespace
