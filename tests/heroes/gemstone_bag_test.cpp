// The gem bag and a stack's detail on the running game: combining once and
// all, its refusals, the two sorts, and the list redrawn after combining.
#include <gtest/gtest.h>

#include "heroes/gemstone_bag_panel.h"
#include "heroes/gemstone_compare.h"
#include "heroes/gemstone_detail_panel.h"
#include "tests/heroes/gem_panels.h"
#include "tests/heroes/hero_panels.h"

namespace {

using gem_panels::Bag;
using gem_panels::Gem;
using gem_panels::Stacks;
using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsHeroes::GemstoneDetailPanel;
using test_support::GameFixture;
using Stack = std::vector<int>;

// Sounds from opening are dropped here, so a test that reads them later gets those of its own
// taps.
void OpenDetail(GameFixture& game, const std::shared_ptr<GemstoneData>& stack) {
    game.Push(std::make_shared<GemstoneDetailPanel>(stack));
    game.Frames(1);
    game.Engine().audio().takePlayed();
}

TEST(GemstoneDetail, CombiningMakesOneGemOfTheNextLevelFromThree) {
    struct Case {
        const char* name;
        const char* button;
        std::vector<Stack> before;  // the shown stack is the first
        std::vector<Stack> after;
        const char* message;
    };
    // Three gems make one. Once: 8 - 3 = 5 stay and one is made. All: 8 / 3 = 2 are made and 2
    // stay. In the last row 9 / 3 = 3 join the single gem of level 5 to make 4, the emptied stack
    // leaves the bag, and the stack of another kind at level 5 is not touched.
    const Case cases[] = {
        {"once, into a new stack",
         "ObjectImage/合成",
         {{0, 1, 8}},
         {{0, 1, 5}, {0, 2, 1}},
         "合成成功，获得攻击宝石 Lv2 1个"},
        {"all, into a new stack",
         "ObjectImage/全部合成",
         {{0, 1, 8}},
         {{0, 1, 2}, {0, 2, 2}},
         "合成成功，获得攻击宝石 Lv2 2个"},
        {"all, into the stack of the next level",
         "ObjectImage/全部合成",
         {{3, 4, 9}, {3, 5, 1}, {0, 5, 6}},
         {{3, 5, 4}, {0, 5, 6}},
         "合成成功，获得力量宝石 Lv5 3个"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        for (const Stack& s : c.before) Bag(game).push_back(Gem(s[0], s[1], s[2]));
        // A shared copy of the pointer, as the last case removes this stack from the bag and its
        // fields are still read below.
        auto shown = Bag(game).front();
        OpenDetail(game, shown);
        ASSERT_TRUE(game.Click(c.button));
        EXPECT_EQ(TopMessage(game), c.message);
        EXPECT_TRUE(game.Engine().audio().takePlayed().empty());
        EXPECT_EQ(Stacks(Bag(game)), c.after);
        EXPECT_EQ(Stacks(*hero_panels::Saved()->GemstoneDatas), c.after);
        // Gems of the next level are worth twice as much as one they were made from.
        for (const auto& made : Bag(game))
            if (made->id == shown->id && made->level == shown->level + 1) {
                // Holds for a new stack and for one that was merged into, as value and price
                // belong to one gem and do not grow with the number.
                EXPECT_FLOAT_EQ(made->value, 2 * shown->value);
                EXPECT_FLOAT_EQ(made->price, 2 * shown->price);
            }
        // Takes the prompt off, so that the detail is on top and its text can be compared with the
        // reduced stack.
        game.Manager().PanelManager->Pop();
        EXPECT_EQ(TextAt(game, "ObjectImage/基本信息/Text"), shown->GetInfo());
    }
}

TEST(GemstoneDetail, RefusesWithFewerThanThreeAndWithAFullBagKeepingTheGems) {
    struct Case {
        const char* name;
        int num;
        bool fullBag;
        const char* message;
        bool sound;
    };
    // Both refusals show a prompt, but just the one for too few gems is expected to play a sound.
    const Case cases[] = {
        {"two gems", 2, false, "宝石数量不足3个，无法进行合成", true},
        {"a full bag", 8, true, "宝石背包已满，无法进行合成", false},
    };
    for (const Case& c : cases)
        for (const char* button : {"ObjectImage/合成", "ObjectImage/全部合成"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + button);
            GameFixture game;
            // With 8 gems neither button would use up the stack (5 or 2 would stay), so combining
            // frees no place, and the bag has no stack of this kind at level 2 to merge into. The
            // result would need a new stack, which the full bag cannot take.
            Bag(game).push_back(Gem(1, 1, c.num));
            if (c.fullBag) gem_panels::FillBag(game);
            OpenDetail(game, Bag(game).front());
            ASSERT_TRUE(game.Click(button));
            EXPECT_EQ(TopMessage(game), c.message);
            EXPECT_EQ(game.Engine().audio().takePlayed().size(), c.sound ? 1u : 0u);
            // The number is unchanged, so room has to be checked before any gems are taken.
            EXPECT_EQ(Bag(game).front()->num, c.num);
            EXPECT_EQ(Bag(game).size(), c.fullBag ? 601u : 1u);
        }
}

TEST(GemstoneDetail, AUsedUpStackLeavesTheBagAndStillShowsWithNoGems) {
    GameFixture game;
    // Exactly three gems, so one combining brings the stack to zero.
    Bag(game) = {Gem(2, 1, 3)};
    auto shown = Bag(game).front();
    OpenDetail(game, shown);
    ASSERT_TRUE(game.Click("ObjectImage/合成"));
    EXPECT_EQ(Stacks(Bag(game)), (std::vector<Stack>{{2, 2, 1}}));
    game.Manager().PanelManager->Pop();
    // The detail still holds the stack that has left the bag and shows it with number 0, its level
    // and unit price as before.
    EXPECT_EQ(TextAt(game, "ObjectImage/基本信息/Text"), "等级：1\n血量：1\n单价：100\n数量：0");
    EXPECT_EQ(TextAt(game, "ObjectImage/name"), "血量宝石");
    // Tapping again on the used-up stack must end in the ordinary refusal, with 0 counted as fewer
    // than three.
    ASSERT_TRUE(game.Click("ObjectImage/全部合成"));
    EXPECT_EQ(TopMessage(game), "宝石数量不足3个，无法进行合成");
}

TEST(GemstoneCompare, BothSortsPutEmptiesLastAndTheHighestFirst) {
    NsHeroes::GemstoneLevelCompare byLevel;
    NsHeroes::GemstoneTypeCompare byKind;
    struct Case {
        std::shared_ptr<GemstoneData> x, y;
        // A negative sign puts x before y, a positive one puts it after, and 0 means that neither
        // goes first.
        int level, kind;  // the sign each comparer gives
    };
    auto gem = [](int id, int level) {
        auto g = std::make_shared<GemstoneData>();
        g->id = id;
        g->level = level;
        return g;
    };
    const Case cases[] = {
        {nullptr, gem(0, 1), 1, 1},     {gem(0, 1), nullptr, -1, -1},
        {nullptr, nullptr, 0, 0},       {gem(0, 3), gem(4, 1), -1, 1},  // level decides one, kind the other
        {gem(4, 1), gem(0, 1), -1, -1},                                 // equal levels: 智力 before 攻击
        {gem(2, 2), gem(2, 5), 1, 1},                                   // equal kinds: the higher level first
        {gem(1, 2), gem(1, 2), 0, 0},
    };
    // Only the direction of a comparison matters to a sort, so a result such as 4 is reduced to 1
    // and -3 to -1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(byLevel.Compare(c.x, c.y)), c.level);
        EXPECT_EQ(sign(byKind.Compare(c.x, c.y)), c.kind);
    }
}

TEST(GemstoneBag, SortsSaveTheOrderAndATapOpensTheStackWhoseChangesShowOnReturn) {
    GameFixture game;
    // Two stacks share level 3 and two share level 1, so the sort by level also has to settle ties
    // by kind.
    Bag(game) = {Gem(0, 1, 8), Gem(4, 1, 1), Gem(2, 3, 2), Gem(1, 3, 5)};
    game.Push(std::make_shared<NsHeroes::GemstoneBagPanel>());
    game.Frames(1);
    // Looks the entry up anew at each call, so it stays right after the list has been redrawn.
    auto entry = [&](int i) { return game.Find("Middle/宝石区/Viewport/Content")->child(static_cast<size_t>(i)); };
    auto listed = [&](int i) {
        return entry(i)->find("level")->getComponent<engine::Text>()->text() + "/" +
               entry(i)->find("num")->getComponent<engine::Text>()->text();
    };
    ASSERT_TRUE(game.Click("Middle/底部按钮/整理1"));
    // Level 3 comes first, with kind 2 before kind 1, then level 1 with kind 4 before kind 0.
    EXPECT_EQ(Stacks(Bag(game)), (std::vector<Stack>{{2, 3, 2}, {1, 3, 5}, {4, 1, 1}, {0, 1, 8}}));
    EXPECT_EQ(listed(0), "Lv3/2");
    ASSERT_TRUE(game.Click("Middle/底部按钮/整理2"));
    const std::vector<Stack> byKind{{4, 1, 1}, {2, 3, 2}, {1, 3, 5}, {0, 1, 8}};
    EXPECT_EQ(Stacks(Bag(game)), byKind);
    EXPECT_EQ(Stacks(*hero_panels::Saved()->GemstoneDatas), byKind);
    EXPECT_EQ(listed(3), "Lv1/8");

    ASSERT_TRUE(game.ClickNode(*entry(3)));
    auto* detail = dynamic_cast<GemstoneDetailPanel*>(game.Top());
    ASSERT_NE(detail, nullptr);
    // The same object and not a copy: combining in the detail changes the bag's own stack, which
    // the list then shows on return.
    EXPECT_EQ(detail->GD, Bag(game)[3]);
    ASSERT_TRUE(game.Click("ObjectImage/全部合成"));
    ASSERT_EQ(TopMessage(game), "合成成功，获得攻击宝石 Lv2 2个");
    ASSERT_TRUE(game.Click(""));  // the prompt
    ASSERT_TRUE(game.Click(""));  // the detail
    EXPECT_EQ(game.Top()->ClassName(), "GemstoneBagPanel");
    EXPECT_EQ(listed(3), "Lv1/2");
    // The new stack is added at the end and the list is not sorted again; a sort by kind would
    // have put Lv2 before Lv1.
    EXPECT_EQ(listed(4), "Lv2/2");
    // There were four entries before, so the redraw had to supply a fifth and leave it visible.
    EXPECT_TRUE(entry(4)->activeSelf());
}

}  // namespace
