// An equipment slot of a hero on the running game: the list of what fits, the
// two sides, equip, replace and remove under the bag's free-place rule, and the
// return to the hero detail panel.
#include "heroes/role_equ_det_panel.h"

#include <gtest/gtest.h>

#include "config/base_data.h"
#include "config/equip_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "heroes/role_bag_panel.h"
#include "heroes/role_detail_panel.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::Hero;
using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsHeroes::RoleEquDetPanel;
using test_support::GameFixture;
using CardRef = std::shared_ptr<NsBasic::CardData>;
using ItemRef = std::shared_ptr<NsBasic::ArticleData>;
using Items = std::vector<ItemRef>;

const std::string kList = "Middle/装备区/Scroll View/Viewport/Content";
const std::string kCandidate = "Middle/装备详情区/可装备/";
const std::string kWorn = "Middle/装备详情区/已装备/";

// The grade, level and price are the same for each piece, so tests differ by type, name, defense
// and num, the enhancement shown as "+2". A num of 0 shows no text.
ItemRef Piece(int type, const std::string& name, float defense, int num = 0) {
    auto piece = std::make_shared<NsBasic::ArticleData>();
    piece->type = type;
    piece->name = name;
    piece->grade = 2;
    piece->level = 3;
    piece->price = 60;
    piece->icon = "Arts/equip/1_helmet";
    piece->describe = "一件" + name;
    piece->occupationIds = std::make_shared<std::vector<int>>(std::vector<int>{2});  // 法师 only
    piece->defense = defense;
    piece->num = num;
    return piece;
}

// A reference to the game's own list, so assigning to it or adding to it changes the real bag.
Items& Bag(GameFixture& game) { return *game.Data().EquipDataList; }

// Fills the equipment bag up to `free` places short of its capacity with pieces of another slot.
void FillBag(GameFixture& game, int free) {
    // The capacity grows with the pages the player has. The filler is of type 5, so it takes up
    // places without turning up in the list of the type 1 slot.
    const int places = game.Data().EquipBagPageNum * NsBasic::BaseData::BagPageSize;
    while (static_cast<int>(Bag(game).size()) < places - free) Bag(game).push_back(Piece(5, "靴", 1));
}

// The reference is good only while the game keeps the panel on its stack.
RoleEquDetPanel& Open(GameFixture& game, int eqType, const CardRef& hero, std::function<void()> back = nullptr) {
    auto panel = std::make_shared<RoleEquDetPanel>(eqType, hero, std::move(back));
    game.Push(panel);
    game.Frames(1);
    return *panel;
}

// The names the list shows, in order.
std::vector<std::string> Listed(GameFixture& game) {
    std::vector<std::string> names;
    engine::Node* content = game.Find(kList);
    // Switched-off entries are passed over, since nodes may remain in the list without standing
    // for an item. The name is read from child 2, so the order of an entry's children matters
    // here.
    for (size_t i = 0; i < content->childCount(); ++i)
        if (content->child(i)->activeSelf())
            names.push_back(content->child(i)->child(2)->getComponent<engine::Text>()->text());
    return names;
}

// The index counts the child nodes as they stand, switched-off ones included, and must be below
// their number.
bool ClickEntry(GameFixture& game, size_t i) { return game.ClickNode(*game.Find(kList)->child(i)); }

TEST(RoleEquDet, ListsTheBagItemsOfTheSlotsTypeInBagOrder) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    // The sword of type 0 sits between the two helmets, so the list must both leave it out and
    // keep the bag's order.
    const ItemRef a = Piece(1, "盔甲", 4), b = Piece(0, "剑", 0), c = Piece(1, "盔乙", 5, 2);
    c->IsLock = true;
    Bag(game) = {a, b, c};
    RoleEquDetPanel& panel = Open(game, 1, hero);
    engine::Node* content = game.Find(kList);
    ASSERT_EQ(content->childCount(), 2u);
    EXPECT_EQ(hero_panels::TextAt(game, kList + "/装备item/name"), "盔甲");
    // An entry's texts are reached by position: child 2 is the name, 3 the level and 4 the
    // enhancement.
    engine::Node* second = content->child(1);
    EXPECT_EQ(second->child(2)->getComponent<engine::Text>()->text(), "盔乙");
    EXPECT_EQ(second->child(3)->getComponent<engine::Text>()->text(), "Lv3");
    EXPECT_EQ(second->child(4)->getComponent<engine::Text>()->text(), "+2");
    EXPECT_TRUE(second->find("锁")->activeSelf());
    EXPECT_FALSE(content->child(0)->find("锁")->activeSelf());
    EXPECT_EQ(TextAt(game, "Middle/装备区/标题"), "背包中的头盔");
    // Nothing chosen and nothing worn: both sides empty.
    for (const std::string& side : {kCandidate, kWorn}) {
        EXPECT_EQ(TextAt(game, side + "name"), "");
        EXPECT_EQ(TextAt(game, side + "基础信息/Text"), "");
    }
    EXPECT_EQ(panel.CurArticleData(), nullptr);
    EXPECT_EQ(panel.EquipArticleData(), nullptr);
}

TEST(RoleEquDet, TheCandidateShowsItsBaseTextAndTheWornSideItsAttributesToo) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    const ItemRef worn = Piece(1, "旧盔", 7, 2), candidate = Piece(1, "新盔", 9);
    (*hero->EquipDataList)[1] = worn;
    Bag(game) = {candidate};
    RoleEquDetPanel& panel = Open(game, 1, hero);
    ASSERT_TRUE(ClickEntry(game, 0));
    EXPECT_EQ(panel.CurArticleData(), candidate);
    EXPECT_TRUE(game.Find(kList)->child(0)->child(0)->activeSelf());  // the selection mark
    EXPECT_EQ(TextAt(game, kCandidate + "name"), "新盔");
    // The candidate shows the base text and the worn piece, below, the longer one with its
    // attributes.
    EXPECT_EQ(TextAt(game, kCandidate + "基础信息/Text"), candidate->GetEquipBaseInfo());
    EXPECT_EQ(TextAt(game, kCandidate + "描述"), "一件新盔");
    EXPECT_EQ(TextAt(game, kCandidate + "强化等级"), "");
    EXPECT_EQ(TextAt(game, kWorn + "name"), "旧盔");
    EXPECT_EQ(TextAt(game, kWorn + "基础信息/Text"), worn->GetEquipInfo());
    // Guards the checks around it: if the two texts were equal, a panel that mixed them up would
    // still pass.
    EXPECT_NE(worn->GetEquipInfo(), worn->GetEquipBaseInfo());
    EXPECT_EQ(TextAt(game, kWorn + "强化等级"), "+2");
    EXPECT_EQ(TextAt(game, kWorn + "主属性/Text"), worn->GetEquipMetaInfo());
}

TEST(RoleEquDet, EquipReplaceAndRemoveUnderTheFreePlaceRule) {
    struct Case {
        const char* name;
        bool worn;
        int free;
        bool refused;
    };
    // The swap in a full bag is refused although the candidate would leave as the old piece came
    // in and the size would not grow. An empty slot sends nothing back and so needs no free place.
    const Case cases[] = {
        {"an empty slot takes the candidate from a full bag", false, 0, false},
        {"a swap into an exactly full bag is refused", true, 0, true},
        {"a swap with one free place sends the old item to the end", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        const CardRef hero = Hero(game, 2);  // an item for another job is worn all the same
        const ItemRef old = Piece(1, "旧盔", 7), fresh = Piece(1, "新盔", 9);
        if (c.worn) (*hero->EquipDataList)[1] = old;
        Bag(game) = {fresh};
        // The new piece goes in first and the filler after it, so the new piece is at index 0 and
        // its removal from the front is easy to check.
        FillBag(game, c.free);
        // A copy of the pointers, not of the pieces, so the comparisons below are about the same
        // objects in the same order.
        const Items before = Bag(game);
        RoleEquDetPanel& panel = Open(game, 1, hero);
        const float defense = hero->GetDefense();
        ASSERT_TRUE(ClickEntry(game, 0));
        // Drops the sounds of opening and choosing; what remains tells about the equip button
        // alone.
        game.Engine().audio().takePlayed();
        ASSERT_TRUE(game.Click(kCandidate + "装备"));
        if (c.refused) {
            EXPECT_EQ(TopMessage(game), "物品栏不足，无法操作");
            EXPECT_TRUE(game.Engine().audio().takePlayed().empty());  // this refusal makes no sound
            EXPECT_EQ(Bag(game), before);
            EXPECT_EQ((*hero->EquipDataList)[1], old);
            // The choice survives a refusal, so the player can make room and press again.
            EXPECT_EQ(panel.CurArticleData(), fresh);
            continue;
        }
        EXPECT_EQ(game.Top(), &panel);
        EXPECT_EQ((*hero->EquipDataList)[1], fresh);
        EXPECT_EQ(panel.EquipArticleData(), fresh);
        EXPECT_EQ(panel.CurArticleData(), nullptr);
        // The bag must lose just its first piece, with the old one, if there was one, put at the
        // end and not in the gap.
        Items expected(before.begin() + 1, before.end());
        if (c.worn) expected.push_back(old);
        EXPECT_EQ(Bag(game), expected);
        // The hero's defense moves by the difference of the two pieces: 9 - 7 = 2 for a swap, and
        // the full 9 for an empty slot.
        EXPECT_EQ(hero->GetDefense(), defense + 9 - (c.worn ? 7 : 0));
        EXPECT_EQ(TextAt(game, kWorn + "name"), "新盔");
        EXPECT_EQ(TextAt(game, kCandidate + "name"), "");
        // The new piece is worn and the filler is of another type, so the list holds the old piece
        // or nothing.
        EXPECT_EQ(Listed(game), c.worn ? std::vector<std::string>{"旧盔"} : std::vector<std::string>{});
        auto saved = hero_panels::Saved();
        EXPECT_EQ(saved->EquipDataList->size(), expected.size());
    }
}

TEST(RoleEquDet, RemovingNeedsAFreePlaceAndListsTheItemLast) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    const ItemRef worn = Piece(1, "旧盔", 7), other = Piece(1, "新盔", 9);
    (*hero->EquipDataList)[1] = worn;
    Bag(game) = {other};
    // No place is left, so the first attempt to take the piece off must fail.
    FillBag(game, 0);
    RoleEquDetPanel& panel = Open(game, 1, hero);
    ASSERT_TRUE(ClickEntry(game, 0));
    ASSERT_TRUE(game.Click(kWorn + "卸下"));
    EXPECT_EQ(TopMessage(game), "物品栏不足，无法操作");
    EXPECT_EQ((*hero->EquipDataList)[1], worn);
    // The message lies over the panel and must be closed first, here by a tap on its own root
    // node, or the next tap would not reach the button.
    ASSERT_TRUE(game.ClickNode(*game.Top()->PanelObject));

    Bag(game).pop_back();  // one place free
    // Taking this filler away does not touch the chosen helmet, which is at the front of the bag.
    ASSERT_TRUE(game.Click(kWorn + "卸下"));
    EXPECT_EQ((*hero->EquipDataList)[1], nullptr);
    // The piece joins the end of the bag, which is why the list shows it after the other helmet.
    EXPECT_EQ(Bag(game).back(), worn);
    EXPECT_EQ(Listed(game), (std::vector<std::string>{"新盔", "旧盔"}));
    EXPECT_EQ(TextAt(game, kWorn + "name"), "");
    EXPECT_EQ(panel.CurArticleData(), other);  // the candidate side is left as it was
    EXPECT_EQ(TextAt(game, kCandidate + "name"), "新盔");
    // The removed item can be chosen and worn again.
    ASSERT_TRUE(ClickEntry(game, 1));
    // The bag is full again after the removal, but the slot is now empty, so wearing the piece
    // needs no free place.
    ASSERT_TRUE(game.Click(kCandidate + "装备"));
    EXPECT_EQ((*hero->EquipDataList)[1], worn);
}

TEST(RoleEquDet, ClosingSavesAndRedrawsTheDetailPanelWithTheGainsCleared) {
    GameFixture game;
    NsHeroes::RoleBagPanel::InitStoreCardDatas();
    const CardRef hero = Hero(game, 1);
    (*game.Data().UseCardDatas)[0] = hero;
    Bag(game) = {Piece(3, "护手", 11)};
    game.Push(std::make_shared<NsHeroes::RoleDetailPanel>(hero, true, nullptr));
    game.Frames(1);
    ASSERT_TRUE(game.Click("Middle/按钮区/升级"));
    // The gain has to be there first, or finding it blank after the return would prove nothing.
    ASSERT_NE(TextAt(game, "Middle/总面板/属性区/力量/inc"), "");
    // Read after the level-up and before the gauntlet, so the difference on return is the piece's
    // 11 alone.
    const float defense = hero->GetDefense();
    // The slot's index on the detail panel is also the type of piece listed, so slot 3 offers the
    // piece of type 3.
    ASSERT_TRUE(game.Click("Middle/总面板/装备区/3"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleEquDetPanel");
    ASSERT_TRUE(ClickEntry(game, 0));
    ASSERT_TRUE(game.Click(kCandidate + "装备"));
    game.Engine().audio().takePlayed();
    ASSERT_TRUE(game.Click("Down/返回"));
    // The return plays the click sound once, without a second one from the panel underneath.
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/点击声"});
    EXPECT_EQ(game.Top()->ClassName(), "RoleDetailPanel");
    EXPECT_EQ(TextAt(game, "Middle/总面板/属性区/力量/inc"), "");
    EXPECT_EQ(TextAt(game, "Middle/总面板/属性区/防御/Text"), "防御：" + NsBasic::FormatF0(defense + 11));
    EXPECT_EQ(TextAt(game, "Middle/总面板/装备区/3/身上装备item/名字"), "护手");
    // Read from the save, not from the hero in memory, so closing must have written the worn piece
    // too.
    EXPECT_EQ((*hero_panels::Saved()->UseCardDatas)[0]->EquipDataList->at(3)->name.str(), "护手");
}

TEST(RoleEquDet, TheEnhancementTextsSayAttackForTheWeaponAndDefenceOtherwise) {
    // Type 0 is the weapon slot; 3 stands for the slots that give defense.
    for (int type : {0, 3}) {
        SCOPED_TRACE(type);
        GameFixture game;
        const CardRef hero = Hero(game, 1);
        (*hero->EquipDataList)[static_cast<size_t>(type)] = Piece(type, "件", 1, 2);
        Open(game, type, hero);
        // The amounts are looked up in the game's own table, so the test fixes the wording and
        // which of the two lookups a slot uses, not the balance figures.
        const auto& table = game.Manager().ReadConfig->EquipGather().QiangHua;
        EXPECT_EQ(TextAt(game, kWorn + "强化属性"),
                  type == 0 ? "强化攻击力\n+" + NsBasic::FormatFixed1(table.GetAttackByNum(2, 3))
                            : "强化防御力\n+" + NsBasic::FormatFixed1(table.GetDefenseByNum(2, 3)));
    }
}

}  // namespace
