// The trading hub and the black market on the running game: the seven
// chests, the purchase dialog, the order of the refusals and what each chest
// gives.
#include "items/market_panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/equip_gather.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "items/sell_panel.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::Saved;
using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsItems::MarketPanel;

const char* const kSlots = "Middle/GameObject/物品栏/物品栏";
const char* const kNoStones = "兑换石不足，无法购买";
const char* const kBagFull = "装备栏不足，无法购买";

class Market : public ::testing::Test {
  protected:
    test_support::GameFixture game;

    void Open(int stones) {
        // The stones go into the bag before the panel is built, so its first drawing already has
        // them.
        game.Data().AddArticleToBag(MarketPanel::marketStoreId, stones);
        game.Push(std::make_shared<MarketPanel>());
        game.Frames(1);
    }
    engine::Node* Slot(int i) { return game.Find(kSlots)->child(static_cast<size_t>(i)); }
    // Taps chest `level` and its buy button; the answer. The prompt is closed,
    // the dialog left open.
    std::string Buy(int level) {
        // The dialog from an earlier purchase is still open. A click on it closes it, so that the
        // tap below opens it for the wanted chest.
        if (game.Find("购买")->activeSelf()) {
            EXPECT_TRUE(game.Click("购买"));
        }
        EXPECT_TRUE(game.ClickNode(*Slot(level - 1)));
        EXPECT_TRUE(game.Find("购买")->activeInHierarchy());
        // Drops the sounds heard so far, so the comparison below sees those of the buy button
        // alone. Refusals pass through here too, so they must make the same single sound as a
        // purchase.
        game.Engine().audio().takePlayed();
        EXPECT_TRUE(game.Click("购买/详情/购买"));
        EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/提示音"});
        const std::string message = TopMessage(game);
        // Closes the prompt, so that the market is the top panel again and the caller's paths
        // resolve in it.
        EXPECT_TRUE(game.Click("ObjectImage"));
        return message;
    }
    int Stones() { return game.Data().GetMetrialNum(MarketPanel::marketStoreId); }
    size_t Pieces() { return game.Data().EquipDataList->size(); }
};

TEST_F(Market, SevenChestsOneForEachStarLevelAndTheLastCosts130) {
    Open(0);
    // Ten stones a level up to 60; the seventh breaks the pattern.
    const float prices[] = {10, 20, 30, 40, 50, 60, 130};
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(level);
        // The cast to a reference throws if another panel is on top, so the wrong panel cannot go
        // unnoticed.
        const auto& good = *dynamic_cast<MarketPanel&>(*game.Top()).MarketArticleDataList[level - 1];
        EXPECT_EQ(good.price, prices[level - 1]);
        EXPECT_EQ(good.icon, "Arts/icons/baoxiang2");
        engine::Node* slot = Slot(level - 1);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->activeSelf());
        EXPECT_EQ(slot->find("name")->getComponent<engine::Text>()->text(), std::to_string(level) + "级宝箱");
        EXPECT_EQ(slot->find("等级")->getComponent<engine::Text>()->text(), "Lv" + std::to_string(level));
        EXPECT_FALSE(slot->find("锁")->activeSelf());
        const NsBasic::Color grade4 = NsBasic::EquipGather::GetColorByGrade(4);
        EXPECT_EQ(slot->getComponent<engine::Image>()->color(),
                  (engine::Color{grade4.r, grade4.g, grade4.b, grade4.a}));
    }
    // A child past the end is null, so this shows that there are exactly seven slots.
    EXPECT_EQ(Slot(7), nullptr);
    EXPECT_FALSE(game.Find("购买")->activeSelf());

    game.Engine().audio().takePlayed();
    ASSERT_TRUE(game.ClickNode(*Slot(6)));
    EXPECT_TRUE(game.Engine().audio().takePlayed().empty());  // a chest is tapped silently
    EXPECT_EQ(TextAt(game, "购买/详情/name"), "7级宝箱");
    // The quality is that of the chest, drawn in the colour of grade 4, and not that of the piece
    // inside, which is grade 6.
    EXPECT_EQ(TextAt(game, "购买/详情/基础信息/Text"), "类型：宝箱\n品质：稀有\n星级：Lv7\n售价：130兑换石");
    EXPECT_EQ(TextAt(game, "购买/详情/描述"), "该宝箱购买后，可以得到一件星级为7的究极装备");
    EXPECT_EQ(TextAt(game, "购买/详情/nums"), "拥有兑换石：0");
    ASSERT_TRUE(game.Click("购买/详情"));  // anywhere but the buy button closes it
    EXPECT_FALSE(game.Find("购买")->activeSelf());
}

TEST_F(Market, BuyingWithExactlyThePriceSpendsEveryStoneAndPutsThePieceInTheBag) {
    // Exactly the price of chest 3, so a check that asked for more than the price would refuse
    // here.
    Open(30);
    const std::string message = Buy(3);
    ASSERT_EQ(Pieces(), 1u);
    const NsBasic::ArticleData& piece = *game.Data().EquipDataList->back();
    EXPECT_EQ(message, "兑换成功，获取了<color=red>" + piece.name.str() + "</color>");
    EXPECT_EQ(Stones(), 0);
    // The count has to be redrawn by the purchase itself, since the dialog is not opened again.
    EXPECT_EQ(TextAt(game, "购买/详情/nums"), "拥有兑换石：0");
    EXPECT_TRUE(game.Find("购买")->activeSelf());  // the dialog stays open
    // The piece and the payment must both be in the file, or a reload would bring back the stones
    // or lose the piece.
    const auto saved = Saved();
    EXPECT_EQ(saved->EquipDataList->size(), 1u);
    EXPECT_EQ(saved->GetMetrialNum(MarketPanel::marketStoreId), 0);
}

TEST_F(Market, TheStonesAreCheckedBeforeTheBagAndARefusalSpendsNothing) {
    game.Data().EquipBagPageNum = 1;
    // One page holds 36 pieces, so 35 leave a single place. The first purchase takes it and leaves
    // 25 - 10 = 15 stones, enough for chest 1 but not for chest 2, which costs 20.
    for (int i = 0; i < 35; ++i) game.Data().EquipDataList->push_back(MarketPanel::EquipGenerate(1));
    Open(25);
    EXPECT_EQ(Buy(1), "兑换成功，获取了<color=red>" + game.Data().EquipDataList->back()->name.str() + "</color>");
    EXPECT_EQ(Buy(1), kBagFull);   // 15 stones left, the bag full
    EXPECT_EQ(Buy(2), kNoStones);  // both short: the stones are named
    // Both refusals leave the 15 stones and the 36 pieces as the one purchase made them.
    EXPECT_EQ(Stones(), 15);
    EXPECT_EQ(Pieces(), 36u);
}

TEST_F(Market, ChestsOneToSixGivePlainUltimatePiecesAndTheSeventhASpecialOne) {
    const auto& config = *game.Manager().ReadConfig;
    const float up = config.EquipGather().GetGradeUp(6);
    // The pieces are drawn at random, so the rules are checked over twenty rounds.
    for (int draw = 0; draw < 20; ++draw) {
        for (int level = 1; level <= 6; ++level) {
            const auto piece = MarketPanel::EquipGenerate(level);
            EXPECT_EQ(piece->grade, 6);
            EXPECT_EQ(piece->level, level);
            EXPECT_EQ(piece->num, 0);
            EXPECT_EQ(piece->OtherIds, nullptr);
            EXPECT_EQ(piece->batterInfo, nullptr);
            // A sum of 0 stands for no ratio at all: chests one to six give none of the extra
            // attributes that mark a special piece.
            EXPECT_EQ(piece->attackRatio + piece->seedRatio + piece->powerRatio + piece->wisdomRatio +
                          piece->bloodRatio + piece->defenseRatio,
                      0);
            // The piece must be one of the templates of its own level, with the attack multiplied
            // by the grade 6 factor and the price also rounded to a whole number.
            bool fromTemplate = false;
            for (const auto& base : config.EquipGather().EquipLevelBaseDictionary.at(level))
                if (base.name == piece->name.str())
                    fromTemplate = piece->attack == up * base.attack && piece->price == std::nearbyint(up * base.price);
            EXPECT_TRUE(fromTemplate) << piece->name.str();
        }
        const auto special = MarketPanel::EquipBatterGenerate();
        EXPECT_EQ(special->grade, 6);
        EXPECT_EQ(special->level, 7);
        int mains = 0;
        for (float r : {special->attackRatio, special->seedRatio, special->powerRatio, special->wisdomRatio,
                        special->bloodRatio, special->defenseRatio}) {
            // A ratio of 0 means the piece lacks that attribute. Those it has must lie between 0.3
            // and 1.
            if (r == 0) continue;
            ++mains;
            EXPECT_GE(r, 0.3f);
            EXPECT_LE(r, 1.0f);
        }
        // Three of a template's four main attributes; the fixture's helmet lists only two, and gets none.
        for (const auto& t : config.SpecialDataGather().EquipSpecInfoList)
            if (t.name == special->name.str()) {
                EXPECT_EQ(mains, t.metaList.size() == 4 ? 3 : 0) << t.name;
            }
        // ASSERT, because the list is dereferenced on the next line.
        ASSERT_NE(special->OtherIds, nullptr);
        EXPECT_EQ(special->OtherIds->size(), 3u);
        for (float r : *special->OtherRatios) {
            EXPECT_GE(r, 0.3f);
            EXPECT_LE(r, 1.0f);
        }
        EXPECT_NE(special->batterInfo, nullptr);
    }
}

TEST(TradingHub, LeadsToTheLibraryAndTheBlackMarketAndRedrawsTheTopBarOnReturn) {
    test_support::GameFixture game;
    game.Push(std::make_shared<NsItems::SellPanel>());
    game.Frames(1);
    game.Engine().audio().takePlayed();
    ASSERT_TRUE(game.Click("Middle/藏书阁"));
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/点击声"});
    EXPECT_EQ(game.Top()->ClassName(), "BookPanel");
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(game.Top()->ClassName(), "SellPanel");
    ASSERT_TRUE(game.Click("Middle/黑市"));
    EXPECT_EQ(game.Top()->ClassName(), "MarketPanel");
    // Changed while the hub lies under the market, so the hub can show 1234 only if it redraws its
    // top bar on coming back.
    game.Data().GoldCoinNum = 1234;
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(game.Top()->ClassName(), "SellPanel");
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "1234");
}

}  // namespace
