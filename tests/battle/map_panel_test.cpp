// Map selection: the list, the two boxes and their limits, the refusal
// without a team, and what a won battle adds on the way back.
#include "battle/map_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "state/save_read_store_data.h"
#include "tests/battle/battle_flow.h"

namespace battle_test {
namespace {

std::string TextAt(test_support::GameFixture& game, const std::string& path) {
    engine::Node* n = game.Find(path);
    return n && n->getComponent<engine::Text>() ? n->getComponent<engine::Text>()->text() : "<none>";
}

size_t Entries(test_support::GameFixture& game) { return game.Find("Middle/地图区域")->childCount(); }

// The entry's label is its second child, and i must be below Entries.
std::string EntryName(test_support::GameFixture& game, size_t i) {
    return game.Find("Middle/地图区域")->child(i)->child(1)->getComponent<engine::Text>()->text();
}

// Taps entry i of the list once the list has been laid out.
bool ClickEntry(test_support::GameFixture& game, size_t i) {
    game.Frames(1);
    return game.ClickNode(*game.Find("Middle/地图区域")->child(i));
}

// Follows the refusal all the way round: the box opens, starting brings up the prompt instead of a
// battle, and tapping the prompt away leads back to the list with the box closed.
TEST(MapPanel, ANewGameListsOneMapAndRefusesToStartWithoutATeam) {
    test_support::GameFixture game;
    game.Push(std::make_shared<NsBattle::MapPanel>());
    ASSERT_EQ(Entries(game), 1u);
    EXPECT_EQ(EntryName(game, 0), "第1图");
    // Both boxes are part of the panel from the start and are only switched on and off, so they
    // can be found while hidden.
    EXPECT_FALSE(game.Find("all")->activeSelf());
    EXPECT_FALSE(game.Find("tower")->activeSelf());

    ASSERT_TRUE(ClickEntry(game, 0));
    EXPECT_TRUE(game.Find("all")->activeSelf());
    EXPECT_EQ(TextAt(game, "all/ObjectImage/详情"), "层数：3\n推荐等级：1-5");
    EXPECT_EQ(TextAt(game, "all/ObjectImage/难度信息"), "简单\n难度系数：1.0\n掉落系数：1.0");
    ASSERT_TRUE(game.Click("all/ObjectImage/开始"));
    EXPECT_EQ(game.Top()->ClassName(), "PromptPanel");
    EXPECT_EQ(TextAt(game, "ObjectImage/提示信息"),
              "您未上阵角色，在<color=green>角色</color>背包中将角色拖拽到上阵栏！");
    ASSERT_TRUE(game.Click("ObjectImage"));
    EXPECT_EQ(game.Top()->ClassName(), "MapPanel");
    EXPECT_FALSE(game.Find("all")->activeSelf());
}

TEST(MapPanel, TheDifficultyStaysBetweenOneAndThreeAndIsSaved) {
    test_support::GameFixture game;
    game.Push(std::make_shared<NsBattle::MapPanel>());
    ASSERT_TRUE(ClickEntry(game, 0));
    // The difficulty is already 1 here, so this tap must change nothing.
    ASSERT_TRUE(game.Click("all/ObjectImage/减"));
    EXPECT_EQ(game.Data().CurDiffcultId, 1);
    // From 1 the three taps give 2, 3 and 3 again: the last one runs into the upper limit.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Click("all/ObjectImage/加"));
    EXPECT_EQ(game.Data().CurDiffcultId, 3);
    // Read back from the file, which shows that the choice is saved by the buttons themselves,
    // without a battle being started.
    EXPECT_EQ(SaveReadStoreData::Read()->CurDiffcultId, 3);
    EXPECT_EQ(TextAt(game, "all/ObjectImage/难度信息"), "困难\n难度系数：2.0\n掉落系数：2.0");
    // The box closes by a tap beside it, not by one inside it.
    ASSERT_TRUE(game.Click("all/ObjectImage"));
    EXPECT_TRUE(game.Find("all")->activeSelf());
}

TEST(MapPanel, TheStartLayerStaysBetweenOneAndTheHighestReached) {
    struct Case {
        int reached, chosen;
        const char* button;
        int expected;
    };
    // The steps of ten are cut off at the limits: 20 + 10 would be 30 and becomes 25, while 11 -
    // 10 lands on 1 exactly and 12 - 10 gives 2. The single steps hold at 25 and at 1, and 3 + 1 =
    // 4 shows the plain case.
    const Case cases[] = {{25, 20, "加10", 25}, {25, 11, "减10", 1}, {25, 12, "减10", 2},
                          {25, 25, "加", 25},   {25, 1, "减", 1},    {25, 3, "加", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.chosen));
        // Each case gets its own game, and the record is filled before the panel is pushed, so the
        // list is built with the tower in it.
        test_support::GameFixture game;
        game.Data().CurTowerLayer = c.reached;
        game.Data().ChoiceTowerLayer = c.chosen;
        game.Push(std::make_shared<NsBattle::MapPanel>());
        ASSERT_EQ(Entries(game), 2u);  // the map and, after it, the tower
        ASSERT_TRUE(ClickEntry(game, 1));
        ASSERT_TRUE(game.Click(std::string("tower/ObjectImage/") + c.button));
        EXPECT_EQ(game.Data().ChoiceTowerLayer, c.expected);
        // The number shown in the box must follow the record, not just the record change.
        EXPECT_EQ(TextAt(game, "tower/ObjectImage/层数"), std::to_string(c.expected));
    }
    test_support::GameFixture game;
    game.Data().CurTowerLayer = 25;
    game.Data().ChoiceTowerLayer = 25;
    game.Push(std::make_shared<NsBattle::MapPanel>());
    ASSERT_TRUE(ClickEntry(game, 1));
    EXPECT_EQ(TextAt(game, "tower/ObjectImage/装备品质加成"), "已挑战层数：25\n装备品质加成：240%");
}

TEST(MapPanel, AWonBattleAddsTheNewMapAndTheTowerOnTheWayBack) {
    BattleFlow run;
    run.Data().ChallengeMapId = 12;
    run.game.Push(std::make_shared<NsBattle::MapPanel>());
    ASSERT_EQ(Entries(run.game), 12u);
    run.game.Frames(1);
    // The twelfth entry lies far down the list and has to be in view before a tap can reach it.
    run.game.Find("Middle")->getComponent<engine::ScrollRect>()->setVerticalNormalizedPosition(1);  // scrolled down
    ASSERT_TRUE(ClickEntry(run.game, 11));
    ASSERT_TRUE(run.game.Click("all/ObjectImage/开始"));
    ASSERT_EQ(run.game.Top()->ClassName(), "BattlePanel");
    // The battle was opened by the panel's own button and not by the flow's OpenMap, so the flow
    // must be told which battle to drive before ClearAll. The class name checked above is what
    // makes the cast valid.
    run.battle = static_cast<NsBattle::FieldBattle*>(run.game.Top());
    ASSERT_EQ(run.ClearAll(), "挑战成功");
    // The end message lies on top and has to be tapped away before the button beneath it can be
    // reached.
    ASSERT_TRUE(run.game.Click("ObjectImage"));
    ASSERT_TRUE(run.game.Click("Down/返回"));
    ASSERT_EQ(run.game.Top()->ClassName(), "MapPanel");
    // The twelve maps and the tower. Map 12 is the last, so no further map joins the list.
    EXPECT_EQ(Entries(run.game), 13u);
    EXPECT_EQ(EntryName(run.game, 12), "试炼塔");
    // The win also sets the layer the tower will start from, and this is already in the file.
    EXPECT_EQ(SaveReadStoreData::Read()->ChoiceTowerLayer, 1);
}

// The counterpart of the test above for an ordinary map: winning map 1 adds map 2 and no tower, so
// the list grows from one entry to two.
TEST(MapPanel, TheNewestMapWonAddsOneEntry) {
    BattleFlow run;
    run.game.Push(std::make_shared<NsBattle::MapPanel>());
    ASSERT_TRUE(ClickEntry(run.game, 0));
    ASSERT_TRUE(run.game.Click("all/ObjectImage/开始"));
    // Needed for the same reason as above: ClearAll works on the battle set here.
    run.battle = static_cast<NsBattle::FieldBattle*>(run.game.Top());
    ASSERT_EQ(run.ClearAll(), "挑战成功");
    ASSERT_TRUE(run.game.Click("ObjectImage"));
    ASSERT_TRUE(run.game.Click("Down/返回"));
    ASSERT_EQ(Entries(run.game), 2u);
    EXPECT_EQ(EntryName(run.game, 1), "第2图");
}

}  // namespace
}  // namespace battle_test
