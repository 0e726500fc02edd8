// The two battle choices kept in settings.json: read, written back by the
// battles, and given on the command line for scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/settings.h"

namespace {

namespace fs = std::filesystem;

TEST(BattleSettingsOptions, TakeTheSpeedsAndOnOffAndRefuseTheRest) {
    auto r = app::ParseOptions({"--battle-speed", "4", "--auto-continue=on"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.battleSpeed, 4);
    EXPECT_EQ(r.options.autoContinue, true);
    // The option is given here as two arguments and above in the --name=value form, so both
    // spellings are covered, as are both words the option takes.
    EXPECT_EQ(app::ParseOptions({"--auto-continue", "off"}).options.autoContinue, false);
    EXPECT_EQ(app::ParseOptions({"--battle-speed", "3"}).error, "--battle-speed expects 1, 2 or 4, got \"3\"");
    // "44" begins with an accepted digit, so it is refused only if the whole value is compared.
    EXPECT_EQ(app::ParseOptions({"--battle-speed", "44"}).error, "--battle-speed expects 1, 2 or 4, got \"44\"");
    EXPECT_EQ(app::ParseOptions({"--auto-continue", "yes"}).error, "--auto-continue expects on or off, got \"yes\"");
}

TEST(BattleSettingsFile, DefaultsAreWrittenAndAChangeIsSavedBesideTheOtherKeys) {
    // The process id keeps runs at the same time apart, and a folder left by an earlier process
    // with the same id is removed first.
    const fs::path dir = fs::temp_directory_path() / ("tornq-battle-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The file lacks both battle keys, so the 1 and false read below are defaults. The temporary
    // stream closes at the end of this statement, which puts the text on disk before LoadSettings
    // reads it.
    std::ofstream(dir / "settings.json") << R"({"time_server": "off", "window": "720x1280"})";
    app::Settings s = app::LoadSettings(dir.string());
    EXPECT_EQ(s.battleSpeed, 1);
    EXPECT_FALSE(s.autoContinue);
    s.battleSpeed = 2;
    s.autoContinue = true;
    ASSERT_TRUE(app::SaveSettings(dir.string(), s));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    const app::Settings back = app::LoadSettings(dir.string());
    EXPECT_EQ(back.battleSpeed, 2);
    EXPECT_TRUE(back.autoContinue);
    EXPECT_EQ(back.window, "720x1280");
    EXPECT_TRUE(back.timeServerOff());
    app::Options o;
    o.battleSpeed = 4;
    // Overrides go onto a copy, where the option's 4 replaces the saved 2.
    app::Settings run = back;
    app::ApplyOverrides(run, o);
    EXPECT_EQ(run.battleSpeed, 4);
    fs::remove_all(dir);
}

}  // namespace
