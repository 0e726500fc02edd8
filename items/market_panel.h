#pragma once
// The black market: seven chests, one for each equipment star level, sold for
// exchange stones. Chests 1 to 6 give an ultimate (grade 6) piece of their
// level, chest 7 an ultimate special piece with drawn attributes and a set
// bonus. The goods never change: no refresh, no stock, no daily limit.
#include <memory>
#include <string>
#include <vector>

#include "frame/equip_views.h"
#include "frame/top_panel_base.h"
#include "frame/view_list.h"
#include "state/article_data.h"

namespace NsBasic {
class SpecialDataGather;
}

namespace NsItems {

class MarketPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/黑市Panel";
    static inline const std::string& articlePath = NS_UF::kEquipEntryPath;
    static constexpr int marketStoreId = 10001;
    static constexpr int kChestNum = 7;

    MarketPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    // The seven chest offers, for display and price only.
    static std::vector<std::shared_ptr<NsBasic::ArticleData>> MakeGoods();
    // The piece a chest of this level gives.
    static std::shared_ptr<NsBasic::ArticleData> EquipGenerate(int level);
    static std::shared_ptr<NsBasic::ArticleData> EquipBatterGenerate();

    // Makes the bought piece, puts it in the bag and tells the player.
    void GenerateEquipItem(int level);
    void GoodClick(int index);
    void BuyClick(int index);

    std::vector<std::shared_ptr<NsBasic::ArticleData>> MarketArticleDataList;
    NS_UF::ViewList articleObjects;
    engine::Node* SellTransform = nullptr;
    const NsBasic::SpecialDataGather* SDG = nullptr;

  private:
    void ShowStones();
};

}  // namespace NsItems
