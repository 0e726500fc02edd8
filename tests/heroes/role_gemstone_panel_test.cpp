// A hero's gem sockets on the running game: sockets made on first opening,
// socketing one gem off a stack, taking gems out under the bag's limit, and
// the way back to the caller.
#include "heroes/role_gemstone_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "heroes/role_bag_panel.h"
#include "tests/heroes/gem_panels.h"
#include "tests/heroes/hero_panels.h"

namespace {

using gem_panels::Bag;
using gem_panels::Gem;
using gem_panels::Stacks;
using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsHeroes::RoleGemstonePanel;
using test_support::GameFixture;
using Stack = std::vector<int>;

constexpr const char* kCandidate = "Middle/宝石详情区/可装备/";
// Both sides have the same child names, so one prefix or the other picks the side that a check is
// about.
constexpr const char* kSocketSide = "Middle/宝石详情区/已装备/";

// A hero in the first team place, so that the save file carries it.
std::shared_ptr<NsBasic::CardData> TeamHero(GameFixture& game) {
    auto hero = hero_panels::Hero(game, 1);
    NsHeroes::RoleBagPanel::InitStoreCardDatas();
    (*game.Data().UseCardDatas)[0] = hero;
    return hero;
}

// Holds the panel together with a count of how often its return action ran.
struct Opened {
    std::shared_ptr<RoleGemstonePanel> panel;
    int backs = 0;
};

std::unique_ptr<Opened> Open(GameFixture& game, const std::shared_ptr<NsBasic::CardData>& hero) {
    auto opened = std::make_unique<Opened>();
    // The return action keeps this raw pointer. The object is on the heap, so its address survives
    // the return from here, but a test that closes the panel has to hold on to the result, or the
    // action would write to a freed counter.
    Opened* o = opened.get();
    opened->panel = std::make_shared<RoleGemstonePanel>(hero, [o] { ++o->backs; });
    game.Push(opened->panel);
    game.Frames(1);
    // Drops the sounds of opening, so a test starts from an empty record.
    game.Engine().audio().takePlayed();
    return opened;
}

engine::Node& Socket(GameFixture& game, int i) {
    return *game.Find("Middle/角色宝石区")->child(static_cast<size_t>(i));
}
// Counts the child nodes as they stand, shown or not, whereas the count below takes the shown
// ones.
engine::Node& Entry(GameFixture& game, int i) {
    return *game.Find("Middle/宝石区/Scroll View/Viewport/Content")->child(static_cast<size_t>(i));
}
size_t EntriesShown(GameFixture& game) {
    engine::Node* content = game.Find("Middle/宝石区/Scroll View/Viewport/Content");
    size_t shown = 0;
    for (size_t i = 0; i < content->childCount(); ++i) shown += content->child(i)->activeSelf() ? 1 : 0;
    return shown;
}
// Compares the sprite pointer with the dictionary's, so a picture passes only if it is that shared
// sprite and not another one that looks alike.
bool ShowsPicture(GameFixture& game, engine::Node* node, const std::string& sprite) {
    return node->getComponent<engine::Image>()->sprite() == game.Manager().ResourceDict->GetResSprite(sprite);
}
bool Press(GameFixture& game, const std::string& button) { return game.Click(button); }

TEST(RoleGemstone, AHeroWithoutSocketsGetsSixEmptyOnesAndTheWholeBagIsListed) {
    GameFixture game;
    auto hero = TeamHero(game);
    // Makes sure the hero really starts without a list, so that the six sockets checked next were
    // made by opening the panel.
    ASSERT_EQ(hero->GemstoneDataList, nullptr);
    // The numbers are type, level and count: the last one must show as "Lv3" with 7 beside it.
    Bag(game) = {Gem(0, 1, 2), Gem(1, 2, 1), Gem(4, 3, 7)};
    Open(game, hero);
    ASSERT_NE(hero->GemstoneDataList, nullptr);
    EXPECT_EQ(hero->GemstoneDataList->size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ((*hero->GemstoneDataList)[static_cast<size_t>(i)], nullptr);
        EXPECT_EQ(Socket(game, i).find("level")->getComponent<engine::Text>()->text(), "");
        EXPECT_TRUE(ShowsPicture(game, Socket(game, i).find("icon"), "Arts/bs/wu"));
        // The first socket is selected from the start, so a gem can be put in without tapping a
        // socket.
        EXPECT_EQ(Socket(game, i).find("选中")->activeSelf(), i == 0);
    }
    ASSERT_EQ(EntriesShown(game), 3u);
    EXPECT_EQ(Entry(game, 2).find("level")->getComponent<engine::Text>()->text(), "Lv3");
    EXPECT_EQ(Entry(game, 2).find("num")->getComponent<engine::Text>()->text(), "7");
    EXPECT_TRUE(ShowsPicture(game, Entry(game, 2).find("icon"), "Arts/bs/zl"));
    for (const char* side : {kCandidate, kSocketSide}) {
        EXPECT_EQ(TextAt(game, std::string(side) + "name"), "");
        EXPECT_EQ(TextAt(game, std::string(side) + "基础信息/Text"), "");
        EXPECT_TRUE(ShowsPicture(game, game.Find(std::string(side) + "宝石item/icon"), "Arts/bs/wu"));
    }
    // Nothing chosen and nothing socketed: both buttons do nothing.
    ASSERT_TRUE(Press(game, std::string(kCandidate) + "装备"));
    // The taps succeed, as the buttons are there, but the bag must keep its three stacks
    // unchanged.
    ASSERT_TRUE(Press(game, std::string(kSocketSide) + "卸下"));
    EXPECT_EQ(Stacks(Bag(game)), (std::vector<Stack>{{0, 1, 2}, {1, 2, 1}, {4, 3, 7}}));
}

TEST(RoleGemstone, SocketingTheLastGemOfAStackRemovesTheStackAndRaisesTheAttackByItsValue) {
    GameFixture game;
    auto hero = TeamHero(game);
    Bag(game) = {Gem(1, 1, 4), Gem(0, 3, 1)};
    // Taken before the gem goes in, for the difference checked below.
    const float attack = hero->GetAttack();
    Open(game, hero);
    ASSERT_TRUE(game.ClickNode(Entry(game, 1)));
    EXPECT_TRUE(Entry(game, 1).find("选中")->activeSelf());
    EXPECT_EQ(TextAt(game, std::string(kCandidate) + "name"), "攻击宝石");
    // Value and price double with the level: level 3 gives 4 at 400, level 2 gives 2 at 200.
    EXPECT_EQ(TextAt(game, std::string(kCandidate) + "基础信息/Text"), "等级：3\n攻击：4\n单价：400");
    ASSERT_TRUE(Press(game, std::string(kCandidate) + "装备"));

    const auto& socketed = (*hero->GemstoneDataList)[0];
    ASSERT_NE(socketed, nullptr);
    // The socket holds a single gem, with a count of 1 whatever the size of the stack it came
    // from.
    EXPECT_EQ(Stacks({socketed}), (std::vector<Stack>{{0, 3, 1}}));
    EXPECT_FLOAT_EQ(hero->GetAttack(), attack + 4);
    // The stack had one gem, so it goes altogether instead of staying with a count of 0.
    EXPECT_EQ(Stacks(Bag(game)), (std::vector<Stack>{{1, 1, 4}}));
    EXPECT_EQ(EntriesShown(game), 1u);
    EXPECT_EQ(Socket(game, 0).find("level")->getComponent<engine::Text>()->text(), "Lv3");
    EXPECT_TRUE(ShowsPicture(game, Socket(game, 0).find("icon"), "Arts/bs/gj"));
    EXPECT_EQ(TextAt(game, std::string(kSocketSide) + "name"), "攻击宝石");
    // The choice is cleared after socketing, since the chosen stack may be gone, as it is here.
    EXPECT_EQ(TextAt(game, std::string(kCandidate) + "name"), "");
    // Saved at once: the socket and the bag without the stack.
    auto saved = hero_panels::Saved();
    EXPECT_EQ(Stacks(*saved->GemstoneDatas), (std::vector<Stack>{{1, 1, 4}}));
    EXPECT_EQ(Stacks({(*(*saved->UseCardDatas)[0]->GemstoneDataList)[0]}), (std::vector<Stack>{{0, 3, 1}}));
}

TEST(RoleGemstone, ReplacingAGemWithOneOfItsOwnStackLeavesTheCountAndRemovingAddsToIt) {
    GameFixture game;
    auto hero = TeamHero(game);
    // The sockets are made by hand because a gem has to be in one before the panel opens.
    RoleGemstonePanel::InitGemstoneList(*hero);
    auto worn = Gem(0, 2, 1);
    (*hero->GemstoneDataList)[0] = worn;
    Bag(game) = {Gem(0, 2, 3)};
    Open(game, hero);
    ASSERT_TRUE(game.ClickNode(Entry(game, 0)));
    ASSERT_TRUE(Press(game, std::string(kCandidate) + "装备"));
    // One gem leaves the stack and the worn one joins it: 3 - 1 + 1 = 3. The count alone could not
    // show that anything happened, hence the look at the gem itself below.
    EXPECT_EQ(Stacks(Bag(game)), (std::vector<Stack>{{0, 2, 3}}));
    EXPECT_NE((*hero->GemstoneDataList)[0], worn);  // a new gem from the stack
    EXPECT_EQ(Stacks({(*hero->GemstoneDataList)[0]}), (std::vector<Stack>{{0, 2, 1}}));

    ASSERT_TRUE(Press(game, std::string(kSocketSide) + "卸下"));
    EXPECT_EQ((*hero->GemstoneDataList)[0], nullptr);
    // The removed gem has the type and level of the stack and is added to it, 3 + 1 = 4, with no
    // stack of its own.
    EXPECT_EQ(Stacks(Bag(game)), (std::vector<Stack>{{0, 2, 4}}));
    EXPECT_EQ(Entry(game, 0).find("num")->getComponent<engine::Text>()->text(), "4");
    EXPECT_EQ(TextAt(game, std::string(kSocketSide) + "name"), "");
    EXPECT_EQ(Stacks(*hero_panels::Saved()->GemstoneDatas), (std::vector<Stack>{{0, 2, 4}}));
}

TEST(RoleGemstone, AFullBagRefusesTheGemThatNeedsANewStackAndNothingChanges) {
    GameFixture game;
    auto hero = TeamHero(game);
    RoleGemstonePanel::InitGemstoneList(*hero);
    (*hero->GemstoneDataList)[0] = Gem(3, 1, 1);
    Bag(game) = {Gem(0, 1, 1)};
    // Brings the bag to 601 stacks, the size at which a gem that needs a stack of its own is
    // refused.
    gem_panels::FillBag(game);
    Open(game, hero);
    struct Case {
        const char* name;
        std::string button;
    };
    // In the second case the bag would lose a stack as it gained one, yet it is refused just the
    // same, as the limit is held against the bag as it stands.
    for (const Case& c : {Case{"removing", std::string(kSocketSide) + "卸下"},
                          Case{"replacing with the last gem of a stack", std::string(kCandidate) + "装备"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game.ClickNode(Entry(game, 0)));
        ASSERT_TRUE(Press(game, c.button));
        EXPECT_EQ(TopMessage(game), "宝石背包容量不足，无法卸下");
        // Reading the sounds also empties the record, so the second case does not see the first
        // one's.
        EXPECT_EQ(game.Engine().audio().takePlayed(), (std::vector<std::string>{"Arts/Audio/提示音"}));
        // The message has to go before the next round, whose taps are meant for the gem panel
        // beneath it.
        game.Manager().PanelManager->Pop();
        EXPECT_EQ(Stacks({(*hero->GemstoneDataList)[0]}), (std::vector<Stack>{{3, 1, 1}}));
        EXPECT_EQ(Bag(game).size(), 601u);
        // The chosen stack must still have its gem; taking it out before the check for room would
        // lose it on a refusal.
        EXPECT_EQ(Bag(game).front()->num, 1);
    }
    // An empty socket takes the gem: the bag loses a stack and has room again.
    ASSERT_TRUE(game.ClickNode(Socket(game, 1)));
    ASSERT_TRUE(game.ClickNode(Entry(game, 0)));
    ASSERT_TRUE(Press(game, std::string(kCandidate) + "装备"));
    // Nothing comes back from an empty socket, so the full bag does not matter and 601 stacks
    // become 600.
    EXPECT_EQ(Bag(game).size(), 600u);
    EXPECT_EQ(Stacks({(*hero->GemstoneDataList)[1]}), (std::vector<Stack>{{0, 1, 1}}));
}

TEST(RoleGemstone, ASocketTapShowsItsGemAndTheBackButtonSavesClosesAndRunsTheReturnAction) {
    GameFixture game;
    auto hero = TeamHero(game);
    RoleGemstonePanel::InitGemstoneList(*hero);
    (*hero->GemstoneDataList)[4] = Gem(1, 2, 1);
    Bag(game) = {Gem(0, 1, 1)};
    auto opened = Open(game, hero);
    // A gem is chosen first so that the socket tap has a choice to clear.
    ASSERT_TRUE(game.ClickNode(Entry(game, 0)));
    ASSERT_TRUE(game.ClickNode(Socket(game, 4)));
    // The panel works on the socket at CurIndex, so the tap must move it along with the mark.
    EXPECT_EQ(opened->panel->CurIndex, 4);
    EXPECT_TRUE(Socket(game, 4).find("选中")->activeSelf());
    EXPECT_FALSE(Socket(game, 0).find("选中")->activeSelf());
    EXPECT_EQ(TextAt(game, std::string(kSocketSide) + "name"), "防御宝石");
    EXPECT_EQ(TextAt(game, std::string(kSocketSide) + "基础信息/Text"), "等级：2\n防御：2\n单价：200");
    EXPECT_EQ(TextAt(game, std::string(kCandidate) + "name"), "");  // the choice is cleared
    EXPECT_FALSE(Entry(game, 0).find("选中")->activeSelf());
    game.Engine().audio().takePlayed();

    hero->level = 7;  // saved only by the back button
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_NE(game.Top()->ClassName(), "RoleGemstonePanel");
    // The return action runs exactly once for one press.
    EXPECT_EQ(opened->backs, 1);
    // Unlike the equipment slot's panel, this one returns without a click sound.
    EXPECT_TRUE(game.Engine().audio().takePlayed().empty());
    EXPECT_EQ((*hero_panels::Saved()->UseCardDatas)[0]->level, 7);
}

}  // namespace
