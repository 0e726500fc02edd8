#pragma once
// The item bag: the equipment and the material stacks in pages of 36 slots
// under five tabs (all equipment, weapons, armour, jewellery, materials),
// arranging, batch selling by grade, and the detail panel of a slot. The bag
// does not redraw itself on resuming: the detail panels call back instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/top_panel_base.h"
#include "items/bag_sort_comparer.h"
#include "state/save_types.h"

namespace NsItems {

class ArticleBagPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/物品背包Panel";
    static inline const std::string articlePath = "Prefabs/prefab/装备item";
    static constexpr int kTabCount = 5;
    static constexpr int kMaterialTab = 4;

    ArticleBagPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    // The items of a tab; tab 0 is the saved equipment list itself.
    void SetCurArticleList(int type);
    void ShowEquips();
    void ShowPage();
    void TypeListener(int type, bool isOn);

    void PrePageClick();
    void NextPageClick();
    void ArrangeButtonClick();
    void BatchClick();
    void TipsClick();

    // Sells every unlocked piece of a grade chosen in the batch dialog.
    void BatchSellMethod();
    // What a detail panel runs after a sale: the tab, the page and the gold again.
    void SellEquipRe();
    // What a detail panel runs on closing: the slot's lock marker again.
    std::function<void()> BackShowLock(std::shared_ptr<NsBasic::ArticleData> articleData, engine::Node* eo);

    std::vector<engine::Node*> articleObjects;
    int CurPageNum = 0;
    int CurType = 0;
    SaveList<NsBasic::ArticleData> CurArticleList = MakeSaveList<NsBasic::ArticleData>();
    NsItems::BagSortComparer BagSortComparer;
    NsItems::MetrialSortComparer MetrialSortComparer;

  private:
    void InitArticleObjects();
    void BindTabs();
    void Bind(const char* at, void (ArticleBagPanel::*handler)());
    void ShowEquipItem(engine::Node& eo, const std::shared_ptr<NsBasic::ArticleData>& item);
    void ShowMeterialsItem(engine::Node& eo, const std::shared_ptr<NsBasic::ArticleData>& item);
};

}  // namespace NsItems
