// The browser build's floating-point text conversions must give what the
// desktop's <charconv> gives, value for value: the save's and the
// configuration's numbers read and print through them there.
#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

namespace fc = engine::float_chars;

// Text from the conversions under test. 64 characters are ample: the shortest text that identifies
// a double takes at most 24, as in -2.2250738585072014e-308.
template <class T>
std::string Ours(T v, bool scientific) {
    char b[64];
    auto r = scientific ? fc::toCharsScientific(b, b + sizeof b, v) : fc::toChars(b, b + sizeof b, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(b, r.ptr);
}

// The reference text. Without a format, std::to_chars picks the shorter of fixed and scientific
// notation, so Ours has to make the same choice.
template <class T>
std::string Library(T v, bool scientific) {
    char b[64];
    auto r = scientific ? std::to_chars(b, b + sizeof b, v, std::chars_format::scientific)
                        : std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

TEST(FloatChars, PrintsAsCharconvForManyFloats) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(7);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bits spread the values over all exponents, subnormals included; a uniform range
        // would give almost only large numbers.
        const float v = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // Infinities and NaNs have all exponent bits set, one pattern in 256, so about 780 of the
        // 200000 values are skipped.
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(Ours(v, false), Library(v, false)) << "bits " << std::bit_cast<uint32_t>(v);
        ASSERT_EQ(Ours(v, true), Library(v, true)) << "bits " << std::bit_cast<uint32_t>(v);
        ++checked;
    }
    // Guards against a loop that passes because it skipped nearly everything.
    EXPECT_GT(checked, 190000);
}

TEST(FloatChars, PrintsAsCharconvForNumbersOfTheGamesSize) {
    // Damage, gold and rates: where the quick path does the work.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> wide(0.f, 1e7f), small(0.f, 2.f);
    for (int i = 0; i < 100000; ++i) {
        // Rounding adds whole numbers, and the negated value adds the sign. Below 1e7 a float
        // holds every whole number exactly.
        for (float v : {wide(rng), small(rng), std::round(wide(rng)), -small(rng)}) {
            ASSERT_EQ(Ours(v, false), Library(v, false)) << "bits " << std::bit_cast<uint32_t>(v);
            ASSERT_EQ(Ours(v, true), Library(v, true)) << "bits " << std::bit_cast<uint32_t>(v);
        }
    }
}

TEST(FloatChars, PrintsAsCharconvForEveryPowerOfTwoAndItsNeighbours) {
    // Next to a power of two the rounding interval is lopsided: the hard case.
    for (int e = -149; e <= 127; ++e) {
        // 2^-149 is the smallest positive float and 2^127 the largest power of two. The lower
        // neighbour of the first is 0, so zero is covered too.
        const float p = std::ldexp(1.0f, e);
        for (float v : {p, std::nextafter(p, 0.f), std::nextafter(p, 1e38f)}) {
            ASSERT_EQ(Ours(v, false), Library(v, false)) << v;
            ASSERT_EQ(Ours(v, true), Library(v, true)) << v;
        }
    }
}

TEST(FloatChars, PrintsAsCharconvForGameLikeValues) {
    for (float v : {0.f, -0.f, 1.f, 0.1f, 0.5f, 1.5f, 100.f, 1e7f, 12345678.f, 1e-7f, 3.4028235e38f, 1e-45f, 0.12f,
                    0.25f, 1e12f, -2.5f, 9.999999f})
        EXPECT_EQ(Ours(v, false), Library(v, false)) << v;
    // 5e-324 is the smallest positive double; -0.0 must keep its sign in the text.
    for (double v : {0.1, 1.0 / 3, 1e300, 5e-324, 123456789012345678.0, -0.0})
        EXPECT_EQ(Ours(v, false), Library(v, false)) << v;
    EXPECT_EQ(Ours(std::numeric_limits<float>::infinity(), false), "inf");
    EXPECT_EQ(Ours(-std::numeric_limits<float>::infinity(), true), "-inf");
}

TEST(FloatChars, ReadsAsCharconv) {
    // Many of these are read only in part: "1.5e" gives 1.5 and stops before the e, "0x10" gives 0
    // and stops at the x. A leading plus or space is refused, and 1e39 is too large for a float.
    const char* texts[] = {"1.5",   "-0.25", "1e3",       "1E-3", "12.",  ".5",   "3.4028235e38", "1e39",
                           "1e-50", "inf",   "-Infinity", "nan",  "0x10", "1.5e", "1.5e+",        "+1",
                           " 1",    "",      "-",         ".",    "7abc", "1.2.3"};
    for (const char* t : texts) {
        const std::string s = t;
        // -7 appears in none of the texts, so it shows whether a failed read wrote to the result.
        float mine = -7, theirs = -7;
        auto a = fc::fromChars(s.data(), s.data() + s.size(), mine);
        auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
        EXPECT_EQ(a.ec, b.ec) << '"' << s << '"';
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << '"' << s << '"';
        // NaN is unequal to itself, so for it only the error code and the end position are
        // compared.
        if (b.ec == std::errc() && !std::isnan(theirs)) {
            EXPECT_EQ(mine, theirs) << '"' << s << '"';
        }
        if (b.ec != std::errc()) {
            EXPECT_EQ(mine, -7.f) << "untouched on failure: \"" << s << '"';
        }
    }
}

TEST(FloatChars, ReadsBackWhatItPrints) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 50000; ++i) {
        const double v = std::bit_cast<double>(rng());
        if (!std::isfinite(v)) continue;
        const std::string s = Ours(v, false);
        double back = 0;
        // back starts at 0, so a read that fails shows up as a mismatch below.
        fc::fromChars(s.data(), s.data() + s.size(), back);
        ASSERT_EQ(back, v) << s;
    }
}

}  // namespace
