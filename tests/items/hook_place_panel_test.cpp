// The idle pools on the running game, through their buttons: starting,
// harvesting with its minimum and cap, upgrading, the network-time guard, a
// clock set back, the material split into the bag and the periodic redraw.
#include "items/hook_place_panel.h"

#include <gtest/gtest.h>

#include "config/text_format.h"
#include "engine/engine.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::Saved;
using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsItems::HookPlacePanel;

// Both prefixes end in a slash, so that Press and the text checks can append a child's name
// directly.
const char* const kGold = "Middle/金币挂机池/";
const char* const kMaterial = "Middle/材料挂机池/";
const char* const kTooSoon = "挂机时间不足，请等待...";
const char* const kHarvestNoNet = "无法进行收获，您可能未连接网络，或时间存在异常。若您刚连接网络，请稍作等待。";
const char* const kUpgradeNoNet = "无法升级，您可能未连接网络，若您刚连接网络，请稍作等待。";

class Pools : public ::testing::Test {
  protected:
    test_support::GameFixture game;

    int64_t Now() { return game.Engine().clock().now(); }
    // Moves the device clock (to a whole second) and lets network time agree with it.
    void Advance(int64_t seconds) {
        // The clock is set first because the next line reads it again through Now(). A negative
        // step is allowed and moves network time back as well.
        game.Engine().clock().set(Now() + seconds);
        game.Data().NetTimeStamp = Now();
    }
    void Open() {
        // A step of 0 leaves the time as it is but supplies network time, without which the panel
        // opens under a warning that would cover the buttons.
        Advance(0);
        game.Push(std::make_shared<HookPlacePanel>());
        game.Frames(1);
    }
    // Clicks a button of a pool and gives the message it answers with, closing it.
    std::string Press(const std::string& pool, const char* button) {
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot
        // stand in a function that returns a string.
        EXPECT_TRUE(game.Click(pool + button)) << pool << button;
        const std::string message = TopMessage(game);
        if (!message.empty()) {
            // Paths are looked up in the top panel, so the message has to go before the next press
            // can find the pool's buttons again.
            EXPECT_TRUE(game.Click("ObjectImage"));
        }
        return message;
    }
    int Stones(int id) { return game.Data().GetMetrialNum(id); }
};

TEST_F(Pools, AStartedGoldPoolPaysItsRateForTheTimeGoneAtMostThreeDays) {
    Open();
    EXPECT_EQ(Press(kGold, "升级"), "已升到1级，开始了金币挂机");
    EXPECT_EQ(game.Data().GoldLevel, 1);
    // Starting sets the stamp, so gathering counts from this moment. The text for the last harvest
    // stays empty, because nothing has been harvested yet.
    EXPECT_EQ(game.Data().GoldGetTimeStamp, Now());
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);  // starting is free
    EXPECT_EQ(TextAt(game, std::string(kGold) + "说明"), "挂机等级：1\n效率：100.0/min\n产出：金币\n上次收获时间：");
    EXPECT_EQ(TextAt(game, std::string(kGold) + "预计收获"), "预计收获：0");
    EXPECT_EQ(TextAt(game, std::string(kGold) + "升级/num"), "10");
    EXPECT_EQ(Saved()->GoldLevel, 1);

    // 600 seconds are 10 minutes at 100 a minute, so 1000 gold is added to the initial 10000.
    Advance(600);
    EXPECT_EQ(Press(kGold, "收获"), "收获：1000金币");
    EXPECT_EQ(game.Data().GoldCoinNum, 11000);
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "11000");
    EXPECT_EQ(game.Data().GoldGetTimeStamp, Now());
    EXPECT_EQ(game.Data().GoldGetTimeStr, "2026-05-01 10:10:00");
    EXPECT_EQ(Saved()->GoldCoinNum, 11000);

    // 29 seconds would be worth 48 gold, but a harvest needs at least 30 seconds.
    Advance(29);
    EXPECT_EQ(Press(kGold, "收获"), kTooSoon);
    EXPECT_EQ(game.Data().GoldCoinNum, 11000);

    // Together with the refused 29 seconds this makes five days. Uncapped they would pay 7200
    // minutes × 100 = 720000; the cap of three days gives 4320 × 100 = 432000, and 11000 + 432000
    // = 443000.
    Advance(5 * 86400 - 29);
    EXPECT_EQ(Press(kGold, "收获"), "收获：432000金币");
    EXPECT_EQ(game.Data().GoldCoinNum, 443000);
}

TEST_F(Pools, AFractionalYieldCreditsTheWholeGoldAndShowsItRounded) {
    game.Data().GoldLevel = 2;  // 130 a minute
    Open();
    game.Data().GoldGetTimeStamp = Now() - 70;  // 151.67
    // 130 × 70 / 60 is 151.67. The message rounds it to 152 while the total gains 151, so the
    // shown figure and the credited one can differ by one.
    EXPECT_EQ(Press(kGold, "收获"), "收获：152金币");
    EXPECT_EQ(game.Data().GoldCoinNum, 10151);
}

TEST_F(Pools, WithoutNetworkTimeThePoolsWarnAndRefuseAndAskForIt) {
    // Pushed directly instead of through Open, which would supply network time.
    game.Push(std::make_shared<HookPlacePanel>());  // no network time ever came
    game.Frames(1);
    EXPECT_EQ(TopMessage(game), "您可能未连接网络，将无法获取挂机收获，且展示的预计收获数量可能与实际不符合。");
    EXPECT_TRUE(game.Data().IsUpdateNetTime);
    ASSERT_TRUE(game.Click("ObjectImage"));

    // The flag is lowered by hand before each press, so that finding it raised shows that this
    // press asked for network time again.
    game.Data().IsUpdateNetTime = false;
    // A gold pool at level 0 answers with a shorter text than kUpgradeNoNet, which the started
    // material pool gives below.
    EXPECT_EQ(Press(kGold, "升级"), "无法升级，您可能未连接网络");
    EXPECT_EQ(game.Data().GoldLevel, 0);
    EXPECT_TRUE(game.Data().IsUpdateNetTime);

    game.Data().MaterialLevel = 1;
    // An hour has gone by, and 100 stones are added further down, so neither the minimum time nor
    // the cost can be the reason for the refusals.
    game.Data().MaterialTimeStamp = Now() - 3600;
    game.Data().IsUpdateNetTime = false;
    EXPECT_EQ(Press(kMaterial, "收获"), kHarvestNoNet);
    EXPECT_TRUE(game.Data().IsUpdateNetTime);
    game.Data().AddArticleToBag(HookPlacePanel::UpStoreId, 100);
    EXPECT_EQ(Press(kMaterial, "升级"), kUpgradeNoNet);
    EXPECT_EQ(game.Data().MaterialLevel, 1);
    EXPECT_EQ(Stones(HookPlacePanel::UpStoreId), 100);
    EXPECT_EQ(game.Data().MaterialTimeStamp, Now() - 3600);
}

TEST_F(Pools, AClockSetBackBehindTheStampPaysNothingAndTakesNothing) {
    game.Data().GoldLevel = 1;
    game.Data().MaterialLevel = 1;
    game.Data().AddArticleToBag(HookPlacePanel::UpStoreId, 100);
    Open();
    // The stamp is taken before the clock goes back, which leaves it an hour in the future for
    // both pools.
    const int64_t stamp = Now();
    game.Data().GoldGetTimeStamp = game.Data().MaterialTimeStamp = stamp;
    Advance(-3600);  // and the network agrees, as after a change of time zone
    // Long enough to pass a three-second redraw, so the texts are worked out anew. The raw gold
    // yield would be -6000 here, and the panel must show 0.
    game.Seconds(3.1);
    EXPECT_EQ(TextAt(game, std::string(kGold) + "预计收获"), "预计收获：0");
    EXPECT_EQ(TextAt(game, std::string(kMaterial) + "预计收获"), "预计收获：0");

    EXPECT_EQ(Press(kGold, "收获"), kTooSoon);
    EXPECT_EQ(Press(kMaterial, "收获"), kTooSoon);
    // An upgrade harvests first, so it is refused too, but with the network text instead of the
    // one for too little time.
    EXPECT_EQ(Press(kGold, "升级"), kUpgradeNoNet);
    EXPECT_EQ(Press(kMaterial, "升级"), kUpgradeNoNet);
    const StoreData& s = game.Data();
    EXPECT_EQ(s.GoldCoinNum, 10000);
    EXPECT_EQ(Stones(HookPlacePanel::UpStoreId), 100);
    // The upgrade stones are counted on the line above; these are the other two materials a
    // harvest can bring.
    EXPECT_EQ(Stones(10001) + Stones(10003), 0);
    EXPECT_EQ(s.GoldLevel, 1);
    EXPECT_EQ(s.MaterialLevel, 1);
    EXPECT_EQ(s.GoldGetTimeStamp, stamp);
    EXPECT_EQ(s.MaterialTimeStamp, stamp);
}

TEST_F(Pools, AnUpgradeCostsUpgradeStonesAndHarvestsFirst) {
    game.Data().GoldLevel = 1;
    game.Data().AddArticleToBag(HookPlacePanel::UpStoreId, 9);
    Open();
    game.Data().GoldGetTimeStamp = Now() - 10;  // no 30-second minimum for an upgrade
    // Nine stones against a cost of ten. The refusal must come before the harvest: 16.67 gold has
    // gathered, yet the total stays at 10000.
    EXPECT_EQ(Press(kGold, "升级"), "升级石不足，无法升级");
    EXPECT_EQ(game.Data().GoldLevel, 1);
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);

    game.Data().AddArticleToBag(HookPlacePanel::UpStoreId, 1);
    EXPECT_EQ(Press(kGold, "升级"), "已升级，升级前收获：17金币");  // 16.67 collected, 16 credited
    EXPECT_EQ(game.Data().GoldLevel, 2);
    EXPECT_EQ(game.Data().GoldCoinNum, 10016);
    EXPECT_EQ(Stones(HookPlacePanel::UpStoreId), 0);
    EXPECT_EQ(Saved()->GoldLevel, 2);
    // The block shows the old level until the next redraw.
    EXPECT_EQ(TextAt(game, std::string(kGold) + "升级/num"), "10");
    game.Seconds(3.1);
    EXPECT_EQ(TextAt(game, std::string(kGold) + "升级/num"), "20");
    // rfind with position 0 tests for a prefix; the rest of the text is left unchecked here.
    EXPECT_EQ(TextAt(game, std::string(kGold) + "说明").rfind("挂机等级：2\n效率：130.0/min", 0), 0u);
}

TEST_F(Pools, AMaterialUpgradeTakesTheStonesBeforeTheHarvestComesIn) {
    game.Data().MaterialLevel = 1;  // 20 stones to rise
    game.Data().AddArticleToBag(HookPlacePanel::UpStoreId, 20);
    Open();
    // 6000 seconds are 100 minutes at 2 units a minute.
    game.Data().MaterialTimeStamp = Now() - 6000;  // 200 units
    const std::string message = Press(kMaterial, "升级");
    // Only the start of the message is compared, because the split among the stones is drawn at
    // random.
    EXPECT_EQ(message.rfind("已升级，升级前收获：兑换石", 0), 0u) << message;
    EXPECT_EQ(game.Data().MaterialLevel, 2);
    EXPECT_EQ(Stones(10001) + Stones(10002) + Stones(10003), 200);  // the 20 paid, all 200 harvested
    EXPECT_EQ(game.Data().MaterialTimeStamp, Now());
}

TEST_F(Pools, AMaterialHarvestIsSplitIntoTheBagAndWhatFindsNoRoomIsSold) {
    game.Data().MaterialLevel = 1;
    Open();
    game.Data().MaterialTimeStamp = Now() - 300;  // 10 units
    const std::string message = Press(kMaterial, "收获");
    const int a = Stones(10001), b = Stones(10002), c = Stones(10003);
    // Each stone is sure of four fifths of an equal share: 10 / 3 is 3, times 0.8 is 2.4, cut to
    // 2. The remaining 4 units fall at random.
    EXPECT_GE(std::min({a, b, c}), 2);
    EXPECT_EQ(a + b + c, 10);
    // The expected text is built from the counts in the bag, so the message and the bag have to
    // agree whatever the draw was.
    EXPECT_EQ(message, NsBasic::Format("收获：兑换石{0}个 升级石{1}个 强化石{2}个 ", a, b, c));
    EXPECT_EQ(Saved()->MaterialDataList->size(), 3u);
    EXPECT_EQ(game.Data().MaterialTimeStamp, Now());

    Advance(30);  // 1 unit: every share is 0, so the draws give nothing and the last stone takes it
    // Stones that got nothing are left out of the message.
    EXPECT_EQ(Press(kMaterial, "收获"), "收获：强化石1个 ");
    EXPECT_EQ(Stones(10003), c + 1);

    game.Data().MaterialLevel = 0;  // a pool not started has gathered nothing
    Advance(30);
    EXPECT_EQ(Press(kMaterial, "收获"), "收获：未获取到材料");
    EXPECT_EQ(Stones(10001) + Stones(10002) + Stones(10003), 11);

    game.Data().MaterialLevel = 1;
    game.Data().EquipBagPageNum = 0;  // no place for a new stack, and the stacks are full
    for (const auto& stack : *game.Data().MaterialDataList) stack->num = 99999;
    // 10 units again. The harvest that found no material has still moved the stamp; otherwise 330
    // seconds would give 11 units and 110 gold.
    Advance(300);
    const std::string sold = Press(kMaterial, "收获");
    // The text before the notice is not compared. Both sizes are in bytes, so the cut falls
    // exactly where the notice begins.
    EXPECT_EQ(sold.substr(sold.size() - std::string("背包不足，部分材料被出售").size()), "背包不足，部分材料被出售");
    EXPECT_EQ(Stones(10001) + Stones(10002) + Stones(10003), 3 * 99999);
    EXPECT_EQ(game.Data().GoldCoinNum, 10000 + 10 * 10);  // 10 gold a unit
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "10100");
}

TEST_F(Pools, TheTextsAreRedrawnEveryThreeSecondsUntilThePanelCloses) {
    game.Data().MaterialLevel = 1;
    game.Data().MaterialTimeStr = "2026-05-01 09:00:00";  // kept while the gold pool is not started
    game.Data().GoldGetTimeStr = "2026-05-01 09:00:00";
    game.Data().MaterialTimeStamp = Now();
    Open();
    // Counted while the panel is open, so that the last check can show that closing removes
    // exactly one callback and no redraw runs on a closed panel.
    const size_t callbacks = game.Manager().Updater->Count();
    // A minute is worth 2 units at level 1, but the text keeps its 0 until 2.5 + 0.6 seconds have
    // passed the three-second mark.
    Advance(60);
    game.Seconds(2.5);
    EXPECT_EQ(TextAt(game, std::string(kMaterial) + "预计收获"), "预计收获：0");  // not yet
    game.Seconds(0.6);
    EXPECT_EQ(TextAt(game, std::string(kMaterial) + "预计收获"), "预计收获：2");
    EXPECT_NE(TextAt(game, std::string(kMaterial) + "说明").find("上次收获时间：2026-05-01 09:00:00"),
              std::string::npos);
    // The gold pool is not started, so its own time text is emptied while the material pool's
    // survives. The two must be handled separately.
    EXPECT_EQ(game.Data().GoldGetTimeStr, "");

    ASSERT_TRUE(game.Click("Middle/相关说明"));
    EXPECT_EQ(TopMessage(game).rfind("挂机池均从1级开始获取收益", 0), 0u);
    ASSERT_TRUE(game.Click("ObjectImage"));
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(game.Manager().Updater->Count(), callbacks - 1);
}

}  // namespace
