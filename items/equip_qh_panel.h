#pragma once
// One bag item on the enhancement bench: its texts as in the item details,
// the stones the next step costs, and one step a click. A step may fail, and
// from +11 up a failure costs a level; the stones are spent either way.
// Below the hint the bench tells the odds: the next step's chance and what
// reaching +10, +15 or +20 costs, against the stones in the bag.
#include <functional>
#include <memory>
#include <string>

#include "frame/top_panel_base.h"

namespace NsBasic {
class ArticleData;
class EquipGather;
}  // namespace NsBasic

namespace NsItems {

class EquipQhPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/装备强化Panel";
    static constexpr int QhStoreId = 10003;  // the enhancement stone

    EquipQhPanel(std::shared_ptr<NsBasic::ArticleData> articleData, std::function<void()> closeAction)
        : TopPanelBase(NS_UF::UIType(path)), ArticleData(std::move(articleData)), CloseAction(std::move(closeAction)) {}
    void OnEnter() override;

    void Qianghua();
    void LockClick();
    void Close();
    // The level the odds are told for: +10, +15 or +20.
    void TargetClick(int target);

    static constexpr int OddsTargets[3] = {10, 15, 20};

    std::shared_ptr<NsBasic::ArticleData> ArticleData;
    std::function<void()> CloseAction;
    engine::Node* LockTransform = nullptr;
    const NsBasic::EquipGather* EG = nullptr;
    int OddsTarget = 0;  // 0 until the bench opens: the first target above the item's level

  private:
    void ShowArticleInfo();
    void ShowQianghuaInfo();
    void ShowLockObject();
    void ShowOdds();
};

}  // namespace NsItems
