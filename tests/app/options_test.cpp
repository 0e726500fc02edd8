/*
 * Feeds argument lists to the command line parser and checks the options it fills in or the error
 * text it gives. Both come back in one result, and an empty error means the list was accepted. The
 * tests share no state and can run in any order. Messages are compared word for word or by their
 * beginning, so a change of wording in the parser has to be made here too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryOptionAndAScriptImpliesHeadless) {
    // The empty string after --ad-placement counts as a value, unlike an option that ends the
    // list. --headless is not passed, so the headless flag checked below can come only from
    // --script.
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
    // With no arguments the predictor is on, so the false above is the work of "off".
    EXPECT_TRUE(app::ParseOptions({}).options.predictor);
}

TEST(Options, RefusesWhatItDoesNotUnderstand) {
    EXPECT_EQ(app::ParseOptions({"--bogus"}).error, "unknown option \"--bogus\" (see --help)");
    EXPECT_EQ(app::ParseOptions({"--seed"}).error, "--seed needs a value");
    EXPECT_EQ(app::ParseOptions({"--seed", "x"}).error, "--seed expects a non-negative integer, got \"x\"");
    EXPECT_EQ(app::ParseOptions({"--dt", "0"}).error, "--dt expects seconds between 0 and 10, got \"0\"");
    EXPECT_EQ(app::ParseOptions({"--predictor", "no"}).error, "--predictor expects on or off, got \"no\"");
}

// A bad value is the option's fault, named as such, before any settings file is read.
TEST(Options, ChecksSettingValuesByTheSettingsRules) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" when accepted
    };
    // An error here need only be the start of the real message, which lets most refused cases stop
    // at "expects". The twenty-digit frame count is larger than a 64-bit integer can hold and must
    // be refused, not wrapped into range.
    const std::vector<Case> cases = {
        {{"--window", "100x100"}, "--window expects WxH (at least 90x160) or fullscreen, got \"100x100\""},
        {{"--window", "540x"}, "--window expects"},
        {{"--window", "x960"}, "--window expects"},
        {{"--window", "540x960x2"}, "--window expects"},
        {{"--window", "Fullscreen"}, "--window expects"},
        {{"--window", "fullscreen"}, ""},
        {{"--window=720x1280"}, ""},
        {{"--max-fps", "60"}, ""},
        {{"--max-fps", "5"}, "--max-fps expects a whole number of frames between 10 and 1000, got \"5\""},
        {{"--max-fps", "60.5"}, "--max-fps expects"},
        {{"--max-fps", "99999999999999999999"}, "--max-fps expects"},
        {{"--ui-scale", "0.05"}, "--ui-scale expects a factor between 0.1 and 10"},
        {{"--ui-scale", "0.1"}, ""},
    };
    for (const Case& c : cases) {
        std::string error = app::ParseOptions(c.args).error;
        // Accepted cases need their own branch: rfind with an empty prefix returns 0 for any text,
        // so the prefix check would pass even when an error was given.
        if (*c.error == 0)
            EXPECT_EQ(error, "") << c.args[0];
        else
            EXPECT_EQ(error.rfind(c.error, 0), 0u)
                << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": " << error;
    }
    EXPECT_EQ(app::ParseOptions({"--max-fps", "120"}).options.maxFps, 120);
}

}  // namespace
