#pragma once
// The reroll pool's chooser: the bag's level-7 items of grade 5 or 6, one
// picked and shown beside the list, and "选择" hands it to the pool.
#include <memory>
#include <string>

#include "frame/top_panel_base.h"
#include "frame/view_list.h"

namespace NsBasic {
class ArticleData;
}

namespace NsItems {

class SuccinctPanel;

class SuccinctEqPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/洗练选择装备Panel";
    static inline const std::string contentPath = "Middle/装备区/Scroll View/Viewport/Content";
    static inline const std::string sidePath = "Middle/装备详情区/可装备";
    static constexpr int kLevel = 7;
    static constexpr int kMinGrade = 5;

    explicit SuccinctEqPanel(NsItems::SuccinctPanel* succinctPanel)
        : TopPanelBase(NS_UF::UIType(path)), SuccinctPanel(succinctPanel) {}
    void OnEnter() override;

    // Only level-7 items of grade 5 or 6 go into the pool.
    static bool CanSuccinct(const NsBasic::ArticleData& item);

    engine::Node* CurObject = nullptr;
    std::shared_ptr<NsBasic::ArticleData> CurArticleData;
    NsItems::SuccinctPanel* SuccinctPanel = nullptr;

  private:
    void ShowEquips();
    void SelectClick(const std::shared_ptr<NsBasic::ArticleData>& item, engine::Node* view);
    void ShowSide();
    void SureClick();

    NS_UF::ViewList list_;
};

}  // namespace NsItems
