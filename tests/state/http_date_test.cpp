#include "state/net/http_date.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int64_t k1994 = 784111777;  // 1994-11-06 08:49:37 UTC

TEST(HttpDate, ReadsTheFixedFormAndBothOlderForms) {
    struct Case {
        const char* text;
        int referenceYear;
        int64_t utc;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 2024, k1994},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 2024, k1994},
        {"Sun Nov  6 08:49:37 1994", 2024, k1994},
        {"Sun Nov 06 08:49:37 1994", 2024, k1994},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 2024, 1709251199},
        // Two-digit years: at most 50 years ahead of the reference year, else the century before.
        {"Tuesday, 01-Jan-30 00:00:00 GMT", 2024, 1893456000},
        {"Tuesday, 01-Jan-80 00:00:00 GMT", 2024, 315532800},
        {"Tuesday, 01-Jan-80 00:00:00 GMT", 2070, 3471292800},
        // A leap second is the next second.
        {"Sat, 31 Dec 2016 23:59:60 GMT", 2024, 1483228800},
        // The day's name is not checked against the date.
        {"Mon, 06 Nov 1994 08:49:37 GMT", 2024, k1994},
    };
    for (const Case& c : cases) {
        std::optional<int64_t> got = ParseHttpDate(c.text, c.referenceYear);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.utc) << c.text;
    }
}

TEST(HttpDate, RefusesAnythingOffTheForms) {
    for (const char* text : {
             "",
             "garbage",
             "1714651200",
             "sun, 06 Nov 1994 08:49:37 GMT",  // names are case-sensitive
             "Sun, 06 nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 08:49:37 gmt",
             "Sun, 06 Nov 1994 08:49:37 UTC",
             "Sun, 06 Nov 1994 08:49:37 +0000",
             "Sun, 6 Nov 1994 08:49:37 GMT",  // the fixed form has two-digit days
             "Sun, 06 Nov 94 08:49:37 GMT",
             "Sun,  06 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 08:49:37 GMT ",  // trailing text
             "Sun, 06 Nov 1994 8:49:37 GMT",
             "Sun, 31 Feb 1994 08:49:37 GMT",  // no such day
             "Sun, 00 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 24:00:00 GMT",
             "Sun, 06 Nov 1994 08:60:00 GMT",
             "Sun, 06 Nov 1994 08:49:61 GMT",
             "Sun, 06 Nov 0000 08:49:37 GMT",
             "Sun, 06-Nov-94 08:49:37 GMT",  // the older form needs the long day name
             "Sunday, 06-Nov-1994 08:49:37 GMT",
             "Sun Nov 6 08:49:37 1994",  // asctime pads a one-digit day with a space
             "Sun Nov  6 08:49:37 1994 GMT",
             "Sun Nov  6 08:49:37 94",
         })
        EXPECT_FALSE(ParseHttpDate(text, 2024)) << '"' << text << '"';
}

}  // namespace
