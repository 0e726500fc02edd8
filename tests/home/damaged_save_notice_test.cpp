// A save that cannot be read is kept aside, and the start screen says plainly
// what happened before the player goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/prompt_panel.h"
#include "state/save_read_store_data.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// Prepares the data folder in a callback handed to the fixture, so the game finds a damaged,
// backed-up or out-of-range save when it starts. The tests then expect a prompt on top, read its
// text and check which data the game went on with. A save without a usable backup leads to a new
// game, and a good backup is loaded instead.
TEST(DamagedSave, TheStartScreenTellsThatANewGameBeganAndTheFileWasKept) {
    test_support::GameFixture game({}, "off", [](const fs::path& dir) {
        std::ofstream(dir / "tornq_game.data", std::ios::binary) << "this is no save file";
    });
    auto* prompt = dynamic_cast<NS_Main::PromptPanel*>(game.Top());
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(prompt->notifyInfo.find("存档文件已损坏"), std::string::npos) << prompt->notifyInfo;
    EXPECT_NE(prompt->notifyInfo.find("tornq_game.data.damaged-"), std::string::npos) << prompt->notifyInfo;
    bool kept = false;
    // Only the start of the name is compared, since rfind with position 0 matches nothing but a
    // prefix and the rest of the name is left open.
    for (const auto& e : fs::directory_iterator(game.DataDir()))
        kept |= e.path().filename().string().rfind("tornq_game.data.damaged-", 0) == 0;
    EXPECT_TRUE(kept);
    ASSERT_TRUE(game.Click("ObjectImage"));
    EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);
}

TEST(DamagedSave, AGoodBackupIsLoadedAndSaid) {
    test_support::GameFixture game({}, "off", [](const fs::path& dir) {
        SaveReadStoreData::SetDataFolder(dir.string());
        StoreData older;
        older.GoldCoinNum = 4321;
        ASSERT_TRUE(SaveReadStoreData::Save(older));
        ASSERT_TRUE(SaveReadStoreData::Save(older));  // the second save keeps the first as the backup
        std::ofstream(dir / "tornq_game.data", std::ios::binary | std::ios::trunc) << "damaged";
    });
    auto* prompt = dynamic_cast<NS_Main::PromptPanel*>(game.Top());
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(prompt->notifyInfo.find("已从备份恢复"), std::string::npos) << prompt->notifyInfo;
    // A new game would have 10000 gold, so 4321 proves that the backup was read.
    EXPECT_EQ(game.Data().GoldCoinNum, 4321);
}

}  // namespace

namespace {

// The file itself is well formed here and only its value is out of range. It was saved once, so
// there is no earlier save to fall back on and the game starts anew with rank 1. The load report
// names the field and the value.
TEST(DamagedSave, ARecordWithValuesOutsideTheTablesIsTreatedAsDamaged) {
    test_support::GameFixture game({}, "off", [](const fs::path& dir) {
        SaveReadStoreData::SetDataFolder(dir.string());
        StoreData hostile;
        hostile.RankId = 99;
        ASSERT_TRUE(SaveReadStoreData::Save(hostile));
    });
    auto* prompt = dynamic_cast<NS_Main::PromptPanel*>(game.Top());
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(prompt->notifyInfo.find("存档文件已损坏"), std::string::npos) << prompt->notifyInfo;
    EXPECT_EQ(game.Data().RankId, 1);
    EXPECT_NE(game.Manager().LoadReport.error.find("RankId is 99"), std::string::npos) << game.Manager().LoadReport.error;
}

}  // namespace
