// The hero skill panel on the running game: the slots, the candidate list by
// kind, equipping, replacing and removing under the skill bag's capacity, and
// the return to the panel below.
#include "heroes/role_skill_panel.h"

#include <gtest/gtest.h>

#include "frame/view_helpers.h"
#include "tests/heroes/skill_panels.h"

namespace {

using hero_panels::TextAt;
using NsHeroes::RoleSkillPanel;
using skill_panels::Skill;
using test_support::GameFixture;
using SkillRef = std::shared_ptr<SkillData>;

// Drives the panel by clicking node paths and reads the results from the scene, the hero's card,
// the skill bag and the saved file. Each test builds a game on the shared skill configuration,
// gives a hero empty slots, puts skills into the bag and then opens the panel. The order of clicks
// matters: the list stays empty until a slot is tapped, an entry must be chosen from it, and the
// equip button comes last.
const std::string kList = "Middle/技能区/Scroll View/Viewport/Content";
const std::string kWorn = "Middle/技能详情区/已装备";
const std::string kCandidate = "Middle/技能详情区/可装备";

// Slot 0 is the active slot and 1 to 3 are the passive ones, so Slot(k) matches Hero::Passive(k -
// 1): equipping through Slot(2) fills Passive(1). k must stay within 0 to 3.
std::string Slot(int k) {
    const char* names[] = {"主动", "被动1", "被动2", "被动3"};
    return std::string("Middle/角色技能区/") + names[k];
}
// The index counts hidden children too, while Listed skips them, so entry i is the i-th listed
// skill only while the shown entries come first.
engine::Node* Entry(GameFixture& game, int i) { return NS_UF::ChildAt(game.Find(kList), static_cast<size_t>(i)); }
bool ClickEntry(GameFixture& game, int i) { return Entry(game, i) && game.ClickNode(*Entry(game, i)); }

struct Hero {
    explicit Hero(GameFixture& game) : card(hero_panels::Hero(game, 1, 5)) {
        // Replaces the lists the card came with, so every slot starts as null and a test fills
        // just the ones it needs.
        card->ActiveSkillDataList = MakeSaveList<SkillData>(1);
        card->UnActiveSkillDataList = MakeSaveList<SkillData>(3);
    }
    SkillRef& Active() { return (*card->ActiveSkillDataList)[0]; }
    // Needs an existing list: the test that starts with a null one reads this only after the panel
    // has made the slots.
    SkillRef& Passive(int i) { return (*card->UnActiveSkillDataList)[static_cast<size_t>(i)]; }
    std::shared_ptr<NsBasic::CardData> card;
};

// Runs one frame after the push so that the tests look at a panel that has been through an update.
// The returned reference does not own the panel and is good only while the panel lives.
RoleSkillPanel& Open(GameFixture& game, Hero& hero, std::function<void()> back = {}) {
    auto panel = std::make_shared<RoleSkillPanel>(hero.card, std::move(back));
    game.Push(panel);
    game.Frames(1);
    return *panel;
}

// The list entries shown, as their (coloured) names.
std::vector<std::string> Listed(GameFixture& game) {
    std::vector<std::string> names;
    engine::Node* list = game.Find(kList);
    for (size_t i = 0; list && i < list->childCount(); ++i)
        if (list->child(i)->activeSelf())
            names.push_back(list->child(i)->find("name")->getComponent<engine::Text>()->text());
    return names;
}

// The bag mixes the kinds to show that filtering keeps the bag's order: Slot(0) lists ids 1 and 0,
// Slot(2) lists 8 and 3. The worn 火球 of grade 3 is not listed, as the list is drawn from the bag
// alone.
TEST(RoleSkill, OpensOnTheActiveSlotWithAnEmptyListAndListsOnlyWhatFitsATappedSlot) {
    GameFixture game(skill_panels::ConfigText());
    Hero hero(game);
    hero.Active() = Skill(game, 0, 3);
    auto& bag = *game.Data().SkillDataList;
    bag = {Skill(game, 8, 2), Skill(game, 1, 6), Skill(game, 3, 1), Skill(game, 0, 1)};
    Open(game, hero);

    EXPECT_TRUE(Listed(game).empty());
    EXPECT_EQ(TextAt(game, kWorn + "/name"), "火球");
    EXPECT_EQ(TextAt(game, kWorn + "/基础信息/Text"), "类型：主动\n品质：精良\n属性：20");
    EXPECT_EQ(TextAt(game, kWorn + "/描述"), "造成20点伤害");
    // One star fewer than the grade: grade 3 shows 2.
    EXPECT_EQ(skill_panels::Stars(game, kWorn + "/技能item/xin"), 2);
    EXPECT_EQ(TextAt(game, kCandidate + "/name"), "");
    // The slots: the filled one with its coloured name and stars, the empty ones without a name.
    EXPECT_EQ(TextAt(game, Slot(0) + "/name"), "<color=blue>火球</color>");
    EXPECT_EQ(skill_panels::Stars(game, Slot(0) + "/xin"), 2);
    EXPECT_FALSE(skill_panels::Active(game, Slot(1) + "/name"));
    EXPECT_EQ(skill_panels::Stars(game, Slot(1) + "/xin"), 0);

    ASSERT_TRUE(game.Click(Slot(0)));
    EXPECT_EQ(Listed(game), (std::vector<std::string>{"<color=red>治愈</color>", "<color=gray>火球</color>"}));
    ASSERT_TRUE(game.Click(Slot(2)));
    EXPECT_EQ(Listed(game), (std::vector<std::string>{"<color=green>坚韧</color>", "<color=gray>聚能</color>"}));
    EXPECT_EQ(TextAt(game, kWorn + "/name"), "");
    ASSERT_TRUE(ClickEntry(game, 0));
    EXPECT_EQ(TextAt(game, kCandidate + "/描述"), "防御+12");
}

// Grade 2 gives 12 and grade 1 gives 5, so both together must add 17. If skills were counted once
// per id, the second one could not bring the sum there.
TEST(RoleSkill, PassiveSkillsRaiseTheHeroAndTwoOfAKindBothCount) {
    GameFixture game(skill_panels::ConfigText());
    Hero hero(game);
    game.Data().SkillDataList->assign({Skill(game, 8, 2), Skill(game, 8, 1)});  // 防御+12, 防御+5
    const float before = hero.card->GetDefense();
    Open(game, hero);
    ASSERT_TRUE(game.Click(Slot(1)));
    ASSERT_TRUE(ClickEntry(game, 0));
    ASSERT_TRUE(game.Click(kCandidate + "/装备"));
    EXPECT_FLOAT_EQ(hero.card->GetDefense(), before + 12);
    ASSERT_TRUE(game.Click(Slot(3)));
    // The grade 2 skill has left the bag, so entry 0 is now the grade 1 one.
    ASSERT_TRUE(ClickEntry(game, 0));
    ASSERT_TRUE(game.Click(kCandidate + "/装备"));
    EXPECT_FLOAT_EQ(hero.card->GetDefense(), before + 17);
    EXPECT_TRUE(game.Data().SkillDataList->empty());
    EXPECT_EQ(TextAt(game, Slot(3) + "/name"), "<color=gray>坚韧</color>");
    // Both moves were saved at once.
    EXPECT_TRUE(hero_panels::Saved()->SkillDataList->empty());
}

// The free place must exist before the move: replacing with a full bag is refused although the
// candidate would leave a place behind.
TEST(RoleSkill, TheSkillBagsCapacityDecidesEveryMoveIntoIt) {
    struct Case {
        const char* name;
        bool worn;
        int free;     // free places in the skill bag
        bool remove;  // "卸下" instead of equipping the first candidate
        bool refused;
    };
    const Case cases[] = {
        {"equipping into an empty slot needs no room", false, 0, false, false},
        {"replacing with a full bag is refused", true, 0, false, true},
        {"replacing with one free place sends the old skill to the end", true, 1, false, false},
        {"removing into a full bag is refused", true, 0, true, true},
        {"removing with one free place", true, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game(skill_panels::ConfigText());
        Hero hero(game);
        SkillRef old = Skill(game, 0, 4);
        if (c.worn) hero.Active() = old;
        SkillRef candidate = Skill(game, 1, 2);
        // Added before the filler, so it is the front of the bag. The filler is passive, which
        // leaves this as the only entry for the active slot.
        game.Data().SkillDataList->push_back(candidate);
        skill_panels::FillSkillBag(game, c.free);
        const size_t bagBefore = game.Data().SkillDataList->size();
        Open(game, hero);
        ASSERT_TRUE(game.Click(Slot(0)));
        // Drops the sounds made so far, so that the refusal's own sound stands alone below.
        game.Engine().audio().takePlayed();
        if (c.remove) {
            ASSERT_TRUE(game.Click(kWorn + "/卸下"));
        } else {
            ASSERT_TRUE(ClickEntry(game, 0));
            ASSERT_TRUE(game.Click(kCandidate + "/装备"));
        }
        const auto& bag = *game.Data().SkillDataList;
        if (c.refused) {
            EXPECT_EQ(hero_panels::TopMessage(game), "背包容量不足，无法卸下");
            EXPECT_EQ(game.Engine().audio().takePlayed(), (std::vector<std::string>{"Arts/Audio/提示音"}));
            EXPECT_EQ(hero.Active(), old);
            EXPECT_EQ(bag.size(), bagBefore);
            EXPECT_EQ(bag.front(), candidate);
            continue;
        }
        EXPECT_EQ(hero.Active(), c.remove ? nullptr : candidate);
        if (c.worn) {
            EXPECT_EQ(bag.back(), old);
        }
        // A candidate leaves and a worn skill comes back: replacing is -1 + 1, removing 0 + 1, and
        // filling an empty slot -1 + 0.
        EXPECT_EQ(bag.size(), bagBefore - (c.remove ? 0 : 1) + (c.worn ? 1 : 0));
        EXPECT_EQ(TextAt(game, kWorn + "/name"), c.remove ? "" : "治愈");
        EXPECT_EQ(TextAt(game, kCandidate + "/name"), "");  // an equipped candidate is no longer chosen
    }
}

TEST(RoleSkill, AHeroWithoutSlotsGetsThemAndTheBackButtonSavesClosesAndRedraws) {
    GameFixture game(skill_panels::ConfigText());
    Hero hero(game);
    hero.card->UnActiveSkillDataList = nullptr;  // an older save
    game.Data().SkillDataList->push_back(Skill(game, 8, 3));
    int redraws = 0;
    Open(game, hero, [&] {
        ++redraws;
        EXPECT_NE(game.Top()->ClassName(), "RoleSkillPanel");
    });
    // Equipping saves at once, while the gold is still 1234. The 4321 set later can therefore
    // reach the file only through the save made by the back button.
    game.Data().GoldCoinNum = 1234;
    ASSERT_TRUE(game.Click(Slot(2)));
    ASSERT_TRUE(ClickEntry(game, 0));
    ASSERT_TRUE(game.Click(kCandidate + "/装备"));
    ASSERT_EQ(hero.card->UnActiveSkillDataList->size(), 3u);
    EXPECT_EQ(hero.Passive(1)->id, 8);
    game.Engine().audio().takePlayed();
    game.Data().GoldCoinNum = 4321;
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(game.Engine().audio().takePlayed().empty());
    EXPECT_EQ(hero_panels::Saved()->GoldCoinNum, 4321);
}

}  // namespace
