/*
 * Draws the equipment bag as a list of entries, each opening the enhancement panel for its item.
 * That panel is given a callback that rewrites the count on the tapped entry, so the list need not
 * be drawn again.
 */
#include "heroes/equip_choice_panel.h"

#include "engine/ui/button.h"
#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"
#include "items/equip_qh_panel.h"
#include "state/store_data.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// The entry's child that shows the enhancement count.
constexpr size_t kEnhanceChild = 4;

}  // namespace

void EquipChoicePanel::OnEnter() {
    CloseBind();
    TopShow();
    list_ = NS_UF::ViewList(GetObjectTransform(contentPath), NS_UF::kEquipEntryPath);
    ShowEquips();
}

void EquipChoicePanel::ShowEquips() {
    // Hiding comes before the bag is tested, so a missing bag shows no entries from an earlier
    // draw.
    list_.Begin();
    const auto& bag = M().StoreData->EquipDataList;
    if (!bag) return;
    for (const auto& item : *bag) {
        if (!item) continue;
        engine::Node* view = list_.Next();
        if (!view) return;
        NS_UF::ShowEquipEntry(*view, *item);
        if (auto* button = view->getComponent<engine::Button>()) {
            // Views are reused, so the handler for the item shown here before must go first.
            button->onClick.removeAll();
            button->onClick.add([this, item, view] { ChoiceClick(item, view); });
        }
    }
}

void EquipChoicePanel::ChoiceClick(const std::shared_ptr<NsBasic::ArticleData>& item, engine::Node* view) {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsItems::EquipQhPanel>(item, [item, view] {
        // The count is read when the callback runs, so the entry shows its value at that moment.
        NS_UF::SetTextAt(NS_UF::ChildAt(view, kEnhanceChild), "", NS_UF::EnhanceText(item->num));
    }));
}

}  // namespace NsHeroes
