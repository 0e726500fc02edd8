// The executable itself: bad input stops it with a message that names the
// file, the place and the fault, and the exit status of the automation
// interface (1 a failed check, 2 a malformed script, 3 a start-up fault).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

class ExitStatus : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tornq-exit-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // A resource folder that is the built one except for the files a test replaces.
    fs::path ResourcesWith(const std::string& relative, const std::string& text) {
        const fs::path root = dir_ / "res";
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(TORNQ_RESOURCES_DIR)) {
            if (relative.rfind(e.path().filename().string(), 0) == 0) continue;
            fs::create_symlink(e.path(), root / e.path().filename());
        }
        const fs::path target = root / relative;
        // Copy the folder holding the replaced file so that its siblings stay.
        fs::path src = fs::path(TORNQ_RESOURCES_DIR) / fs::path(relative).begin()->string();
        if (fs::is_directory(src)) fs::copy(src, root / src.filename(), fs::copy_options::recursive);
        Write(target, text);
        return root;
    }
    Outcome Tornq(const std::string& args, const std::string& scriptText = "", const fs::path& resources = {}) {
        const fs::path script = dir_ / "script.txt";
        Write(script, scriptText);
        std::string cmd = std::string("'") + TORNQ_BINARY + "' --headless --data-dir '" + (dir_ / "data").string() +
                          "' --resources '" + (resources.empty() ? fs::path(TORNQ_RESOURCES_DIR) : resources).string() +
                          "' --time-server off " + args;  // no request leaves the machine
        if (args.find("--script") == std::string::npos && !scriptText.empty()) cmd += " --script '" + script.string() + "'";
        cmd += " >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        Outcome r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = Slurp(dir_ / "out");
        r.err = Slurp(dir_ / "err");
        return r;
    }
    fs::path dir_;
};

TEST_F(ExitStatus, AScriptThatRunsToItsEndExitsZero) {
    Outcome r = Tornq("", "expect-top StartPanel\nstate GoldCoinNum\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "GoldCoinNum: 10000\n");
}

TEST_F(ExitStatus, AFailedCheckOrAWrongPathIsOneAndNamesTheLine) {
    Outcome r = Tornq("", "top\n\nexpect-top MainPanel\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script.txt:3: expect-top: expected MainPanel, found StartPanel"), std::string::npos) << r.err;
    r = Tornq("", "click 没有这个按钮\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script.txt:1: 没有这个按钮: no node"), std::string::npos) << r.err;
}

TEST_F(ExitStatus, AButtonUnderAnOverlayCannotBeClicked) {
    Outcome r = Tornq("", "click 开始游戏\nexpect-top PromptPanel\nclick ObjectImage\nexpect-top StartPanel\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // With the prompt open, the start panel is not on top; its button is covered.
    r = Tornq("", "click 开始游戏\nclick 开始游戏\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script.txt:2:"), std::string::npos) << r.err;
}

TEST_F(ExitStatus, AMalformedScriptIsTwoAndRunsNothing) {
    Outcome r = Tornq("", "save\nfrobnicate\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script.txt:2: unknown command \"frobnicate\""), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "tornq_game.data"));
    EXPECT_EQ(Tornq("--bogus").status, 2);
}

TEST_F(ExitStatus, AConfigurationFaultIsThreeAndNamesThePlace) {
    std::string config = Slurp(fs::path(TORNQ_RESOURCES_DIR) / "config.txt");
    const std::string marker = "$start$MapDataList";
    const size_t at = config.find(marker);
    ASSERT_NE(at, std::string::npos);
    config.insert(at + marker.size() + 1, "1$|$坏地图$|$一$|$5$|$5$|$1$|$2$|$3$|$1$|$1$|$Arts/map/x\n");
    Outcome r = Tornq("", "top\n", ResourcesWith("config.txt", config));
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("section \"MapDataList\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("field 2"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "tornq_game.data"));  // stopped before any state was touched
}

TEST_F(ExitStatus, AMalformedTemplateStopsStartUpNamingTheFile) {
    Outcome r = Tornq("", "top\n", ResourcesWith("Prefabs/Panel/StartPanel.json", "{\"name\": \"StartPanel\", \"children\": [1]}"));
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("StartPanel.json"), std::string::npos) << r.err;
}

// A font that is there but no font still stops start-up, naming the file; one
// that is not there at all is the command line's fault.
TEST_F(ExitStatus, AFontThatCannotBeUsedIsAClearFault) {
    Write(dir_ / "not-a-font.ttc", "plain text");
    Outcome r = Tornq("--font " + (dir_ / "not-a-font.ttc").string(), "top\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("not-a-font.ttc"), std::string::npos) << r.err;
    r = Tornq("--font /no/such/font.ttc", "top\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--font expects a font file that exists, got \"/no/such/font.ttc\""), std::string::npos)
        << r.err;
}

TEST_F(ExitStatus, AnUnreadableSettingsFileNeverStopsTheGame) {
    Write(dir_ / "data" / "settings.json", "");  // as a full disk on the first start left it
    Outcome r = Tornq("", "expect-top PromptPanel\nexpect-contains ObjectImage/提示信息 settings.json.damaged-\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("settings.json: not valid JSON"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "data" / "tornq_game.data"));
}

TEST_F(ExitStatus, ASettingOfTheWrongKindKeepsTheRestAndTellsThePlayer) {
    Write(dir_ / "data" / "settings.json", R"({"ad_placement_id": "", "window": "100x100"})");
    Outcome r = Tornq("",
                      "expect-top PromptPanel\nexpect-contains ObjectImage/提示信息 window 的值无法使用\n"
                      "expect-contains ObjectImage/提示信息 settings.json.damaged-\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\"window\" has the wrong type or value (\"100x100\")"), std::string::npos) << r.err;
    EXPECT_NE(Slurp(dir_ / "data" / "settings.json").find(R"("ad_placement_id": "")"), std::string::npos);
}

// The command line's own fault: exit 2, naming the option and not the file.
TEST_F(ExitStatus, ABadOptionValueIsTwoAndNamesTheOption) {
    for (const char* args : {"--window 100x100", "--clock 2024-13-01", "--max-fps 0"}) {
        Outcome r = Tornq(args, "top\n");
        EXPECT_EQ(r.status, 2) << args;
        const std::string option = std::string(args).substr(0, std::string(args).find(' '));
        EXPECT_NE(r.err.find(option + " expects"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("settings.json"), std::string::npos) << r.err;
    }
}

// A font named in settings.json that has gone since: the installed font, not a stop.
TEST_F(ExitStatus, AFontSettingThatHasGoneFallsBackToTheInstalledFont) {
    Write(dir_ / "data" / "settings.json", R"({"font": "/no/such/font.ttc"})");
    Outcome r = Tornq("", "expect-top PromptPanel\nexpect-contains ObjectImage/提示信息 font 的值无法使用\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// A data folder the game may not write to, with no settings.json: it runs with
// the defaults and tells the player once that progress cannot be saved.
TEST_F(ExitStatus, AReadOnlyDataFolderRunsAndTellsOnceThatNothingIsSaved) {
    fs::permissions(dir_, fs::perms::all);  // the script and its output stay writable
    fs::permissions(dir_ / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Outcome r;
    const int status = unprivileged::Run([&] {
        r = Tornq("",
                  "expect-top PromptPanel\nexpect-contains ObjectImage/提示信息 保存失败\nclick .\nexpect-top "
                  "StartPanel\nsave\nexpect-top StartPanel\n");
        return r.status;
    });
    fs::permissions(dir_ / "data", fs::perms::owner_all);
    EXPECT_EQ(status, 0) << Slurp(dir_ / "err");
    EXPECT_FALSE(fs::exists(dir_ / "data" / "settings.json"));
}

TEST_F(ExitStatus, TheReasonASaveWasRefusedIsLogged) {
    Write(dir_ / "data" / "tornq_game.data", "not a save");
    Outcome r = Tornq("", "top\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("save: tornq_game.data: at byte 1: the file does not start with a serialization header"),
              std::string::npos)
        << r.err;
}

}  // namespace
