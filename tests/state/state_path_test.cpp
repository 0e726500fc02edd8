/*
 * Reads and sets members of a StoreData through text paths such as UseCardDatas[0].level.
 * ReadState turns what lies at the path into a text, and WriteState parses a text into the member
 * there. Both answer with a bool and put the reason for a refusal into error. Reads and refusals
 * run on the filled game of full_game::Make, while the accepted writes start from a new StoreData.
 */
#include "state/nrbf/state_path.h"

#include <gtest/gtest.h>

#include "state/store_data.h"
#include "tests/support/full_game.h"

namespace {

TEST(StatePath, ReadsValuesAsScriptsPrintThem) {
    auto game = full_game::Make();
    (*game->UseCardDatas)[0]->level = 17;
    (*game->BatchSellBools)[2] = 1;
    game->AudioSoundNum = 0.3f;
    // The text depends on what the path ends at: a list or dictionary gives its count, an object
    // its type name, a null entry "null", and a bool "true" or "false" even where it is stored as
    // a byte. A float is printed short, so 0.3f reads "0.3".
    const std::pair<const char*, const char*> cases[] = {
        {"GoldCoinNum", "987654.25"},
        {"AudioSoundNum", "0.3"},
        {"RankId", "6"},
        {"NetTimeStamp", "1714651200"},
        {"IsNeverSleep", "false"},
        {"UserId", "velqatfedcba9876543210fedcba9876543210"},
        {"MaterialTimeStr", "null"},
        {"GuanGaoDay", "2024-05-01"},
        {"UseCardDatas", "6"},
        {"UseCardDatas[0]", "NsBasic.CardData"},
        {"UseCardDatas[0].level", "17"},
        {"UseCardDatas[2]", "null"},
        {"UseCardDatas[0].BaseCardData", "NsBasic.BaseCardData"},
        {"UseCardDatas[0].EquipDataList", "9"},
        {"BatchSellBools", "6"},
        {"BatchSellBools[2]", "true"},
        {"RecruitCardDatas[1]", "null"},
        {"RecruitCardDatas[0].IsRecruited", "true"},
        {"AcheievementNoteDict", "20"},
        {"AcheievementNoteDict[6]", "AchievementNote"},
        {"AcheievementNoteDict[6].id", "6"},
        {"ExchangeEdDic[73sunny]", (*game->ExchangeEdDic->find("73sunny")).c_str()},
        {"CurMercenaryData.injury", "2.25"},
        {"BookUnActivateSkiList", "0"},
    };
    for (const auto& [path, expected] : cases) {
        std::string value, error;
        ASSERT_TRUE(nrbf::ReadState(*game, path, value, error)) << path << ": " << error;
        EXPECT_EQ(value, expected) << path;
    }
    // A new game has no list here at all, so it reads "null"; the empty list of the filled game
    // above reads "0".
    StoreData fresh;
    std::string value, error;
    ASSERT_TRUE(nrbf::ReadState(fresh, "BookActivateSkiList", value, error));
    EXPECT_EQ(value, "null");
}

TEST(StatePath, SetsNumbersBoolsAndTexts) {
    StoreData s;
    std::string error, value;
    ASSERT_TRUE(nrbf::WriteState(s, "GoldCoinNum", "12.5", error)) << error;
    EXPECT_EQ(s.GoldCoinNum, 12.5f);
    ASSERT_TRUE(nrbf::WriteState(s, "AutoSellBools[5]", "true", error)) << error;
    EXPECT_EQ((*s.AutoSellBools)[5], 1);
    ASSERT_TRUE(nrbf::WriteState(s, "NetTimeStamp", "1714651200", error)) << error;
    EXPECT_EQ(s.NetTimeStamp, 1714651200);
    ASSERT_TRUE(nrbf::WriteState(s, "GoldGetTimeStr", "2024-05-02 11:40:00", error)) << error;
    EXPECT_TRUE(s.GoldGetTimeStr == "2024-05-02 11:40:00");
    // For a text member the word null clears it to null instead of storing four letters.
    ASSERT_TRUE(nrbf::WriteState(s, "GuanGaoDay", "null", error)) << error;
    EXPECT_TRUE(s.GuanGaoDay.isNull());
    ASSERT_TRUE(nrbf::WriteState(s, "CurMercenaryData.level", "4", error)) << error;
    EXPECT_EQ(s.CurMercenaryData->level, 4);
}

TEST(StatePath, RefusesBadPathsAndValuesByName) {
    auto game = full_game::Make();
    // Each message is only a part of the expected error. Brackets on a dictionary hold a key, not
    // a position: [5] is refused although the dictionary has 20 entries.
    const std::pair<const char*, const char*> reads[] = {
        {"NoSuchField", "no member NoSuchField"},
        {"UseCardDatas[9]", "out of range"},
        {"UseCardDatas[x]", "not an index"},
        {"UseCardDatas[2].level", "null"},
        {"UseCardDatas[0].nothing", "NsBasic.CardData has no member nothing"},
        {"RankId.level", "not an object"},
        {"RankId[0]", "not a list"},
        {"AcheievementNoteDict[5]", "no such key"},
        {"ExchangeEdDic[nope]", "no such key"},
        {"UseCardDatas[0", "without ']'"},
        {"", "empty member name"},
    };
    for (const auto& [path, message] : reads) {
        std::string value, error;
        EXPECT_FALSE(nrbf::ReadState(*game, path, value, error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
    }
    // "7x" shows that a number must take up the whole text, and a list cannot be set from a text.
    const std::pair<const char*, const char*> writes[] = {
        {"RankId", "seven"}, {"RankId", "7x"}, {"IsNeverSleep", "yes"}, {"GoldCoinNum", ""}, {"UseCardDatas", "1"}};
    for (const auto& [path, text] : writes) {
        std::string error;
        EXPECT_FALSE(nrbf::WriteState(*game, path, text, error)) << path << " = " << text;
        EXPECT_FALSE(error.empty());
    }
    // The refused writes "seven" and "7x" must leave the old value in place.
    EXPECT_EQ(game->RankId, 6);
}

}  // namespace
