// The mercenary group on the running game: its texts, the upgrade with its
// two refusals, and the last levels. The fixture's rows each add 0.5 % damage,
// 0.3 % reduction and 1 % blood; rising from level n costs 10 × (n + 1) badges.
#include "heroes/mercenary_panel.h"

#include <gtest/gtest.h>

#include "battle/hero_description.h"
#include "config/text_format.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::TextAt;
using hero_panels::TopMessage;
using test_support::GameFixture;

// Level and badges go into the data before the push, so the panel's first drawing already reads
// them. takePlayed at the end empties the list of sounds, so a test that asks for them later sees
// just those of its own click.
void Open(GameFixture& game, int level, float badges) {
    NsBattle::SetMercenaryLevel(game.Data(), level);
    game.Data().BadgeNum = badges;
    game.Push(std::make_shared<NsHeroes::MercenaryPanel>());
    game.Frames(1);
    game.Engine().audio().takePlayed();
}

TEST(Mercenary, ShowsTheTotalsTheCurrentAndTheNextRowAndTheCost) {
    GameFixture game;
    Open(game, 0, 0);
    // Level 0 has a row of its own, shown as the current one, yet it adds nothing to the totals:
    // they stay at 0 % until level 1 is reached.
    EXPECT_EQ(TextAt(game, "Middle/总面板/level"), "当前等级：0");
    EXPECT_EQ(TextAt(game, "Middle/总面板/收益"), "伤害 + 0%\n减伤 + 0%\n血量 + 0%");
    EXPECT_EQ(TextAt(game, "Middle/当前等级效果/效果"), "0级\n伤害 + 0.5%\n减伤 + 0.3%\n血量 + 1%");
    EXPECT_EQ(TextAt(game, "Middle/下级效果/效果"), "1级\n伤害 + 0.5%\n减伤 + 0.3%\n血量 + 1%");
    EXPECT_EQ(TextAt(game, "Middle/Num"), "10徽章");
}

TEST(Mercenary, UpgradesWithEnoughBadgesAndRefusesOtherwise) {
    struct Case {
        const char* name;
        int level;
        float badges;
        int levelAfter;
        float badgesAfter;
        const char* refusal;  // null: the upgrade goes through
    };
    // Worked costs: from level 0 an upgrade takes 10 × 1 = 10 badges, so 10 leave 0 and 9.5 fall
    // short without being rounded up. From 99 it takes 10 × 100 = 1000, so 1500 leave 500. The
    // last row has badges to spare, so its refusal can come from the level alone.
    const Case cases[] = {
        {"exactly the cost", 0, 10, 1, 0, nullptr},
        {"a little short", 0, 9.5f, 0, 9.5f, "徽章数量不足，无法升级"},
        {"from 99 to the top", 99, 1500, 100, 500, nullptr},
        {"at the top", 100, 5000, 100, 5000, "等级已到达满级，无法继续升级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        Open(game, c.level, c.badges);
        ASSERT_TRUE(game.Click("Middle/升级"));
        const CurMercenaryData& group = *game.Data().CurMercenaryData;
        EXPECT_EQ(group.level, c.levelAfter);
        EXPECT_FLOAT_EQ(game.Data().BadgeNum, c.badgesAfter);
        const auto played = game.Engine().audio().takePlayed();
        if (c.refusal) {
            EXPECT_EQ(TopMessage(game), c.refusal);
            EXPECT_EQ(played, std::vector<std::string>{"Arts/Audio/提示音"});
            continue;
        }
        EXPECT_EQ(played, std::vector<std::string>{"Arts/Audio/升级声"});
        // The totals are the rows of levels 1 to the new level.
        EXPECT_FLOAT_EQ(group.blood, static_cast<float>(c.levelAfter));
        EXPECT_EQ(TextAt(game, "Middle/总面板/level"), "当前等级：" + std::to_string(c.levelAfter));
        EXPECT_EQ(TextAt(game, "Middle/总面板/收益"), group.GetEffectString());
        EXPECT_EQ(TextAt(game, "Top/徽章/Text"), NsBasic::FormatF0(c.badgesAfter));
        // The panel is still open here, so the new level must have been saved by the upgrade
        // itself and not by closing.
        EXPECT_EQ(hero_panels::Saved()->CurMercenaryData->level, c.levelAfter);
    }
}

TEST(Mercenary, TheNextRowReadsAsTheTopFromLevel99) {
    for (int level : {99, 100}) {
        SCOPED_TRACE(level);
        GameFixture game;
        Open(game, level, 0);
        // The text for the top already stands at level 99, although one more upgrade to 100 is
        // still possible from there; the current row keeps its own level number in both cases.
        EXPECT_EQ(TextAt(game, "Middle/下级效果/效果"), "已达到最大等级");
        EXPECT_EQ(TextAt(game, "Middle/当前等级效果/效果"),
                  std::to_string(level) + "级\n伤害 + 0.5%\n减伤 + 0.3%\n血量 + 1%");
    }
}

}  // namespace
