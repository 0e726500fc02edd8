// The ad button's rules on the running game, with an advertising service the
// test answers itself: the daily reset, the counts, when an ad is loaded and
// when a reward counts.
#include "services/guan_gao.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/main_panel.h"
#include "tests/services/fake_ad_sdk.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;
using test_support::InstalledFakeAdSdk;

// A missing node gives a text that names the path, so a failed comparison shows what was not found
// instead of ending the run. A node that exists must carry a Text.
std::string TextAt(GameFixture& game, const std::string& path) {
    engine::Node* n = game.Find(path);
    return n ? n->getComponent<engine::Text>()->text() : "(no node " + path + ")";
}

// Opening the home panel also binds its ad button and, while ads are left, asks for the first
// load. Tests that ignore the returned pointer leave the panel to the stack, so it can be freed
// after the pop.
std::shared_ptr<NS_Main::MainPanel> OpenHome(GameFixture& game) {
    auto home = std::make_shared<NS_Main::MainPanel>();
    game.Push(home);
    return home;
}

// An ad button of its own, as the skill library has one.
engine::Node& MakeButton(GameFixture& game) {
    // The two children carry the names under which GuanGao finds its status line and its count
    // text.
    engine::Node& b = game.Engine().scene().createRoot("广告按钮");
    b.addComponent<engine::Image>();
    b.addComponent<engine::Button>();
    b.createChild("提示").addComponent<engine::Text>();
    b.createChild("次数显示").addComponent<engine::Text>();
    return b;
}

// The child must exist; unlike TextAt, nothing here catches a missing one.
std::string TextOf(engine::Node& button, const char* child) {
    return button.find(child)->getComponent<engine::Text>()->text();
}

TEST(GuanGao, OnlyANewNetworkDayRefillsTheHomeCount) {
    struct Case {
        const char* today;
        const char* storedDay;
        int count;
        int expectedCount;
        const char* expectedDay;
    };
    const Case cases[] = {
        {"", "", 2, 2, ""},                                // no network day yet
        {"2026-05-01", "", 2, 5, "2026-05-01"},            // a new game's first network day
        {"2026-05-01", "2026-05-01", 2, 2, "2026-05-01"},  // the same day
        {"2026-05-02", "2026-05-01", 4, 5, "2026-05-02"},  // a count above 0 is refilled too
        {"2026-05-01", "2026-05-03", 1, 1, "2026-05-03"},  // a stored day ahead of the network
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " / " + c.storedDay);
        GameFixture game;
        // Declared after the game, so it is destroyed first and the fake is taken out while the
        // game still stands. It also has to be in place before any GuanGao is made.
        InstalledFakeAdSdk fake;
        game.Data().TodayDateTimeStr = c.today;
        game.Data().GuanGaoDay = c.storedDay;
        game.Data().GuanGaoNum = c.count;
        auto ad = std::make_shared<NsHome::GuanGao>();
        // No button is bound here, so the daily reset has to work without any text to redraw.
        ad->ResetDay();
        EXPECT_EQ(game.Data().GuanGaoNum, c.expectedCount);
        EXPECT_EQ(game.Data().GuanGaoDay.str(), c.expectedDay);
        // The save is compared only when the count was refilled; the other cases need not have
        // written one.
        if (c.expectedCount != c.count) {
            EXPECT_EQ(SaveReadStoreData::Read()->GuanGaoNum, c.expectedCount);
        }
    }
}

TEST(GuanGao, TheCountTextFollowsTheCountThatApplies) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    OpenHome(game);
    EXPECT_EQ(TextAt(game, "Middle/广告/次数显示"), "今日剩余<color=yellow>5</color>次");

    game.Data().GuanGaoNum = 0;
    // Changing the data does not redraw the text, so the panel is closed and opened again.
    game.Manager().PanelManager->Pop();
    OpenHome(game);
    EXPECT_EQ(TextAt(game, "Middle/广告/次数显示"), "今日剩余<color=red>0</color>次，请明日再试");

    // The library's button shows its own count.
    game.Data().GuanGaoNum = 5;
    game.Data().BookFreshGuanGaoNum = 2;
    engine::Node& button = MakeButton(game);
    auto book = std::make_shared<NsHome::GuanGao>();
    // The last argument makes this the library's button, which shows BookFreshGuanGaoNum instead
    // of the home count. The callback may be null.
    book->Bind(&button, nullptr, true);
    EXPECT_EQ(TextOf(button, "次数显示"), "今日剩余<color=yellow>2</color>次");
}

TEST(GuanGao, AHomeRewardCountsOnlyWhenValidAndOnTheBoundThread) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    OpenHome(game);
    ASSERT_EQ(fake->pending.size(), 1u);
    // Answering the load takes it off the pending list, so a request found there later is a new
    // one.
    auto ad = fake->Load();
    ASSERT_TRUE(game.Click("Middle/广告"));
    EXPECT_EQ(ad->shows, 1);

    ad->Reward(false);
    // The thread is joined at once, so the reward has been fully handled before the checks and
    // nothing runs beside them.
    std::thread([&] { ad->Reward(true); }).join();
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);
    EXPECT_EQ(game.Data().GuanGaoNum, 5);

    ad->Reward(true);
    // One valid reward adds 8000 gold and takes one from the count of 5. The two earlier rewards
    // left no trace.
    EXPECT_EQ(game.Data().GoldCoinNum, 18000);
    EXPECT_EQ(game.Data().GuanGaoNum, 4);
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "18000");
    EXPECT_EQ(TextAt(game, "Middle/广告/次数显示"), "今日剩余<color=yellow>4</color>次");
    // The ad has not been closed yet, so the reward itself must have saved; a game ended during
    // the ad keeps the gold.
    auto saved = SaveReadStoreData::Read();
    EXPECT_EQ(saved->GoldCoinNum, 18000);
    EXPECT_EQ(saved->GuanGaoNum, 4);

    // Closing releases the ad and preloads the next.
    ad->Close();
    EXPECT_TRUE(ad->disposed);
    // The list was empty after the first load was answered, so this one entry is the preload made
    // by the close.
    EXPECT_EQ(fake->pending.size(), 1u);
}

TEST(GuanGao, ALibraryRewardAddsGoldRefreshes) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    game.Data().BookFreshGuanGaoNum = 3;
    game.Data().BookFreshGoldNum = 10;
    engine::Node& button = MakeButton(game);
    int redraws = 0;
    auto book = std::make_shared<NsHome::GuanGao>();
    book->Bind(
        &button, [&] { ++redraws; }, true);
    auto ad = fake->Load();
    button.getComponent<engine::Button>()->click();
    ad->Reward(true);
    EXPECT_EQ(game.Data().BookFreshGuanGaoNum, 2);
    // A library reward is worth five gold refreshes, 10 + 5. It leaves the gold and the home count
    // as they were and calls the redraw callback once.
    EXPECT_EQ(game.Data().BookFreshGoldNum, 15);
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);
    EXPECT_EQ(game.Data().GuanGaoNum, 5);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(TextOf(button, "次数显示"), "今日剩余<color=yellow>2</color>次");
}

TEST(GuanGao, TheLastAdOfTheDayStopsLoadingForBothButtons) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    // With one ad left, the reward brings the count to 0, so the close that follows has nothing to
    // preload for.
    game.Data().GuanGaoNum = 1;
    OpenHome(game);
    auto ad = fake->Load();
    ASSERT_TRUE(game.Click("Middle/广告"));
    ad->Reward(true);
    ad->Close();
    EXPECT_EQ(TextAt(game, "Middle/广告/次数显示"), "今日剩余<color=red>0</color>次，请明日再试");
    EXPECT_TRUE(fake->pending.empty());
    ASSERT_TRUE(game.Click("Middle/广告"));
    // The button can still be clicked, but the closed ad is not shown a second time.
    EXPECT_EQ(ad->shows, 1);

    // The home count gates the library's ad as well.
    game.Data().BookFreshGuanGaoNum = 3;
    engine::Node& button = MakeButton(game);
    auto book = std::make_shared<NsHome::GuanGao>();
    book->Bind(&button, nullptr, true);
    EXPECT_TRUE(fake->pending.empty());
    // The single request is the home button's first load. The library still has three ads of its
    // own, yet binding its button asks for none.
    EXPECT_EQ(fake->requests.size(), 1u);
}

TEST(GuanGao, LoadProblemsAreToldOnTheStatusLine) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    OpenHome(game);
    // Takes the load off the pending list without an ad, so the following click finds nothing to
    // show and has to start a new load.
    fake->FailLoad();
    EXPECT_EQ(TextAt(game, "Middle/广告/提示"), "<color=red>广告加载出错，请稍候重试</color>");
    ASSERT_TRUE(game.Click("Middle/广告"));
    EXPECT_EQ(TextAt(game, "Middle/广告/提示"), "<color=red>广告未加载，请重试</color>");
    ASSERT_EQ(fake->pending.size(), 1u);  // the click asked for a new ad
    fake->Load();
    // A successful load clears the message left by the failure.
    EXPECT_EQ(TextAt(game, "Middle/广告/提示"), "");

    // An error reported on another thread changes nothing.
    game.Manager().PanelManager->Pop();
    // The new panel starts with an empty status line and one load of its own, which the other
    // thread then fails.
    OpenHome(game);
    std::thread([&] { fake->FailLoad(); }).join();
    EXPECT_EQ(TextAt(game, "Middle/广告/提示"), "");
}

TEST(GuanGao, AnEmptyPlacementIdDisablesAds) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    NsHome::GuanGao::AdPlacementId = "";
    OpenHome(game);
    // The id is static and outlives this test, so it is put back as soon as the panel has read it.
    // Later tests expect exactly this value.
    NsHome::GuanGao::AdPlacementId = "local-rewarded";
    EXPECT_EQ(TextAt(game, "Middle/广告/提示"), "暂不支持，未装载广告");
    EXPECT_TRUE(fake->requests.empty());
}

TEST(GuanGao, TheRequestAndThePlayAgainAnswer) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    OpenHome(game);
    EXPECT_EQ(fake->inits, 1);
    ASSERT_EQ(fake->requests.size(), 1u);
    const NsHome::RewardAdRequest& r = fake->requests[0];
    EXPECT_EQ(r.slotId, "local-rewarded");
    EXPECT_EQ(r.userId, game.Data().UserId.str());
    EXPECT_EQ(r.mediaExtra, "media_extra");
    EXPECT_FALSE(r.supportDeepLink);
    EXPECT_EQ(r.imageWidth, 1080);
    EXPECT_EQ(r.imageHeight, 1920);
    EXPECT_EQ(r.orientation, NsHome::AdOrientation::Horizontal);
    // The fake keeps the controller it was given, so the question an ad would ask after being
    // watched can be put directly. The answer declines a second showing but still fills in the
    // reward's name and amount.
    const NsHome::PlayAgainAnswer again = fake->Load()->playAgain(1);
    EXPECT_FALSE(again.playAgain);
    EXPECT_EQ(again.rewardName, "金币");
    EXPECT_EQ(again.rewardAmount, "3000个");
}

TEST(GuanGao, CallbacksAfterTheHomePanelIsGoneDoNothing) {
    GameFixture game;
    InstalledFakeAdSdk fake;
    OpenHome(game);
    auto ad = fake->Load();
    ASSERT_TRUE(game.Click("Middle/广告"));
    // The first load is already answered, so this panel's request is the only one pending and
    // remains open when both panels are popped.
    OpenHome(game);  // a second home panel answers its own load below
    game.Manager().PanelManager->Pop();
    game.Manager().PanelManager->Pop();
    // Freeing happens in the frames after the pop. Without them the panels could still be alive
    // and the callbacks below would prove nothing.
    game.Frames(2);  // the popped panels are freed
    EXPECT_TRUE(ad->disposed);
    // Answers a load whose panel is gone, then fires the old ad's callbacks. The test's own
    // pointer keeps that ad and its listener alive, so the calls really arrive and have to find
    // that their receiver no longer exists.
    fake->Load();
    ad->Reward(true);
    ad->Close();
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);
    // Neither the late load nor the late close may ask for another ad.
    EXPECT_TRUE(fake->pending.empty());
}

}  // namespace
