/*
 * Lists the bag's items that may be rerolled and passes the picked one back to the pool that
 * opened this panel. ShowEquips draws an entry for each fitting item and ties its click to
 * SelectClick, which moves the mark and fills the side view. SureClick then hands the item over
 * and closes the panel.
 */
#include "items/succinct_eq_panel.h"

#include "engine/ui/button.h"
#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"
#include "items/succinct_panel.h"
#include "state/store_data.h"

namespace NsItems {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

void ShowMark(engine::Node* view, bool shown) {
    if (engine::Node* mark = NS_UF::ChildAt(view, 0)) mark->setActive(shown);
}

}  // namespace

// Both tests must hold: grade 5 at level 7 passes, grade 4 at level 7 or grade 5 at level 6 does
// not.
bool SuccinctEqPanel::CanSuccinct(const NsBasic::ArticleData& item) {
    return item.grade >= kMinGrade && item.level == kLevel;
}

void SuccinctEqPanel::OnEnter() {
    TopShow();
    CloseBind();
    list_ = NS_UF::ViewList(GetObjectTransform(contentPath), NS_UF::kEquipEntryPath);
    ShowEquips();
    ShowSide();
    if (auto* b = GetUIComponent<engine::Button>(sidePath + "/选择")) b->onClick.add([this] { SureClick(); });
}

void SuccinctEqPanel::ShowEquips() {
    list_.Begin();
    const auto& bag = M().StoreData->EquipDataList;
    if (!bag) return;
    for (const auto& item : *bag) {
        if (!item || !CanSuccinct(*item)) continue;
        engine::Node* view = list_.Next();
        if (!view) return;
        NS_UF::ShowEquipEntry(*view, *item);
        ShowMark(view, false);
        if (auto* button = view->getComponent<engine::Button>()) {
            button->onClick.removeAll();
            // The handler keeps its own shared pointer to the item, so the item outlives a change
            // of the bag list.
            button->onClick.add([this, item, view] { SelectClick(item, view); });
        }
    }
}

void SuccinctEqPanel::SelectClick(const std::shared_ptr<NsBasic::ArticleData>& item, engine::Node* view) {
    // The old mark goes off before the new one goes on, so a second click on the same entry leaves
    // it marked.
    ShowMark(CurObject, false);
    ShowMark(view, true);
    CurObject = view;
    CurArticleData = item;
    ShowSide();
}

void SuccinctEqPanel::ShowSide() {
    if (engine::Node* side = GetObjectTransform(sidePath)) NS_UF::ShowEquipSide(*side, CurArticleData.get(), false);
}

void SuccinctEqPanel::SureClick() {
    // With nothing picked the panel stays open.
    if (!CurArticleData) return;
    if (SuccinctPanel) SuccinctPanel->SetArticleData(CurArticleData);
    M().PanelManager->Pop();
}

}  // namespace NsItems
