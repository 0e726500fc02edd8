// The batch-sell and auto-sell dialogs: the stored choice shown without a
// write, each change saved at once, and what each button does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/toggle.h"
#include "items/auto_sell_panel.h"
#include "items/batch_panel.h"
#include "state/save_read_store_data.h"
#include "tests/items/item_panels.h"

namespace {

using test_support::GameFixture;

// The file on disk, once the saves handed to the worker are written.
std::string SaveBytes(GameFixture& game) {
    // The save is written by a worker, so without this wait the read could race it and the
    // comparison of two snapshots would depend on timing.
    SaveReadStoreData::FinishSaving();
    std::ifstream in(game.DataDir() / "tornq_game.data", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The toggle is the first child of its row, and a missing row gives null. ToggleOf dereferences
// the result directly, so its index must be a row the open dialog has: 0 to 5 for batch, 0 to 4
// for auto-sell.
engine::Node* ToggleNode(GameFixture& game, int i) {
    engine::Node* row = item_panels::ChildOf(game, "ObjectImage/多选区", i);
    return row ? row->child(0) : nullptr;
}

engine::Toggle* ToggleOf(GameFixture& game, int i) { return ToggleNode(game, i)->getComponent<engine::Toggle>(); }

TEST(GradeChoice, OpeningShowsTheStoredChoiceAndWritesNothing) {
    for (bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "batch" : "auto-sell");
        GameFixture game;
        // A reference to the record's pointer rather than a copy of it, so the checks after
        // closing read whichever list the record holds by then, even if the panel put a new one in
        // its place.
        auto& stored = batch ? game.Data().BatchSellBools : game.Data().AutoSellBools;
        (*stored)[1] = (*stored)[3] = 1;
        // Saved before the dialog opens, so that the file already holds grades 1 and 3 and serves
        // as the baseline.
        game.Manager().Save();
        const std::string before = SaveBytes(game);
        if (batch)
            game.Push(std::make_shared<NsItems::BatchPanel>(nullptr));
        else
            game.Push(std::make_shared<NsItems::AutoSellPanel>());
        game.Frames(1);
        ASSERT_EQ(game.Find("ObjectImage/多选区")->childCount(), batch ? 6u : 5u);
        for (int i = 0; i < (batch ? 6 : 5); ++i) EXPECT_EQ(ToggleOf(game, i)->isOn(), i == 1 || i == 3) << i;
        EXPECT_EQ(item_panels::TextIn(item_panels::ChildOf(game, "ObjectImage/多选区", 2), "品级/Text"), "精良");
        EXPECT_EQ(SaveBytes(game), before);
        // Auto-sell's close saves nothing either; batch's close saves the unchanged record.
        ASSERT_TRUE(game.Click("ObjectImage/关闭"));
        EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
        EXPECT_EQ((*stored)[1], 1);
        EXPECT_EQ((*stored)[0], 0);
    }
}

TEST(GradeChoice, EachChangeIsSavedAtOnceAndBatchCloseSellsNothing) {
    GameFixture game;
    game.Data().EquipDataList->push_back(item_panels::Equip(5, 0, 70));
    int sold = 0;
    game.Push(std::make_shared<NsItems::BatchPanel>([&] { ++sold; }));
    game.Frames(1);
    // The first click turns row 4 on and the second turns it off. The file is read back after each
    // with neither dialog button pressed, so the 1 and then the 0 come from the clicks themselves.
    ASSERT_TRUE(game.ClickNode(*ToggleNode(game, 4)));
    EXPECT_EQ((*item_panels::Saved()->BatchSellBools)[4], 1);
    ASSERT_TRUE(game.ClickNode(*ToggleNode(game, 4)));
    EXPECT_EQ((*item_panels::Saved()->BatchSellBools)[4], 0);
    // Row 5 is left on and the dialog closed: the callback must not run, yet the choice must stay
    // in the file for the second opening below.
    ASSERT_TRUE(game.ClickNode(*ToggleNode(game, 5)));
    ASSERT_TRUE(game.Click("ObjectImage/关闭"));
    EXPECT_EQ(sold, 0);
    EXPECT_EQ((*item_panels::Saved()->BatchSellBools)[5], 1);

    game.Push(std::make_shared<NsItems::BatchPanel>([&] { ++sold; }));
    game.Frames(1);
    EXPECT_TRUE(ToggleOf(game, 5)->isOn());  // kept for the next time
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
}

TEST(GradeChoice, AnOlderSaveWithoutTheChoicesGetsSixUnchosenGrades) {
    GameFixture game;
    game.Data().AutoSellBools = nullptr;
    // One list is absent and the other holds two entries, both 1. Opening the panels brings each
    // to six: the short one keeps its 1 at index 1 and reads 0 at index 5.
    game.Data().BatchSellBools = std::make_shared<std::vector<uint8_t>>(2, 1);
    game.Push(std::make_shared<NsItems::AutoSellPanel>());
    game.Frames(1);
    // The list has six entries although the auto-sell dialog shows five rows, so its length must
    // not be taken from the row count.
    ASSERT_EQ(game.Data().AutoSellBools->size(), 6u);
    EXPECT_FALSE(ToggleOf(game, 4)->isOn());
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    game.Push(std::make_shared<NsItems::BatchPanel>(nullptr));
    game.Frames(1);
    ASSERT_EQ(game.Data().BatchSellBools->size(), 6u);
    EXPECT_TRUE(ToggleOf(game, 1)->isOn());
    EXPECT_FALSE(ToggleOf(game, 5)->isOn());
}

}  // namespace
