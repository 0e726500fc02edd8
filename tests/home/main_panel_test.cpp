// The home panel on the running game: its top bar, the buttons that open with
// cleared maps, the bag pages that follow the rank, the hero repair of older
// saves and keeping the screen awake.
#include "home/main_panel.h"

#include <gtest/gtest.h>

#include "config/read_config.h"
#include "engine/ui/text.h"
#include "frame/prompt_panel.h"
#include "home/setting_panel.h"
#include "state/card_data.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

// Pushes a home panel onto a running game and checks its labels, its visible buttons and the data
// it repairs or saves. The panel does this work at two moments, when it is entered and when a
// panel above it is popped, so tests either set the data before opening it or change the data and
// then push and pop something. Saved results are read back from the file rather than from memory.
std::string TextAt(GameFixture& game, const std::string& path) {
    engine::Node* n = game.Find(path);
    return n ? n->getComponent<engine::Text>()->text() : "(no node " + path + ")";
}

// A node counts as shown only if its parents are active too. A missing node also gives false, so a
// false result does not prove that the path exists.
bool Shown(GameFixture& game, const std::string& path) {
    engine::Node* n = game.Find(path);
    return n && n->activeInHierarchy();
}

std::shared_ptr<NS_Main::MainPanel> OpenHome(GameFixture& game) {
    auto home = std::make_shared<NS_Main::MainPanel>();
    game.Push(home);
    return home;
}

TEST(MainPanel, ANewGameShowsItsTopBarAndOnlyTheFirstBuildings) {
    GameFixture game;
    OpenHome(game);
    // The expected name comes from the rank table, so the test holds when the configured names
    // change.
    EXPECT_EQ(TextAt(game, "Top/地位/Text"), game.Manager().ReadConfig->RankDataGather().GetRandName(1));
    EXPECT_EQ(TextAt(game, "Top/声望/Text"), "0");
    EXPECT_EQ(TextAt(game, "Top/徽章/Text"), "0");
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "10000");
    for (const char* open : {"Middle/酒馆", "Middle/佣兵团", "Middle/成就栏", "Middle/挂机池", "Middle/出征",
                             "Middle/广告", "Down/角色", "Down/背包", "Down/返回"})
        EXPECT_TRUE(Shown(game, open)) << open;
    for (const char* closed : {"Middle/铁匠铺", "Middle/交易市场", "Down/技能", "Down/宝石"})
        EXPECT_FALSE(Shown(game, closed)) << closed;
}

// The market and both bags open together from map 2, the smithy only from map 4. Map 3 is there to
// show that the smithy does not open one map too early.
TEST(MainPanel, ClearedMapsOpenTheMarketBagsAndSmithyOnReturn) {
    struct Case {
        int challengeMapId;
        bool sell;
        bool smith;
    };
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, false}, Case{4, true, true}}) {
        SCOPED_TRACE(c.challengeMapId);
        GameFixture game;
        OpenHome(game);
        game.Data().ChallengeMapId = c.challengeMapId;  // as a battle above the home panel would
        game.Push(std::make_shared<NS_Main::SettingPanel>());
        // Popping the settings returns to the home panel, which must then read the changed map id.
        // Without the push and pop its buttons would still reflect the state on entering.
        game.Manager().PanelManager->Pop();
        for (const char* p : {"Middle/交易市场", "Down/技能", "Down/宝石"}) EXPECT_EQ(Shown(game, p), c.sell) << p;
        EXPECT_EQ(Shown(game, "Middle/铁匠铺"), c.smith);
    }
}

// From rank 2 the hero pages become rank + 1 and the equipment pages rank + 2: rank 5 gives 6 and
// 7. The hero pages alone decide whether anything is written: at rank 3 with 4 hero pages stored,
// the 9 equipment pages stay and are not set to 5.
TEST(MainPanel, BagPagesFollowTheRankFromRankTwo) {
    struct Case {
        int rank, rolePages, equipPages;  // stored
        int expectedRole, expectedEquip;
    };
    const Case cases[] = {
        {1, 5, 9, 5, 9},  // below rank 2 the stored counts stay
        {2, 2, 3, 3, 4}, {5, 2, 3, 6, 7},
        {6, 2, 3, 7, 8}, {3, 4, 9, 4, 9},  // hero pages already right: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        GameFixture game;
        game.Data().RankId = c.rank;
        game.Data().RoleBagPageNum = c.rolePages;
        game.Data().EquipBagPageNum = c.equipPages;
        OpenHome(game);
        EXPECT_EQ(game.Data().RoleBagPageNum, c.expectedRole);
        EXPECT_EQ(game.Data().EquipBagPageNum, c.expectedEquip);
    }
}

// Rank 4 gives 4 + 1 = 5 hero pages and 4 + 2 = 6 equipment pages, here computed on return instead
// of on entering.
TEST(MainPanel, ARankRisenAboveItWidensTheBagsOnReturn) {
    GameFixture game;
    auto home = OpenHome(game);
    game.Data().RankId = 4;
    game.Push(std::make_shared<NS_Main::PromptPanel>("升级了"));
    game.Manager().PanelManager->Pop();
    EXPECT_EQ(game.Data().RoleBagPageNum, 5);
    EXPECT_EQ(game.Data().EquipBagPageNum, 6);
    EXPECT_EQ(TextAt(game, "Top/地位/Text"), game.Manager().ReadConfig->RankDataGather().GetRandName(4));
}

// Copies the first card of the configuration and gives it the passed slot lists, which may be
// null. It reaches the configuration through the global manager, so a GameFixture must be alive.
std::shared_ptr<NsBasic::CardData> Hero(SaveList<SkillData> active, SaveList<SkillData> passive) {
    const auto& cards = NS_UF::Manager::Instance().ReadConfig->CardDataGather().BaseCardDic;
    auto card = std::make_shared<NsBasic::CardData>(cards.begin()->second);
    card->ActiveSkillDataList = std::move(active);
    card->UnActiveSkillDataList = std::move(passive);
    return card;
}

// Covers three states: a hero with all its slots, one whose lists are both null, and one whose
// active list exists but has no slot. The remaining places of both hero lists are left without a
// hero, so the repair has to pass over them.
TEST(MainPanel, HeroesOfOlderSavesGetTheirSkillSlotsAndAreSavedAtOnce) {
    GameFixture game;
    StoreData& s = game.Data();
    auto worn = MakeSaveList<SkillData>(1);
    (*worn)[0] = std::make_shared<SkillData>();
    auto threePassive = MakeSaveList<SkillData>(3);
    auto complete = Hero(worn, threePassive);
    s.UseCardDatas = MakeSaveList<NsBasic::CardData>(6);
    (*s.UseCardDatas)[0] = complete;
    (*s.UseCardDatas)[2] = Hero(nullptr, nullptr);
    s.BagCardData = MakeSaveList<NsBasic::CardData>(80);
    (*s.BagCardData)[5] = Hero(MakeSaveList<SkillData>(), threePassive);
    // Writes the heroes without slots first, so the slots found in the file afterwards must come
    // from a save made on entering.
    ASSERT_TRUE(SaveReadStoreData::Save(s));

    OpenHome(game);
    // Compares the list pointers: a new list with equal contents would fail, and the worn skill
    // would be at risk of getting lost.
    EXPECT_EQ(complete->ActiveSkillDataList, worn);  // a hero with its slots keeps them
    EXPECT_EQ(complete->UnActiveSkillDataList, threePassive);
    auto saved = SaveReadStoreData::Read();
    for (const auto& hero : {(*saved->UseCardDatas)[2], (*saved->BagCardData)[5]}) {
        ASSERT_NE(hero->ActiveSkillDataList, nullptr);
        EXPECT_EQ(hero->ActiveSkillDataList->size(), 1u);
        EXPECT_EQ(hero->ActiveSkillDataList->at(0), nullptr);
        ASSERT_NE(hero->UnActiveSkillDataList, nullptr);
        EXPECT_EQ(hero->UnActiveSkillDataList->size(), 3u);
    }
}

TEST(MainPanel, AMissingGemBagIsMadeAndSaved) {
    GameFixture game;
    game.Data().GemstoneDatas = nullptr;
    game.Data().GoldCoinNum = 123;  // shows that the save happened on entering
    OpenHome(game);
    ASSERT_NE(game.Data().GemstoneDatas, nullptr);
    auto saved = SaveReadStoreData::Read();
    EXPECT_NE(saved->GemstoneDatas, nullptr);
    EXPECT_EQ(saved->GoldCoinNum, 123);
}

// The setting and the platform's state are separate: the switch changes the stored flag at once,
// but the platform follows only when a home panel is entered.
TEST(MainPanel, NeverSleepIsAppliedWhenTheHomePanelIsEntered) {
    GameFixture game;
    auto& platform = game.Engine().platform();
    OpenHome(game);
    EXPECT_FALSE(platform.keepAwake());

    // Switched on in the settings above an open home panel: not applied on return.
    game.Push(std::make_shared<NS_Main::SettingPanel>());
    ASSERT_TRUE(game.Click("ObjectImage/常亮/勾选"));
    ASSERT_TRUE(game.Click("ObjectImage/关闭"));
    EXPECT_TRUE(game.Data().IsNeverSleep);
    EXPECT_FALSE(platform.keepAwake());

    // Returning from the settings is not enough, so the home panel is left and a new one is
    // pushed.
    ASSERT_TRUE(game.Click("Down/返回"));
    OpenHome(game);
    EXPECT_TRUE(platform.keepAwake());
}

}  // namespace
