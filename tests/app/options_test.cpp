#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryOptionAndAScriptImpliesHeadless) {
    auto r = app::ParseOptions({"--script", "a.txt", "--seed", "7", "--dt=0.5", "--clock", "2026-01-01 00:00:00",
                                "--time-server", "off", "--ad-placement", "", "--data-dir", "d", "--predictor", "off"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.script, "a.txt");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_DOUBLE_EQ(r.options.dt, 0.5);
    EXPECT_EQ(r.options.clock, "2026-01-01 00:00:00");
    EXPECT_EQ(r.options.timeServer, "off");
    EXPECT_EQ(r.options.adPlacementId, "");
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_FALSE(r.options.predictor);
    EXPECT_TRUE(app::ParseOptions({}).options.predictor);
}

TEST(Options, RefusesWhatItDoesNotUnderstand) {
    EXPECT_EQ(app::ParseOptions({"--bogus"}).error, "unknown option \"--bogus\" (see --help)");
    EXPECT_EQ(app::ParseOptions({"--seed"}).error, "--seed needs a value");
    EXPECT_EQ(app::ParseOptions({"--seed", "x"}).error, "--seed expects a non-negative integer, got \"x\"");
    EXPECT_EQ(app::ParseOptions({"--dt", "0"}).error, "--dt expects seconds between 0 and 10, got \"0\"");
    EXPECT_EQ(app::ParseOptions({"--predictor", "no"}).error, "--predictor expects on or off, got \"no\"");
}

}  // namespace
