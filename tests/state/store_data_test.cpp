/*
 * Checks the rules StoreData keeps over its own records: the defaults of a new game, null against
 * empty, room and hero counts, stacks of materials and gems, and the comparison of clocks and
 * days. Most tests build a fresh StoreData and change its lists directly before calling a method.
 * The clock and day tests also go through the static members DeviceSeconds and Current, which
 * outlive a test and are therefore set back to null at its end.
 */
#include "state/store_data.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

std::shared_ptr<NsBasic::ArticleData> Material(int id, int num) {
    auto m = std::make_shared<NsBasic::ArticleData>();
    m->id = id;
    m->num = num;
    return m;
}

std::shared_ptr<GemstoneData> Gem(int id, int level, int num) {
    auto g = std::make_shared<GemstoneData>();
    g->id = id;
    g->level = level;
    g->num = num;
    return g;
}

TEST(NullableText, KeepsNullApartFromEmpty) {
    NullableText null, empty(""), name("装备");
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_FALSE(null == empty);
    EXPECT_FALSE(null == "");
    EXPECT_TRUE(empty == "");
    // The conversion hides the difference that the comparisons keep: null is not equal to "", yet
    // read as a plain string it is empty, so isNull has to be asked first where it matters.
    const std::string& asText = null;  // reads as ""
    EXPECT_EQ(asText, "");
    EXPECT_EQ("名字：" + name + "！", "名字：装备！");
    EXPECT_EQ(null + "x", "x");
    name = nullptr;
    EXPECT_TRUE(name.isNull());
}

TEST(StoreData, NewGameDefaults) {
    StoreData s;
    EXPECT_EQ(s.GoldCoinNum, 10000);
    EXPECT_EQ(s.RankId, 1);
    EXPECT_EQ(s.ChallengeMapId, 1);
    EXPECT_EQ(s.RoleBagPageNum, 2);
    EXPECT_EQ(s.EquipBagPageNum, 3);
    EXPECT_EQ(s.GuanGaoNum, 5);
    EXPECT_EQ(s.BookFreshGoldNum, 10);
    EXPECT_EQ(s.BookFreshBadgeNum, 5);
    EXPECT_EQ(s.BookFreshGuanGaoNum, 3);
    EXPECT_EQ(s.AudioSoundNum, 0.5f);
    EXPECT_TRUE(s.IsAudioVoice && s.IsAudioSound);
    EXPECT_EQ(s.ChoiceTowerLayer, 1);
    EXPECT_EQ(s.CurTowerLayer, 0);
    // "" and null are different texts: the day fields start "", the pool times null.
    EXPECT_TRUE(s.GuanGaoDay == "" && s.TodayDateTimeStr == "" && s.BookFreshDay == "");
    EXPECT_TRUE(s.GoldGetTimeStr.isNull() && s.MaterialTimeStr.isNull());
    ASSERT_TRUE(s.RecruitCardDatas);
    EXPECT_EQ(s.RecruitCardDatas->size(), 3u);
    // The three places exist from the start but hold no offer, so code walking this list must
    // expect null entries.
    for (const auto& offer : *s.RecruitCardDatas) EXPECT_EQ(offer, nullptr);
    EXPECT_EQ(*s.BatchSellBools, std::vector<uint8_t>(6, 0));
    EXPECT_EQ(*s.AutoSellBools, std::vector<uint8_t>(6, 0));
    EXPECT_TRUE(s.UseCardDatas->empty() && s.BagCardData->empty() && s.GemstoneDatas->empty());
    EXPECT_EQ(s.BookActivateSkiList, nullptr);
    EXPECT_EQ(s.BookUnActivateSkiList, nullptr);
}

TEST(StoreData, UserIdIsAFreshRandomGuid) {
    const std::regex form("velqat[0-9a-f]{32}");
    const std::string a = StoreData().UserId, b = StoreData().UserId;
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, b);
    // The prefix velqat takes 6 characters and the version is the 13th hex digit, at offset 12
    // after it, because the GUID is written without dashes.
    EXPECT_EQ(a[6 + 12], '4');  // version 4
}

TEST(StoreData, BlankRecordIsAllZero) {
    // The Blank tag picks the constructor that skips the new-game defaults, so even lists that a
    // new game has as empty ones are null here and must not be dereferenced.
    StoreData s{StoreData::Blank{}};
    EXPECT_EQ(s.GoldCoinNum, 0);
    EXPECT_TRUE(s.UserId.isNull());
    EXPECT_EQ(s.UseCardDatas, nullptr);
}

TEST(StoreData, EquipmentRoomCountsNullEntries) {
    StoreData s;  // 3 pages: 108 places
    // resize fills the list with null pointers, and these take up places too: 107 + 1 fits into
    // 108, 107 + 2 does not.
    s.EquipDataList->resize(107);
    EXPECT_TRUE(s.IsNeedEquipColNum(1));
    EXPECT_FALSE(s.IsNeedEquipColNum(2));
}

TEST(StoreData, HeroCountsSkipEmptyPlaces) {
    StoreData s;
    auto hero = std::make_shared<NsBasic::CardData>();
    *s.UseCardDatas = {hero, nullptr, hero};
    *s.BagCardData = {nullptr, hero};
    EXPECT_EQ(s.GetUseCount(), 2);
    // The role number takes in the heroes in use as well as those in the bag: 2 + 1, with the null
    // entry of either list left out.
    EXPECT_EQ(s.GetRoleNum(), 3);
}

TEST(StoreData, MaterialCountCreatesMissingList) {
    StoreData s;
    *s.MaterialDataList = {Material(7, 3), Material(8, 100), Material(7, 4)};
    // Both stacks of material 7 are added up, 3 + 4, and the stack of 8 is passed over.
    EXPECT_EQ(s.GetMetrialNum(7), 7);
    s.MaterialDataList = nullptr;
    EXPECT_EQ(s.GetMetrialNum(7), 0);
    EXPECT_TRUE(s.MaterialDataList && s.MaterialDataList->empty());
}

TEST(StoreData, ReduceMaterialTakesStacksInOrder) {
    struct Case {
        std::vector<int> stacks;  // of material 7, with a stack of 8 first
        int take;
        std::vector<int> left;
    };
    // In the first case the stack of 3 is used up and removed, which leaves 2 of the 5 to take
    // from the stack of 4.
    const Case cases[] = {
        {{3, 4}, 5, {2}},     // first stack emptied and removed, 2 left in the second
        {{3}, 3, {}},         // a stack of exactly the amount goes
        {{5, 4}, 2, {3, 4}},  // only the first stack is touched
        {{3, 4}, 0, {3, 4}},  // nothing to take
    };
    for (const Case& c : cases) {
        StoreData s;
        s.MaterialDataList->push_back(Material(8, 50));
        for (int n : c.stacks) s.MaterialDataList->push_back(Material(7, n));
        s.ReduceMetrialNum(7, c.take);
        std::vector<int> left;
        for (const auto& m : *s.MaterialDataList)
            if (m->id == 7) left.push_back(m->num);
        EXPECT_EQ(left, c.left) << "take " << c.take;
        EXPECT_EQ(s.GetMetrialNum(8), 50);
    }
}

TEST(StoreData, GemsMergeByKindAndLevel) {
    StoreData s;
    EXPECT_TRUE(s.AddGemstoneData(Gem(1, 2, 3)));
    EXPECT_TRUE(s.AddGemstoneData(Gem(1, 2, 0)));  // a gem of num 0 counts as one
    EXPECT_TRUE(s.AddGemstoneData(Gem(1, 3, 0)));
    ASSERT_EQ(s.GemstoneDatas->size(), 2u);
    // 3 from the first gem and 1 for the gem of num 0. The level 3 gem has the same id but gets a
    // stack of its own.
    EXPECT_EQ((*s.GemstoneDatas)[0]->num, 4);
    EXPECT_EQ((*s.GemstoneDatas)[1]->num, 1);
}

TEST(StoreData, GemBagTakesAStackUpTo601) {
    StoreData s;
    // The levels run from 100 to 699, so no two gems match and none of the later ones can merge
    // into these stacks.
    for (int i = 0; i < 600; ++i) s.GemstoneDatas->push_back(Gem(0, 100 + i, 1));
    EXPECT_TRUE(s.AddGemstoneData(Gem(4, 1, 1)));  // 600 stacks still take one more
    EXPECT_EQ(s.GemstoneDatas->size(), 601u);
    // With 601 stacks a new kind is refused and the list stays as it was.
    EXPECT_FALSE(s.AddGemstoneData(Gem(4, 2, 1)));
    EXPECT_EQ(s.GemstoneDatas->size(), 601u);
    EXPECT_TRUE(s.AddGemstoneData(Gem(4, 1, 2)));  // a matching stack still merges
    EXPECT_EQ(s.GemstoneDatas->back()->num, 3);
}

TEST(StoreData, DeviceClockIsTrustedWithin480Seconds) {
    StoreData s;
    int64_t now = 0;
    // The function holds now by reference, so each new value of now is the next clock reading. It
    // must be replaced before now goes out of scope.
    StoreData::DeviceSeconds = [&]() -> std::optional<int64_t> { return now; };
    s.NetTimeStamp = 1682994823;  // not later than the first possible network time
    now = s.NetTimeStamp;
    EXPECT_FALSE(s.CheckSystemTimeNomarl());
    s.NetTimeStamp = 1700000000;
    // The gap counts in both directions and the limit itself is outside: 479 seconds pass, 480 do
    // not.
    for (int64_t gap : {0, 479, -479}) {
        now = s.NetTimeStamp + gap;
        EXPECT_TRUE(s.CheckSystemTimeNomarl()) << gap;
    }
    for (int64_t gap : {480, -480, 100000}) {
        now = s.NetTimeStamp + gap;
        EXPECT_FALSE(s.CheckSystemTimeNomarl()) << gap;
    }
    StoreData::DeviceSeconds = [] { return std::optional<int64_t>(); };  // the clock cannot be read
    EXPECT_FALSE(s.CheckSystemTimeNomarl());
    StoreData::DeviceSeconds = nullptr;
    EXPECT_FALSE(s.CheckSystemTimeNomarl());
}

TEST(StoreData, DaysCompareAsCalendarDays) {
    struct Case {
        const char* later;
        const char* earlier;
        bool result;
    };
    // An empty earlier day counts as before a real day, but an empty later day is after nothing,
    // not even another empty one.
    const Case cases[] = {
        {"2024-03-10", "2024-03-09", true},
        {"2024-03-09", "2024-03-10", false},
        {"2024-03-09", "2024-03-09", false},
        {"2024-01-01", "2023-12-31", true},
        {"2024-03-01", "2024-02-29", true},
        {"2024-03-10", "", true},
        {"", "", false},
        {"", "2024-03-10", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreData::DayCompareTwoDay(c.later, c.earlier), c.result) << c.later << " vs " << c.earlier;
}

TEST(StoreData, DayCompareReadsTheRunningGamesNetworkDay) {
    StoreData s;
    // Current points at a local object here, so it has to be cleared before s goes away.
    // DayCompare and GetToday are static and reach the game only through this pointer.
    StoreData::Current = &s;
    EXPECT_FALSE(StoreData::DayCompare(""));  // no network day yet
    s.TodayDateTimeStr = "2024-05-02";
    EXPECT_EQ(StoreData::GetToday(), "2024-05-02");
    EXPECT_TRUE(StoreData::DayCompare(""));
    EXPECT_TRUE(StoreData::DayCompare("2024-05-01"));
    EXPECT_FALSE(StoreData::DayCompare("2024-05-02"));
    StoreData::Current = nullptr;
    // Without a running game the day reads as empty instead of the null pointer being followed.
    EXPECT_EQ(StoreData::GetToday(), "");
}

}  // namespace
