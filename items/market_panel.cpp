/*
 * Offers seven chests for exchange stones and rolls the piece at the moment of purchase. Opening
 * builds the offers and binds a slot to each; a click on a slot fills the one detail overlay and
 * ties its buy button to that offer's index. Buying checks stones and bag room, charges, rolls and
 * stores the piece, then saves. The offers themselves stay out of the bag: a purchase takes just
 * the price and level from them.
 */
#include "items/market_panel.h"

#include "config/equip_gather.h"
#include "config/equip_rolls.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"

namespace NsItems {
namespace {

using NsBasic::ArticleData;
using NsBasic::Format;

constexpr int kShownGrade = 4;  // the chests' colour; what they give is grade 6
constexpr int kSpecialLevel = 7;
constexpr float kSpecialPrice = 130;  // not 70: the special chest is worth more

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }
StoreData& Store() { return *M().StoreData; }

}  // namespace

std::vector<std::shared_ptr<ArticleData>> MarketPanel::MakeGoods() {
    std::vector<std::shared_ptr<ArticleData>> goods;
    for (int level = 1; level <= kChestNum; ++level) {
        auto good = std::make_shared<ArticleData>();
        good->icon = "Arts/icons/baoxiang2";
        good->name = Format("{0}级宝箱", level);
        good->level = level;
        good->describe = Format("该宝箱购买后，可以得到一件星级为{0}的究极装备", level);
        good->grade = kShownGrade;
        // Ten stones a level, so chests 1 to 6 cost 10 to 60, and chest 7 takes its own price.
        good->price = level == kSpecialLevel ? kSpecialPrice : static_cast<float>(10 * level);
        goods.push_back(good);
    }
    return goods;
}

std::shared_ptr<ArticleData> MarketPanel::EquipGenerate(int level) {
    return ArticleData::FromRolled(NsBasic::RollMarketEquip(M().ReadConfig->EquipGather(), level));
}

std::shared_ptr<ArticleData> MarketPanel::EquipBatterGenerate() {
    const auto& config = *M().ReadConfig;
    return ArticleData::FromRolled(NsBasic::RollMarketSpecialEquip(config.EquipGather(), config.SpecialDataGather()));
}

void MarketPanel::OnEnter() {
    CloseBind();
    TopShow();
    SDG = &M().ReadConfig->SpecialDataGather();
    articleObjects = NS_UF::ViewList(GetObjectTransform("Middle/GameObject/物品栏/物品栏"), articlePath);
    articleObjects.Begin();
    MarketArticleDataList = MakeGoods();
    SellTransform = GetObjectTransform("购买");
    if (SellTransform) {
        // The overlay stays hidden until a chest is chosen. Its root is a button too, and a click
        // on it hides the overlay again.
        SellTransform->setActive(false);
        if (auto* b = GetUIComponent<engine::Button>("购买"))
            b->onClick.add([this] { SellTransform->setActive(false); });
    }
    for (size_t i = 0; i < MarketArticleDataList.size(); ++i) {
        engine::Node* view = articleObjects.Next();
        if (!view) break;
        if (auto* b = view->getComponent<engine::Button>()) {
            b->onClick.removeAll();
            // The handler keeps the index, not the view or the offer, and GoodClick looks the
            // offer up in MarketArticleDataList, which has to keep its order while the panel is
            // open.
            b->onClick.add([this, i] { GoodClick(static_cast<int>(i)); });
        }
        NS_UF::ShowEquipEntry(*view, *MarketArticleDataList[i]);
    }
}

void MarketPanel::ShowStones() {
    NS_UF::SetTextAt(SellTransform, "详情/nums", Format("拥有兑换石：{0}", Store().GetMetrialNum(marketStoreId)));
}

void MarketPanel::GoodClick(int index) {
    if (!SellTransform) return;
    const ArticleData& good = *MarketArticleDataList[static_cast<size_t>(index)];
    NS_UF::SetTextAt(SellTransform, "详情/name", good.name.str());
    NS_UF::SetTextAt(SellTransform, "详情/基础信息/Text", good.GetMarketBaseInfo());
    NS_UF::SetSpriteAt(SellTransform, "详情/技能item/icon", good.icon.str());
    NS_UF::SetTextAt(SellTransform, "详情/描述", good.describe.str());
    ShowStones();
    if (auto* b = GetUIComponent<engine::Button>("购买/详情/购买")) {
        // One buy button serves all the chests, so the former handler has to go: after a look at
        // chest 2 and then chest 5, a single click would otherwise buy both.
        b->onClick.removeAll();
        b->onClick.add([this, index] { BuyClick(index); });
    }
    SellTransform->setActive(true);
}

void MarketPanel::BuyClick(int index) {
    const ArticleData& good = *MarketArticleDataList[static_cast<size_t>(index)];
    StoreData& s = Store();
    // Both refusals come before any stone is taken, so a purchase that cannot be completed costs
    // nothing.
    if (good.price > static_cast<float>(s.GetMetrialNum(marketStoreId)))
        return NS_Main::ShowRefusal("兑换石不足，无法购买");
    if (!s.IsNeedEquipColNum(1)) return NS_Main::ShowRefusal("装备栏不足，无法购买");
    s.ReduceMetrialNum(marketStoreId, static_cast<int>(good.price));
    GenerateEquipItem(good.level);
    // Saved once the stones are gone and the piece is in the list, so the save holds both sides of
    // the trade.
    M().Save();
    ShowStones();
}

// Tests neither the price nor the room and does not save; BuyClick does these around the call, and
// another caller would have to do the same.
void MarketPanel::GenerateEquipItem(int level) {
    // Levels 1 to 6 roll a piece of that level; level 7 goes to the special roll, which takes no
    // level.
    auto item = level < kSpecialLevel ? EquipGenerate(level) : EquipBatterGenerate();
    StoreData& s = Store();
    if (!s.EquipDataList) s.EquipDataList = MakeSaveList<ArticleData>();
    s.EquipDataList->push_back(item);
    NS_Main::ShowRefusal(Format("兑换成功，获取了<color=red>{0}</color>", item->name.str()));
}

}  // namespace NsItems
