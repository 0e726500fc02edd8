// The local rewarded-video service: answers in a later frame, an overlay
// above every panel, and a reward that is valid only after the countdown.
#include "services/local_ad_provider.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

// Drives the local rewarded-video service through a simulated game and checks the exact order of
// its callbacks. Load requests an ad, hooks a listener that turns callbacks into words in Heard,
// and runs one frame so that the answer arrives. The tests then show the ad, move the game clock,
// click or dispose, and compare the whole word list, so an extra, missing or reordered callback
// fails. Heard also owns the ad, so it must live as long as callbacks may come.
struct Heard {
    std::vector<std::string> events;
    std::shared_ptr<NsHome::RewardVideoAd> ad;
};

// Loads an ad and records every callback as a word (the ad is kept in what it heard).
std::shared_ptr<Heard> Load(GameFixture& game, const std::string& slot = "local-rewarded") {
    auto heard = std::make_shared<Heard>();
    NsHome::LocalAdSdk sdk;
    NsHome::RewardAdRequest request;
    request.slotId = slot;
    NsHome::RewardAdLoadListener load;
    load.onError = [heard](int code, const std::string&) { heard->events.push_back("error " + std::to_string(code)); };
    // Captures a raw pointer because Heard owns the ad: a listener kept by the ad with a shared
    // pointer back to Heard would form a cycle that never frees either. Callers must therefore
    // hold the returned Heard while the ad can still call.
    load.onRewardVideoAdLoad = [heard = heard.get()](std::shared_ptr<NsHome::RewardVideoAd> ad) {
        heard->events.push_back("loaded");
        heard->ad = ad;
        NsHome::RewardAdListener l;
        l.onAdShow = [heard] { heard->events.push_back("show"); };
        l.onSkippedVideo = [heard] { heard->events.push_back("skipped"); };
        l.onVideoComplete = [heard] { heard->events.push_back("complete"); };
        l.onRewardArrived = [heard](bool valid, int, const std::map<std::string, std::string>&) {
            heard->events.push_back(valid ? "reward" : "no reward");
        };
        l.onAdClose = [heard] { heard->events.push_back("close"); };
        ad->SetRewardAdInteractionListener(l, true);
    };
    sdk.CreateAdNative()->LoadRewardVideoAd(request, load, true);
    // Checked before any frame runs, so a service that answers synchronously fails here.
    EXPECT_TRUE(heard->events.empty()) << "answered inside the call";
    game.Frames(1);
    return heard;
}

// Looked up afresh on each call; null means no overlay is open, which the tests use as proof of
// closing.
engine::Node* Overlay(GameFixture& game) { return game.Engine().scene().findRoot("广告Panel"); }

bool ClickClose(GameFixture& game) {
    engine::Node* close = Overlay(game) ? Overlay(game)->find("ObjectImage/关闭") : nullptr;
    return close && game.ClickNode(*close);
}

using Events = std::vector<std::string>;

TEST(LocalAdSdk, LoadsInALaterFrameAndRefusesAnEmptyPlacement) {
    GameFixture game;
    EXPECT_EQ(Load(game)->events, Events{"loaded"});
    EXPECT_EQ(Load(game, "")->events, Events{"error 40001"});
}

TEST(LocalAdSdk, TheRewardIsValidOnlyOnceTheCountdownRanOut) {
    GameFixture game;
    auto heard = Load(game);
    heard->ad->ShowRewardVideoAd();
    game.Frames(1);
    ASSERT_NE(Overlay(game), nullptr);
    // The overlay lies over the open panel and takes its clicks.
    EXPECT_FALSE(game.Click("开始游戏"));

    // Stops half a second short, then steps a full second, so the end of the countdown falls well
    // inside the step and not on a frame boundary.
    game.Seconds(NsHome::LocalAdSdk::kCountdownSeconds - 0.5);
    EXPECT_EQ(heard->events, (Events{"loaded", "show"}));
    game.Seconds(1);
    EXPECT_EQ(heard->events, (Events{"loaded", "show", "complete", "reward"}));
    EXPECT_EQ(Overlay(game)->find("ObjectImage/关闭/Text")->getComponent<engine::Text>()->text(), "关闭");
    // A repeated reward in these two seconds would add a word to the list compared after closing.
    game.Seconds(2);  // the reward comes once
    ASSERT_TRUE(ClickClose(game));
    EXPECT_EQ(heard->events, (Events{"loaded", "show", "complete", "reward", "close"}));
    EXPECT_EQ(Overlay(game), nullptr);
    EXPECT_TRUE(game.Click("开始游戏"));
}

TEST(LocalAdSdk, ClosingEarlyReportsARewardThatIsNotValid) {
    GameFixture game;
    auto heard = Load(game);
    heard->ad->ShowRewardVideoAd();
    game.Seconds(1);
    ASSERT_TRUE(ClickClose(game));
    // Waits a whole countdown after the early close, so a timer still running would add a late
    // "complete" or "reward". The reward callback does come on a skip, with valid false, so its
    // arrival alone proves nothing.
    game.Seconds(NsHome::LocalAdSdk::kCountdownSeconds);
    EXPECT_EQ(heard->events, (Events{"loaded", "show", "skipped", "no reward", "close"}));
}

TEST(LocalAdSdk, ADisposedAdClosesItsOverlayAndFallsSilent) {
    GameFixture game;
    auto heard = Load(game);
    heard->ad->ShowRewardVideoAd();
    game.Frames(1);
    // Disposing differs from the close button: the overlay goes, but neither "skipped" nor "close"
    // is reported.
    heard->ad->Dispose();
    game.Seconds(NsHome::LocalAdSdk::kCountdownSeconds + 1);
    EXPECT_EQ(Overlay(game), nullptr);
    EXPECT_EQ(heard->events, (Events{"loaded", "show"}));
}

}  // namespace
