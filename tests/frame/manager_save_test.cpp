// Manager::Save on the running game: the record reaches the disk through the
// save writer's worker, and a write that fails there is told once.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/prompt_panel.h"
#include "state/save_read_store_data.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

bool TellsTheSaveFailed(GameFixture& game) {
    auto* prompt = dynamic_cast<NS_Main::PromptPanel*>(game.Top());
    return prompt && prompt->notifyInfo == SaveReadStoreData::kSaveFailedNotice;
}

TEST(ManagerSave, ABurstOfSavesLeavesTheNewestRecordOnDisk) {
    GameFixture game;
    auto& m = game.Manager();
    for (int gold = 1; gold <= 20; ++gold) {
        m.StoreData->GoldCoinNum = static_cast<float>(gold);
        m.Save();
    }
    m.FinishSaving();
    EXPECT_EQ(SaveReadStoreData::Read()->GoldCoinNum, 20.0f);
    EXPECT_FALSE(TellsTheSaveFailed(game));
}

// A temporary file that cannot be made (a folder in its place) fails the write
// on the worker; the next frame tells the player, and only once in the run.
TEST(ManagerSave, AWriteThatFailsOnTheWorkerIsToldInALaterFrameOnce) {
    GameFixture game;
    auto& m = game.Manager();
    const std::string save = SaveReadStoreData::SavePath;
    std::filesystem::create_directory(save + ".tmp");
    m.StoreData->GoldCoinNum = 5;
    m.Save();
    SaveReadStoreData::FinishSaving();  // the write has failed, and no one has looked yet
    game.Frames(1);
    ASSERT_TRUE(TellsTheSaveFailed(game));
    game.Manager().PanelManager->Pop();
    game.Frames(1);
    m.Save();
    m.FinishSaving();
    game.Frames(1);
    EXPECT_FALSE(TellsTheSaveFailed(game));
    EXPECT_NE(SaveReadStoreData::Read()->GoldCoinNum, 5.0f);  // the file on disk is as it was
}

}  // namespace
