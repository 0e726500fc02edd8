// The skill library on the running game: the first visit's offers, the daily
// refill, buying with its refusals, the gold and badge refreshes, and the ad
// that adds gold refreshes, watched through the local ad provider.
#include "heroes/book_panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "heroes/skill_views.h"
#include "services/local_ad_provider.h"
#include "tests/heroes/skill_panels.h"

namespace {

using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsHeroes::BookPanel;
using skill_panels::Skill;
using test_support::GameFixture;

constexpr size_t kActivePlaces = 4;
constexpr size_t kPassivePlaces = 8;

// Indexes here start at 0 while the node names start at 1, so place 0 is the node ending in 1.
std::string ActivePlace(int i) { return "Middle/主动技能Image/主动" + std::to_string(i + 1); }
std::string PassivePlace(int i) { return "Middle/被动技能Image/被动" + std::to_string(i + 1); }

// Offers of the test's choosing, so that opening keeps them.
void SetOffers(GameFixture& game, std::shared_ptr<SkillData> firstActive, std::shared_ptr<SkillData> firstPassive) {
    // Both lists are replaced at full length and every place gets a grade-2 skill, so the first
    // place of each can then be set by the caller. Passing null there stands for an offer that has
    // already been bought.
    game.Data().BookActivateSkiList = MakeSaveList<SkillData>(kActivePlaces);
    game.Data().BookUnActivateSkiList = MakeSaveList<SkillData>(kPassivePlaces);
    for (auto& o : *game.Data().BookActivateSkiList) o = Skill(game, 1, 2);
    for (auto& o : *game.Data().BookUnActivateSkiList) o = Skill(game, 8, 2);
    (*game.Data().BookActivateSkiList)[0] = std::move(firstActive);
    (*game.Data().BookUnActivateSkiList)[0] = std::move(firstPassive);
}

// Taps a point on the screen instead of a named node, which is what a tap outside a window needs.
// The frame between press and release lets the game see them in separate frames.
void TapAt(GameFixture& game, engine::Vec2 at) {
    game.Engine().events().pointerDown(at);
    game.Frames(1);
    game.Engine().events().pointerUp(at);
    game.Frames(1);
}

void Open(GameFixture& game) {
    game.Push(std::make_shared<BookPanel>());
    game.Frames(1);
}

// Takes the sounds played so far out of the audio engine. Calling it and ignoring the result just
// before a click leaves only that click's sounds for the next call.
std::vector<std::string> Sounds(GameFixture& game) { return game.Engine().audio().takePlayed(); }

TEST(Book, TheFirstVisitFillsEveryOfferPlaceWithAPriceThatFollowsTheGrade) {
    GameFixture game(skill_panels::ConfigText());
    Open(game);
    // Read back after opening, so the check on the list sizes covers the stored game and not only
    // the one in memory.
    const auto saved = hero_panels::Saved();
    for (bool active : {true, false}) {
        const auto& offers = active ? game.Data().BookActivateSkiList : game.Data().BookUnActivateSkiList;
        ASSERT_EQ(offers->size(), active ? kActivePlaces : kPassivePlaces);
        EXPECT_EQ((active ? saved->BookActivateSkiList : saved->BookUnActivateSkiList)->size(), offers->size());
        for (size_t i = 0; i < offers->size(); ++i) {
            SkillData& offer = *(*offers)[i];
            SCOPED_TRACE(offer.GetBaseData().name);
            // Type 0 marks a passive skill and any other type an active one. The two lists must
            // not mix them.
            EXPECT_EQ(offer.GetBaseData().type != 0, active);
            // The price doubles with each grade from a base of 100 for active and 50 for passive
            // skills: grade 6 active is 64 * 100 = 6400, grade 1 passive is 2 * 50 = 100.
            EXPECT_FLOAT_EQ(offer.goldNum, std::pow(2.0f, float(offer.grade)) * (active ? 100 : 50));
            EXPECT_FLOAT_EQ(offer.value, offer.GetBaseData().GetValueByGrade(offer.grade));
            const std::string place = active ? ActivePlace(int(i)) : PassivePlace(int(i));
            EXPECT_EQ(TextAt(game, place + "/name"), NsHeroes::SkillNameText(offer));
        }
    }
    // No network day yet: the counts of a new game stand, and no day is stored.
    EXPECT_EQ(game.Data().BookFreshGoldNum, 10);
    EXPECT_EQ(game.Data().BookFreshDay.str(), "");
    EXPECT_EQ(TextAt(game, "Middle/buttons/金币刷新/num"), "100金币(10)");
}

TEST(Book, ANewNetworkDayRefillsTheCountsButKeepsGoldRefreshesFromAds) {
    struct Case {
        const char* today;
        const char* stored;
        int gold, expectedGold, expectedBadge, expectedAds;
    };
    const Case cases[] = {
        {"", "", 4, 4, 1, 0},                        // no network day: nothing
        {"2026-05-02", "2026-05-02", 4, 4, 1, 0},    // the same day
        {"2026-05-02", "2026-05-01", 4, 10, 5, 3},   // a new day
        {"2026-05-02", "2026-05-01", 13, 13, 5, 3},  // more left from ads stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " after " + c.stored + " with " + std::to_string(c.gold));
        GameFixture game(skill_panels::ConfigText());
        StoreData& s = game.Data();
        s.TodayDateTimeStr = c.today;
        s.BookFreshDay = c.stored;
        s.BookFreshGoldNum = c.gold;
        s.BookFreshBadgeNum = 1;
        s.BookFreshGuanGaoNum = 0;
        // The refill is a static call on the save, so no panel has to be open. On a new day the
        // gold count is raised to 10 but never lowered: 4 becomes 10, while 13 stays 13. The badge
        // count goes to 5 and the ad count to 3.
        BookPanel::UpdateBookFreshNum();
        EXPECT_EQ(s.BookFreshGoldNum, c.expectedGold);
        EXPECT_EQ(s.BookFreshBadgeNum, c.expectedBadge);
        EXPECT_EQ(s.BookFreshGuanGaoNum, c.expectedAds);
        // Each row starts with 0 ads left, so an expected 3 picks out the rows where a new day
        // began. Only there are the stored day and the saved game checked.
        if (c.expectedAds == 3) {
            EXPECT_EQ(s.BookFreshDay.str(), c.today);
            EXPECT_EQ(hero_panels::Saved()->BookFreshGoldNum, c.expectedGold);
        }
    }
}

TEST(Book, BuyingTakesTheOffersGoldAndLeavesItsPlaceEmpty) {
    struct Case {
        const char* name;
        bool active;
        int grade;
        // Amounts are compared without rounding, so 6399.5 does not buy an offer of 6400. The row
        // with 99 gold and a full bag fails both conditions and expects the gold message, which
        // fixes the order of the checks.
        float gold;
        int freeInBag;
        const char* refusal;  // null: bought
    };
    const Case cases[] = {
        {"a grade-6 active offer costs 6400", true, 6, 6400, 1, nullptr},
        {"a grade-1 passive offer costs 100", false, 1, 100, 1, nullptr},
        {"half a coin short", true, 6, 6399.5f, 1, "金币不足，无法购买"},
        {"the gold is checked first", false, 1, 99, 0, "金币不足，无法购买"},
        {"a full skill bag", false, 1, 100, 0, "背包容量不足，无法购买"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game(skill_panels::ConfigText());
        auto offer = Skill(game, c.active ? 0 : 8, c.grade);
        // The same offer goes into the first place of both lists; the case then decides which of
        // the two is tapped.
        SetOffers(game, offer, offer);
        skill_panels::FillSkillBag(game, c.freeInBag);
        game.Data().GoldCoinNum = c.gold;
        // Taken after the bag has been filled, so it can be compared with the size after the
        // purchase.
        const size_t bagBefore = game.Data().SkillDataList->size();
        Open(game);
        const std::string place = c.active ? ActivePlace(0) : PassivePlace(0);
        ASSERT_TRUE(game.Click(place));
        ASSERT_TRUE(skill_panels::Active(game, "购买"));
        EXPECT_EQ(TextAt(game, "购买/详情/name"), c.active ? "火球" : "坚韧");
        EXPECT_EQ(TextAt(game, "购买/详情/金币"), c.active ? "6400金币" : "100金币");
        EXPECT_EQ(TextAt(game, "购买/详情/描述"), c.active ? "造成35点伤害" : "防御+5");
        // Drops the sounds made by opening the panel and the window, so that a refusal can be
        // checked for exactly one sound.
        Sounds(game);
        ASSERT_TRUE(game.Click("购买/详情/购买"));
        auto& offers = c.active ? *game.Data().BookActivateSkiList : *game.Data().BookUnActivateSkiList;
        // A refusal has to leave the offer, the bag and the gold exactly as they were; the checks
        // after this block hold only for a purchase.
        if (c.refusal) {
            EXPECT_EQ(TopMessage(game), c.refusal);
            EXPECT_EQ(Sounds(game), (std::vector<std::string>{"Arts/Audio/提示音"}));
            EXPECT_EQ(offers[0], offer);
            EXPECT_EQ(game.Data().SkillDataList->size(), bagBefore);
            EXPECT_FLOAT_EQ(game.Data().GoldCoinNum, c.gold);
            continue;
        }
        EXPECT_FLOAT_EQ(game.Data().GoldCoinNum, 0);
        // The place is set to null and not erased from the list, so the other offers keep their
        // positions on the screen.
        EXPECT_EQ(offers[0], nullptr);
        // Pointers are compared here: the bag receives the very object that was on offer, at its
        // end, and not a copy.
        EXPECT_EQ(game.Data().SkillDataList->back(), offer);
        EXPECT_FALSE(skill_panels::Active(game, place + "/name"));
        EXPECT_FALSE(skill_panels::Active(game, "购买"));
        EXPECT_EQ(TextAt(game, "Top/金币/Text"), "0");
        EXPECT_EQ(hero_panels::Saved()->SkillDataList->size(), bagBefore + 1);
        // An empty place opens nothing.
        ASSERT_TRUE(game.Click(place));
        EXPECT_FALSE(skill_panels::Active(game, "购买"));
        // A tap on the dark around the window closes it.
        ASSERT_TRUE(game.Click(c.active ? ActivePlace(1) : PassivePlace(1)));
        // A tap inside the window must not close it. The tap at {60, 1800} that follows lands
        // outside the window and does.
        ASSERT_TRUE(game.Click("购买/详情"));
        EXPECT_TRUE(skill_panels::Active(game, "购买"));
        TapAt(game, {60, 1800});
        EXPECT_FALSE(skill_panels::Active(game, "购买"));
    }
}

TEST(Book, ARefreshRedrawsEveryPlaceForItsPriceWhileCountsLast) {
    struct Case {
        const char* name;
        bool badge;
        float money;
        int count;
        const char* refusal;
    };
    const Case cases[] = {
        {"gold: 100 is enough", false, 100, 10, nullptr},
        {"gold: 99.5 is not", false, 99.5f, 10, "金币不足"},
        {"gold: no count left", false, 5000, 0, "今日次数不足"},
        {"badges: 10 are enough", true, 10, 5, nullptr},
        {"badges: 9 are not", true, 9, 5, "徽章不足"},
        {"badges: no count left", true, 500, 0, "今日次数不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game(skill_panels::ConfigText());
        StoreData& s = game.Data();
        // Starting with empty first places shows that a refresh fills bought places too, and does
        // not merely swap the offers still there.
        SetOffers(game, nullptr, nullptr);  // two bought places
        // Level 100 is needed for the badge refresh to work at all, so the badge rows test only
        // the price and the count.
        s.CurMercenaryData->level = 100;
        (c.badge ? s.BadgeNum : s.GoldCoinNum) = c.money;
        (c.badge ? s.BookFreshBadgeNum : s.BookFreshGoldNum) = c.count;
        // A copy of the list of pointers, so a refused refresh can be shown to have kept the very
        // same offers.
        const auto before = *s.BookActivateSkiList;
        Open(game);
        Sounds(game);
        ASSERT_TRUE(game.Click(c.badge ? "Middle/buttons/徽章刷新/Button" : "Middle/buttons/金币刷新/Button"));
        // Read after the click, from the currency and the count that this case uses.
        const int count = c.badge ? s.BookFreshBadgeNum : s.BookFreshGoldNum;
        const float money = c.badge ? s.BadgeNum : s.GoldCoinNum;
        if (c.refusal) {
            EXPECT_EQ(TopMessage(game), c.refusal);
            EXPECT_EQ(Sounds(game), (std::vector<std::string>{"Arts/Audio/提示音"}));
            EXPECT_EQ(*s.BookActivateSkiList, before);
            EXPECT_EQ(count, c.count);
            EXPECT_FLOAT_EQ(money, c.money);
            continue;
        }
        EXPECT_FLOAT_EQ(money, 0);
        EXPECT_EQ(count, c.count - 1);
        for (bool active : {true, false})
            for (const auto& offer : *(active ? s.BookActivateSkiList : s.BookUnActivateSkiList)) {
                ASSERT_NE(offer, nullptr);
                EXPECT_EQ(offer->GetBaseData().type != 0, active);
            }
        EXPECT_TRUE(skill_panels::Active(game, ActivePlace(0) + "/name"));
        // Only the count of the currency used goes down. A gold refresh shows 9 gold refreshes and
        // still 5 for badges; a badge refresh shows 10 and 4.
        EXPECT_EQ(TextAt(game, "Middle/buttons/金币刷新/num"), c.badge ? "100金币(10)" : "100金币(9)");
        EXPECT_EQ(TextAt(game, "Middle/buttons/徽章刷新/num"), c.badge ? "10徽章(4))" : "10徽章(5))");
        EXPECT_EQ(TextAt(game, c.badge ? "Top/徽章/Text" : "Top/金币/Text"), "0");
        EXPECT_EQ(hero_panels::Saved()->BookFreshGoldNum, s.BookFreshGoldNum);
    }
}

TEST(Book, TheBadgeRefreshIsThereOnlyFromMercenaryLevel100) {
    for (int level : {99, 100}) {
        SCOPED_TRACE(level);
        GameFixture game(skill_panels::ConfigText());
        game.Data().CurMercenaryData->level = level;
        game.Data().BadgeNum = 50;
        Open(game);
        EXPECT_EQ(skill_panels::Active(game, "Middle/buttons/徽章刷新"), level >= 100);
        // Even reached some other way, the button of a lower group does nothing.
        game.Find("Middle/buttons/徽章刷新")->setActive(true);
        game.Frames(1);
        ASSERT_TRUE(game.Click("Middle/buttons/徽章刷新/Button"));
        // The price tells whether the refresh ran: 10 of the 50 badges go at level 100, and none
        // at level 99.
        EXPECT_FLOAT_EQ(game.Data().BadgeNum, level >= 100 ? 40 : 50);
    }
}

// The local provider's ad: shown, watched to the end of its countdown, closed.
void WatchAd(GameFixture& game) {
    // A failed ASSERT leaves only this helper and not the calling test, whose own checks on the
    // counts then fail as well.
    ASSERT_TRUE(game.Click("Middle/buttons/广告刷新/广告"));
    // The ad is a scene root of its own and not part of the panel, so it is looked up through the
    // scene and its close button is clicked as a node.
    engine::Node* overlay = game.Engine().scene().findRoot("广告Panel");
    ASSERT_NE(overlay, nullptr);
    // The extra 0.1 s takes the wait past the end of the countdown, so closing counts as having
    // watched the whole ad.
    game.Seconds(NsHome::LocalAdSdk::kCountdownSeconds + 0.1);
    ASSERT_TRUE(game.ClickNode(*overlay->find("ObjectImage/关闭")));
    game.Frames(2);
}

TEST(Book, EachWatchedAdAddsFiveGoldRefreshesThreeTimesADay) {
    GameFixture game(skill_panels::ConfigText());
    Open(game);
    game.Frames(2);  // the ad loads
    const auto offers = *game.Data().BookActivateSkiList;
    // From 10 refreshes and 3 ads, the rounds give 15 and 2, 20 and 1, then 25 and 0. Gold
    // refreshes may therefore rise above the daily 10.
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        WatchAd(game);
        EXPECT_EQ(game.Data().BookFreshGoldNum, 10 + 5 * watched);
        EXPECT_EQ(game.Data().BookFreshGuanGaoNum, 3 - watched);
        EXPECT_EQ(hero_panels::Saved()->BookFreshGoldNum, 10 + 5 * watched);
        EXPECT_EQ(TextAt(game, "Middle/buttons/金币刷新/num"), "100金币(" + std::to_string(10 + 5 * watched) + ")");
    }
    EXPECT_EQ(*game.Data().BookActivateSkiList, offers);  // the ad grants refreshes, it does not refresh
    EXPECT_EQ(TextAt(game, "Middle/buttons/广告刷新/广告/次数显示"), "今日剩余<color=red>0</color>次，请明日再试");
    // The fourth ad of the day is not shown.
    ASSERT_TRUE(game.Click("Middle/buttons/广告刷新/广告"));
    game.Frames(2);
    // With no ads left the click opens no overlay, and the count stays at the 25 reached by the
    // third ad.
    EXPECT_EQ(game.Engine().scene().findRoot("广告Panel"), nullptr);
    EXPECT_EQ(game.Data().BookFreshGoldNum, 25);
}

}  // namespace
