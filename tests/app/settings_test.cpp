/*
 * Runs app::LoadSettings on real files in a scratch folder and checks both the settings it returns
 * and the report it fills. The fixture empties the folder before a test, the test puts a
 * settings.json there or leaves it out, and the load may itself write or move that file. Several
 * tests therefore load twice: the second load shows what the first one left on disk. Tests that
 * need a file-size limit or fewer rights do the load away from the test's own process state.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tornq-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by a run that ended before TearDown
        // is cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a load reads it.
    void Write(const std::string& text) { std::ofstream(dir_ / "settings.json") << text; }
    fs::path dir_;
};

TEST_F(SettingsTest, FirstRunWritesTheDefaultsAndReadsThemBack) {
    app::Settings first = app::LoadSettings(dir_.string());
    ASSERT_TRUE(fs::exists(dir_ / "settings.json"));
    app::Settings again = app::LoadSettings(dir_.string());
    // The server is compared with the first load, so its default may change without touching this
    // test; the next two defaults are pinned.
    EXPECT_EQ(again.timeServer, first.timeServer);
    EXPECT_EQ(again.adPlacementId, "local-rewarded");
    EXPECT_EQ(again.window, "540x960");
}

TEST_F(SettingsTest, KeysOverrideDefaultsAndTheCommandLineWins) {
    Write(R"({"time_server": "off", "ui_scale": 2})");
    app::Settings s = app::LoadSettings(dir_.string());
    EXPECT_TRUE(s.timeServerOff());
    EXPECT_DOUBLE_EQ(s.uiScale, 2);
    app::Options o;
    o.timeServer = "http://127.0.0.1:1/";
    app::ApplyOverrides(s, o);
    EXPECT_EQ(s.timeServer, "http://127.0.0.1:1/");
}

// An unusable file never stops the game: it is moved aside, the defaults are
// used and written in its place, and the player is told.
TEST_F(SettingsTest, AnUnusableFileIsKeptAsideAndTheDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        // A fragment looked for inside the message, so the rest of the wording is free to change.
        const char* error;
    };
    // A FIFO opened for reading blocks until a writer comes, so a loader that opened the file
    // before looking at its type would hang on the last case.
    const std::vector<Case> cases = {
        {"empty, as a full disk left it", [](const fs::path& f) { std::ofstream{f}; }, "not valid JSON at byte 1"},
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{ not json"; }, "not valid JSON"},
        {"not an object", [](const fs::path& f) { std::ofstream(f) << "[1]"; }, "expected a JSON object"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        // This also drops the file kept aside by the case before, so the one found below belongs
        // to this case.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(dir_ / "settings.json");
        app::SettingsReport report;
        app::Settings s = app::LoadSettings(dir_.string(), &report);
        EXPECT_EQ(s.window, "540x960") << c.what;
        EXPECT_TRUE(report.unreadable) << c.what;
        EXPECT_NE(report.error.find(c.error), std::string::npos) << c.what << ": " << report.error;
        // Fatal, because an empty name would make the next checks pass for nothing: dir_ / ""
        // exists, and an empty string is found in any text.
        ASSERT_FALSE(report.keptAs.empty()) << c.what;
        EXPECT_TRUE(fs::exists(dir_ / report.keptAs)) << c.what;
        EXPECT_NE(report.Notice().find(report.keptAs), std::string::npos) << c.what;
        // The defaults now stand in its place, and the next start reads them quietly.
        app::SettingsReport next;
        app::LoadSettings(dir_.string(), &next);
        EXPECT_FALSE(next.unreadable) << c.what << ": " << next.error;
        EXPECT_TRUE(next.Notice().empty()) << c.what;
    }
}

// Values of the wrong kind cost only their own keys: the file is kept aside,
// the readable keys stay in use and are written back with defaults for the rest.
TEST_F(SettingsTest, WrongKindsOfValueKeepTheReadableKeys) {
    struct Case {
        const char* json;
        // Order counts, and it is not the file's order: the fourth case writes max_fps before font
        // but expects font first.
        std::vector<std::string> badKeys;
    };
    // A value of the right type but outside its rules is as bad as a wrong type: "100x100" is a
    // string and 3 a number, yet both keys are listed.
    const std::vector<Case> cases = {
        {R"({"time_server": "off", "ui_scale": "big"})", {"ui_scale"}},
        {R"({"time_server": "off", "window": 540})", {"window"}},
        {R"({"time_server": "off", "window": "100x100", "max_fps": 59.5})", {"window", "max_fps"}},
        {R"({"time_server": "off", "max_fps": 3, "font": null})", {"font", "max_fps"}},
        {R"({"time_server": "off", "ui_scale": 1e9, "ad_placement_id": true})", {"ad_placement_id", "ui_scale"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write(c.json);
        app::SettingsReport report;
        app::Settings s = app::LoadSettings(dir_.string(), &report);
        EXPECT_TRUE(s.timeServerOff()) << c.json;  // the readable key is kept
        EXPECT_EQ(s.window, "540x960") << c.json;
        EXPECT_EQ(s.maxFps, 60) << c.json;
        EXPECT_DOUBLE_EQ(s.uiScale, 1) << c.json;
        EXPECT_EQ(report.badKeys, c.badKeys) << c.json;
        EXPECT_TRUE(report.unreadable) << c.json;
        for (const std::string& k : c.badKeys) {
            // The quotes make the match a whole key name, not a piece of another word.
            EXPECT_NE(report.error.find("\"" + k + "\""), std::string::npos) << report.error;
            EXPECT_NE(report.Notice().find(k), std::string::npos) << report.Notice();
        }
        ASSERT_FALSE(report.keptAs.empty()) << c.json;
        std::ifstream kept(dir_ / report.keptAs);
        // The kept file must hold the player's text byte for byte, not the repaired settings.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.json);
        EXPECT_NE(report.Notice().find(report.keptAs), std::string::npos) << report.Notice();
        // What was written back reads quietly and keeps what was readable.
        app::SettingsReport next;
        app::Settings again = app::LoadSettings(dir_.string(), &next);
        EXPECT_FALSE(next.unreadable) << c.json << ": " << next.error;
        EXPECT_TRUE(again.timeServerOff()) << c.json;
    }
}

TEST_F(SettingsTest, ValuesInsideTheirRulesAreRead) {
    Write(R"({"window": "fullscreen", "max_fps": 144, "ui_scale": 0.5})");
    app::SettingsReport report;
    app::Settings s = app::LoadSettings(dir_.string(), &report);
    EXPECT_FALSE(report.unreadable) << report.error;
    EXPECT_EQ(s.window, "fullscreen");
    EXPECT_EQ(s.maxFps, 144);
    EXPECT_DOUBLE_EQ(s.uiScale, 0.5);
}

// The defaults are written as the save is: a write that fails part way (a
// full disk, here a file-size limit) leaves no settings.json at all, never a
// cut one.
TEST_F(SettingsTest, AWriteThatFailsLeavesNoCutFile) {
    // The limit and the ignored signal stay with the child process, so the test runner can still
    // write its own output.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process; ignored, the write past the limit returns an
        // error that the loader can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        app::SettingsReport report;
        app::LoadSettings(dir_.string(), &report);
        // _exit leaves without running TearDown or flushing test output copied by the fork. Status
        // 0 means that an error was reported.
        _exit(report.error.empty() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not reported";
    EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
    app::SettingsReport report;
    app::LoadSettings(dir_.string(), &report);
    EXPECT_TRUE(report.error.empty()) << report.error;
    EXPECT_FALSE(report.unreadable);
}

// A data folder the game may not write to: the defaults, and no fault.
TEST_F(SettingsTest, AReadOnlyFolderRunsWithTheDefaults) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string dir = dir_.string();
    // Mode bits do not hold back a process with root's rights, hence the wrapper. The checks are
    // folded into 0 or 1, and a missing file that cannot be written gives an error without
    // counting as unreadable.
    EXPECT_EQ(unprivileged::Run([&] {
                  app::SettingsReport report;
                  app::Settings s = app::LoadSettings(dir, &report);
                  return s.window == "540x960" && !report.unreadable && !report.error.empty() ? 0 : 1;
              }),
              0);
    // Entries cannot be removed from a folder without write permission, so the rights come back
    // before TearDown.
    fs::permissions(dir_, fs::perms::owner_all);
}

}  // namespace
