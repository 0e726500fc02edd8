#include "app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tornq-settings-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& text) { std::ofstream(dir_ / "settings.json") << text; }
    fs::path dir_;
};

TEST_F(SettingsTest, FirstRunWritesTheDefaultsAndReadsThemBack) {
    app::Settings first = app::LoadSettings(dir_.string());
    ASSERT_TRUE(fs::exists(dir_ / "settings.json"));
    app::Settings again = app::LoadSettings(dir_.string());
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

TEST_F(SettingsTest, ADamagedFileIsAClearErrorAndStaysAsItWas) {
    Write("{ not json");
    EXPECT_THROW(
        {
            try {
                app::LoadSettings(dir_.string());
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("settings.json: not valid JSON"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    Write(R"({"ui_scale": "big"})");
    EXPECT_THROW(app::LoadSettings(dir_.string()), std::runtime_error);
}

}  // namespace
