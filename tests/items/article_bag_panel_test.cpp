// The item bag on the running game: slots and pages, tabs, arranging, the
// batch sale, and the detail panels' lock and sale through the input path.
#include "items/article_bag_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "frame/prompt_panel.h"
#include "items/batch_panel.h"
#include "items/equip_detail_panel.h"
#include "items/metrial_detail_panel.h"
#include "tests/items/item_panels.h"

namespace {

using item_panels::Equip;
using item_panels::Material;
using item_panels::Put;
using item_panels::SlotView;
using item_panels::TextAt;
using item_panels::TextIn;
using NsItems::ArticleBagPanel;
using test_support::GameFixture;

// Plays the item bag inside a running game: a test fills the game's item lists, Open pushes the
// panel and runs a frame, and clicks then drive it. Results are read from three places that must
// agree: the slot nodes on screen, the live data lists and the saved game. The panel works on the
// same lists the test filled, so items put in before Open are what it first draws. The panel is
// owned by the game once pushed, so the reference Open returns is good only while the game holds
// it.
ArticleBagPanel& Open(GameFixture& game) {
    auto panel = std::make_shared<ArticleBagPanel>();
    game.Push(panel);
    game.Frames(1);
    return *panel;
}

// Counts the active slots of the page on screen, whatever its number: the same 36 slot nodes serve
// each page, and a slot without an item is inactive.
int ShownSlots(GameFixture& game) {
    int shown = 0;
    for (int i = 0; i < 36; ++i) shown += SlotView(game, i)->activeSelf() ? 1 : 0;
    return shown;
}

// Clicks the tab at this child index and checks that its toggle went on. A failed ASSERT leaves
// only this helper, so the calling test continues on the old tab.
void Tab(GameFixture& game, int tab) {
    engine::Node* toggle = item_panels::ChildOf(game, "Middle/顶部按钮", tab);
    ASSERT_TRUE(game.ClickNode(*toggle));
    ASSERT_TRUE(toggle->getComponent<engine::Toggle>()->isOn());
}

TEST(ArticleBag, ANewGameShowsThirtySixHiddenSlotsOnPageOneOfThree) {
    GameFixture game;
    ArticleBagPanel& bag = Open(game);
    EXPECT_EQ(bag.articleObjects.size(), 36u);
    EXPECT_EQ(ShownSlots(game), 0);
    EXPECT_EQ(TextAt(game, "Middle/底部按钮/页数/Text"), "1/3");
    EXPECT_EQ(bag.CurArticleList, game.Data().EquipDataList);  // tab 0 is the saved list itself
}

TEST(ArticleBag, SlotsShowTheirItemAndThePagesStopAtBothEnds) {
    GameFixture game;
    // Piece i gets grade 1 + i % 6 and type i % 9, so piece 1 has grade 2 and type 1 and is named
    // 装备2-1 below.
    for (int i = 0; i < 40; ++i) Put(game, Equip(1 + i % 6, i % 9, 10.0f + i));
    game.Data().EquipDataList->at(1)->num = 7;
    game.Data().EquipDataList->at(1)->IsLock = true;
    game.Data().EquipDataList->at(2) = nullptr;  // a hole in the list shows as an empty slot
    ArticleBagPanel& bag = Open(game);
    // The hole at index 2 keeps its place: 36 slots less one show here, and page two shows entries
    // 36 to 39, which is 4. Closing the gap would give 36 and 3.
    EXPECT_EQ(ShownSlots(game), 35);
    EXPECT_EQ(TextIn(SlotView(game, 1), "name"), "装备2-1");
    EXPECT_EQ(TextIn(SlotView(game, 1), "等级"), "Lv1");
    EXPECT_EQ(TextIn(SlotView(game, 1), "强化"), "+7");
    EXPECT_TRUE(SlotView(game, 1)->find("锁")->activeSelf());
    EXPECT_EQ(TextIn(SlotView(game, 0), "强化"), "");
    EXPECT_FALSE(SlotView(game, 0)->find("锁")->activeSelf());

    // CurPageNum counts from 0 while the label counts from 1, so this click at index 0 must leave
    // it at 0.
    ASSERT_TRUE(game.Click("Middle/底部按钮/上一页"));
    EXPECT_EQ(bag.CurPageNum, 0);
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    EXPECT_EQ(TextAt(game, "Middle/底部按钮/页数/Text"), "2/3");
    EXPECT_EQ(ShownSlots(game), 4);
    // The first click reaches page three and the second must do nothing. The page count stays at
    // three although 40 entries fill only two.
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    EXPECT_EQ(TextAt(game, "Middle/底部按钮/页数/Text"), "3/3");
    EXPECT_EQ(ShownSlots(game), 0);
}

TEST(ArticleBag, TabsFilterByTypeAndAlwaysOpenOnPageOne) {
    GameFixture game;
    // The counts expected for tabs 1 to 3 are 2, 3 and 2, seven of these eight pieces, so at least
    // one piece is listed under tab 0 alone.
    for (int type : {0, 1, 5, 6, 8, 0, 3, 11}) Put(game, Equip(2, type));
    for (int i = 0; i < 120; ++i) game.Data().MaterialDataList->push_back(Material(10001 + i % 3, 50 + i, 3));
    ArticleBagPanel& bag = Open(game);
    // Leaves page one first, so that the page index of 0 after the first tab change shows a reset
    // and not the starting state.
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    struct {
        int tab;
        int shown;
    } tabs[] = {{1, 2}, {2, 3}, {3, 2}, {0, 8}, {4, 36}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        Tab(game, t.tab);
        EXPECT_EQ(bag.CurType, t.tab);
        EXPECT_EQ(bag.CurPageNum, 0);
        EXPECT_EQ(TextAt(game, "Middle/底部按钮/页数/Text"), "1/3");
        EXPECT_EQ(ShownSlots(game), t.shown);
    }
    // Materials: no level, the stack amount; more stacks than three pages hold show only the first 108.
    EXPECT_EQ(TextIn(SlotView(game, 0), "等级"), "");
    EXPECT_EQ(TextIn(SlotView(game, 0), "强化"), "50");
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    // Slot 35 of page three is entry 2 * 36 + 35 = 107, whose amount is 50 + 107 = 157. Entries
    // 108 to 119 have no page.
    EXPECT_EQ(TextIn(SlotView(game, 35), "强化"), "157");
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    EXPECT_EQ(bag.CurPageNum, 2);
}

TEST(ArticleBag, ArrangingSortsBothListsAndKeepsTabAndPage) {
    GameFixture game;
    for (int i = 0; i < 45; ++i) Put(game, Equip(1 + i % 6, 0, 100.0f - i, false, 1 + i % 3));
    // A null at the front makes the sort carry it past 45 pieces to the end.
    game.Data().EquipDataList->insert(game.Data().EquipDataList->begin(), nullptr);
    game.Data().MaterialDataList->push_back(Material(10001, 5, 3));
    game.Data().MaterialDataList->push_back(Material(10003, 9, 3));
    game.Data().MaterialDataList->push_back(Material(10001, 70, 3));
    ArticleBagPanel& bag = Open(game);
    Tab(game, 1);
    ASSERT_TRUE(game.Click("Middle/底部按钮/下一页"));
    ASSERT_TRUE(game.Click("Middle/底部按钮/整理"));
    EXPECT_EQ(bag.CurType, 1);
    EXPECT_EQ(bag.CurPageNum, 1);
    const auto& list = *game.Data().EquipDataList;
    ASSERT_EQ(list.size(), 46u);
    EXPECT_EQ(list.back(), nullptr);
    // Compares neighbours among the 45 pieces and stops before the last entry, which is the null
    // checked above.
    for (size_t i = 1; i + 1 < list.size(); ++i) EXPECT_LE(NsItems::BagSortComparer().Compare(list[i - 1], list[i]), 0);
    EXPECT_EQ(list.front()->grade, 6);
    const auto& stacks = *game.Data().MaterialDataList;
    // The higher id comes first in spite of its small stack; the two stacks of 10001 then follow
    // by amount, 70 before 5.
    EXPECT_EQ(stacks[0]->id, 10003);
    EXPECT_EQ(stacks[1]->num, 70);
    EXPECT_EQ(stacks[2]->num, 5);
    // The page on screen shows the sorted weapons 37 to 45.
    EXPECT_EQ(ShownSlots(game), 9);
    // Page two starts at entry 36. The slot index maps straight onto the saved list here because
    // each piece passes the filter of tab 1 and the null is behind them all.
    EXPECT_EQ(TextIn(SlotView(game, 0), "name"), list[36]->name.str());
}

TEST(ArticleBag, ABatchSaleTakesTheUnlockedPiecesOfTheChosenGradesForExactlyTheirPrices) {
    GameFixture game;
    // Only the second and fourth pieces may go: this one has a chosen grade but is locked, and the
    // third has a grade that is not chosen. Entries 0 and 1 of BatchSellBools stand for grades 1
    // and 2.
    auto keptLocked = Put(game, Equip(1, 0, 500, true));
    Put(game, Equip(1, 2, 12.5f));
    auto kept = Put(game, Equip(3, 0, 99));
    Put(game, Equip(2, 7, 30.25f));
    (*game.Data().BatchSellBools)[0] = (*game.Data().BatchSellBools)[1] = 1;
    game.Data().GoldCoinNum = 100;
    Open(game);
    ASSERT_TRUE(game.Click("Middle/底部按钮/批量出售"));
    ASSERT_EQ(game.Top()->ClassName(), "BatchPanel");
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    EXPECT_EQ(game.Top()->ClassName(), "ArticleBagPanel");
    // 100 + 12.5 + 30.25 = 142.75. The locked 500 and the unchosen 99 would show up at once in the
    // sum.
    EXPECT_FLOAT_EQ(game.Data().GoldCoinNum, 142.75f);
    ASSERT_EQ(game.Data().EquipDataList->size(), 2u);
    // Compares pointers, so the remaining pieces must be the same objects in their old order, not
    // copies.
    EXPECT_EQ(game.Data().EquipDataList->at(0), keptLocked);
    EXPECT_EQ(game.Data().EquipDataList->at(1), kept);
    EXPECT_EQ(ShownSlots(game), 2);
    // The label rounds to whole coins while the data and the save keep the fraction.
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "143");
    EXPECT_EQ(item_panels::Saved()->EquipDataList->size(), 2u);
    EXPECT_FLOAT_EQ(item_panels::Saved()->GoldCoinNum, 142.75f);
}

TEST(ArticleBag, ABatchSaleWithNoGradeChosenSellsNothingButStillSaves) {
    GameFixture game;
    Put(game, Equip(1));
    Put(game, Equip(6));
    (*game.Data().BatchSellBools)[0] = 0;
    ArticleBagPanel& bag = Open(game);
    game.Data().GoldCoinNum = 5;  // not saved yet
    // Called directly, without the batch panel in between. The 5 coins found in the save
    // afterwards can only have been written by this call.
    bag.BatchSellMethod();
    EXPECT_EQ(game.Data().EquipDataList->size(), 2u);
    EXPECT_FLOAT_EQ(item_panels::Saved()->GoldCoinNum, 5.0f);
}

TEST(ArticleBag, LockingInTheDetailShowsOnTheSlotAtOnceAndALockedPieceRefusesToSell) {
    GameFixture game;
    auto piece = Put(game, Equip(4, 3, 80));
    game.Data().GoldCoinNum = 0;
    // Puts the unlocked piece into the save, so that the checks below can tell a lock held in
    // memory from one already written.
    game.Manager().Save();
    Open(game);
    ASSERT_TRUE(game.ClickNode(*SlotView(game, 0)));
    ASSERT_EQ(game.Top()->ClassName(), "EquipDetailPanel");
    EXPECT_EQ(item_panels::SpriteAt(game, "ObjectImage/lock"), "Arts/icons/suo3");
    ASSERT_TRUE(game.Click("ObjectImage/lock"));
    EXPECT_TRUE(piece->IsLock);
    EXPECT_EQ(item_panels::SpriteAt(game, "ObjectImage/lock"), "Arts/icons/suo4");
    ASSERT_TRUE(game.Click("ObjectImage/出售"));
    auto* prompt = dynamic_cast<NS_Main::PromptPanel*>(game.Top());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->notifyInfo, "装备已锁定，无法出售");
    // Tapping the prompt's own root closes it and brings the detail panel back on top, which the
    // next click needs.
    ASSERT_TRUE(game.ClickNode(*game.Top()->PanelObject));
    EXPECT_FALSE(item_panels::Saved()->EquipDataList->at(0)->IsLock);  // saved on closing
    ASSERT_TRUE(game.Click("ObjectImage"));                            // a tap anywhere but on the buttons closes
    EXPECT_EQ(game.Top()->ClassName(), "ArticleBagPanel");
    EXPECT_TRUE(SlotView(game, 0)->find("锁")->activeSelf());
    EXPECT_TRUE(item_panels::Saved()->EquipDataList->at(0)->IsLock);
    EXPECT_FLOAT_EQ(game.Data().GoldCoinNum, 0.0f);
    EXPECT_EQ(game.Data().EquipDataList->size(), 1u);
}

TEST(ArticleBag, SellingFromTheDetailPaysAndRedrawsTheBag) {
    GameFixture game;
    Put(game, Equip(2, 0, 40));
    Put(game, Equip(3, 1, 60));
    game.Data().MaterialDataList->push_back(Material(10001, 50, 3));
    game.Data().GoldCoinNum = 1000;
    Open(game);
    ASSERT_TRUE(game.ClickNode(*SlotView(game, 1)));
    ASSERT_TRUE(game.Click("ObjectImage/出售"));
    EXPECT_EQ(game.Top()->ClassName(), "ArticleBagPanel");
    EXPECT_FLOAT_EQ(game.Data().GoldCoinNum, 1060.0f);
    // The bag redraws when the detail closes on a sale; the test neither reopens it nor changes
    // tab.
    EXPECT_EQ(ShownSlots(game), 1);
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "1060");

    Tab(game, 4);
    ASSERT_TRUE(game.ClickNode(*SlotView(game, 0)));
    ASSERT_EQ(game.Top()->ClassName(), "MetrialDetailPanel");
    EXPECT_EQ(TextAt(game, "ObjectImage/基本信息/Text"), "类型：材料\n品质：稀有\n售价：3");
    ASSERT_TRUE(game.Click("ObjectImage/出售"));
    // A material sells as a whole stack at its price per unit: 50 * 3 = 150, and 1060 + 150 =
    // 1210.
    EXPECT_FLOAT_EQ(game.Data().GoldCoinNum, 1210.0f);
    EXPECT_TRUE(game.Data().MaterialDataList->empty());
    EXPECT_EQ(ShownSlots(game), 0);
    EXPECT_FLOAT_EQ(item_panels::Saved()->GoldCoinNum, 1210.0f);
}

TEST(ArticleBag, ALockedStackRefusesWithItsOwnMessage) {
    GameFixture game;
    auto stack = Material(10002, 9, 3);
    stack->IsLock = true;
    game.Data().MaterialDataList->push_back(stack);
    Open(game);
    // Materials are listed on tab 4 only, while the bag opens on the equipment, so the tab must
    // change before slot 0 is the stack.
    Tab(game, 4);
    ASSERT_TRUE(game.ClickNode(*SlotView(game, 0)));
    ASSERT_TRUE(game.Click("ObjectImage/出售"));
    auto* prompt = dynamic_cast<NS_Main::PromptPanel*>(game.Top());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->notifyInfo, "已锁定，无法出售");
    EXPECT_EQ(game.Data().MaterialDataList->size(), 1u);
}

TEST(ArticleBag, AnItemNoLongerInItsListPaysNothingButThePanelStillClosesAndCallsBack) {
    GameFixture game;
    // Made but never put into the list, so the sale finds nothing to remove.
    auto gone = Equip(2, 0, 40);
    game.Data().GoldCoinNum = 10;
    int calls = 0, closes = 0;
    // The first callback runs after a sale and the second after a close without one. Here the
    // first must run once although nothing was sold, so that the opener can still redraw.
    game.Push(std::make_shared<NsItems::EquipDetailPanel>(
        gone, [&] { ++calls; }, [&] { ++closes; }));
    game.Frames(1);
    ASSERT_TRUE(game.Click("ObjectImage/出售"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(closes, 0);  // a sale is no close
    EXPECT_FLOAT_EQ(game.Data().GoldCoinNum, 10.0f);
    EXPECT_NE(game.Top()->ClassName(), "EquipDetailPanel");
}

TEST(ArticleBag, TheEquipmentDetailShowsItsTextsAndTheEnhancement) {
    GameFixture game;
    auto piece = Put(game, Equip(3, 0, 26.4f));
    piece->attack = 12.5f;
    piece->num = 3;
    piece->describe = "一把剑";
    Open(game);
    ASSERT_TRUE(game.ClickNode(*SlotView(game, 0)));
    EXPECT_EQ(TextAt(game, "ObjectImage/name"), "装备3-0");
    // The expected text comes from the piece itself, so this checks that the panel shows it, not
    // how it is worded.
    EXPECT_EQ(TextAt(game, "ObjectImage/基本信息/Text"), piece->GetEquipBaseInfo());
    EXPECT_EQ(TextAt(game, "ObjectImage/主属性/Text"), piece->GetEquipMetaInfo());
    EXPECT_EQ(TextAt(game, "ObjectImage/描述"), "一把剑");
    EXPECT_EQ(TextAt(game, "ObjectImage/强化等级"), "+3");
    // rfind from position 0 can match only at the start, so this is a prefix test: 0 when the text
    // begins this way, npos otherwise. The number after the plus is left open.
    EXPECT_EQ(TextAt(game, "ObjectImage/强化属性").rfind("强化攻击力\n+", 0), 0u);
    EXPECT_FALSE(game.Find("ObjectImage/主属性-线")->activeSelf());
    EXPECT_EQ(item_panels::SpriteAt(game, "ObjectImage/装备item/icon"), "Arts/equip/1_sword");
}

TEST(ArticleBag, TheHelpTextOpensOverTheBag) {
    GameFixture game;
    Open(game);
    ASSERT_TRUE(game.Click("Middle/相关说明"));
    EXPECT_EQ(game.Top()->ClassName(), "RankPromptPanel");
}

}  // namespace

namespace {

TEST(ArticleBag, AnItemWithoutAPictureOrAGradeNameStillShows) {
    GameFixture game;
    auto odd = Material(10001, 4, 2);
    odd->icon = "";  // an older save's stack without a picture
    odd->grade = 0;  // and without a grade the configuration names
    game.Data().MaterialDataList->push_back(odd);
    auto climbing = Equip(2);
    climbing->icon = "../outside";
    Put(game, climbing);
    Open(game);
    EXPECT_TRUE(SlotView(game, 0)->activeSelf());
    // On tab 0 slot 0 holds the piece with the odd icon path; the stack is slot 0 of tab 4.
    Tab(game, 4);
    ASSERT_TRUE(game.ClickNode(*SlotView(game, 0)));
    // A grade without a configured name leaves its line empty after the label, and the lines
    // around it stay.
    EXPECT_EQ(TextAt(game, "ObjectImage/基本信息/Text"), "类型：材料\n品质：\n售价：2");
}

}  // namespace
