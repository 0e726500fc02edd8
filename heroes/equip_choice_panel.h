#pragma once
// The bag's equipment as a list to pick one item for enhancement; worn
// equipment is not offered. Closing the enhancement panel rewrites that
// item's "+n" in the list.
#include <string>

#include "frame/top_panel_base.h"
#include "frame/view_list.h"

namespace NsBasic {
class ArticleData;
}

namespace NsHeroes {

class EquipChoicePanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/装备选择区Panel";
    static inline const std::string contentPath = "Middle/装备区/SV/Viewport/Content";

    EquipChoicePanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

  private:
    void ShowEquips();
    void ChoiceClick(const std::shared_ptr<NsBasic::ArticleData>& item, engine::Node* view);

    NS_UF::ViewList list_;
};

}  // namespace NsHeroes
