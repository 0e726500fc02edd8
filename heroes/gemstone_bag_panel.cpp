/*
 * Lists the gem bag's stacks and reorders them. Entering, resuming and both sort buttons end in
 * ShowGemstones, which refills the list from the save, so OnEnter has to set up the view list
 * before the first call. Sorting changes the saved list itself, not just what is shown.
 */
#include "heroes/gemstone_bag_panel.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "frame/manager.h"
#include "heroes/gemstone_detail_panel.h"
#include "heroes/gemstone_views.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

void GemstoneBagPanel::OnEnter() {
    CloseBind();
    TopShow();
    GemStoneObjects = NS_UF::ViewList(GetObjectTransform("Middle/宝石区/Viewport/Content"), itemPath);
    ShowGemstones();
    if (auto* b = GetUIComponent<engine::Button>("Middle/底部按钮/整理1"))
        b->onClick.add([this] { ArrangeByLevelClick(); });
    if (auto* b = GetUIComponent<engine::Button>("Middle/底部按钮/整理2"))
        b->onClick.add([this] { ArrangeByTypeClick(); });
}

void GemstoneBagPanel::OnResume(bool isSuspend) {
    TopPanelBase::OnResume(isSuspend);
    TopShowText();
    ShowGemstones();
}

void GemstoneBagPanel::ShowGemstones() {
    GemStoneObjects.Begin();
    const auto& bag = M().StoreData->GemstoneDatas;
    if (!bag) return;
    for (const auto& stack : *bag) {
        if (!stack) continue;
        engine::Node* view = GemStoneObjects.Next();
        if (!view) return;
        ShowGemEntry(*view, *stack);
        if (auto* button = view->getComponent<engine::Button>()) {
            // A view that showed another stack before would otherwise keep that stack's handler
            // too.
            button->onClick.removeAll();
            // The handler holds its own shared pointer, so its stack stays alive even if the bag
            // list is replaced.
            button->onClick.add([stack] {
                M().AudioHandler->ClickAudioSource();
                M().PanelManager->Push(std::make_shared<GemstoneDetailPanel>(stack));
            });
        }
    }
}

template <class Compare>
void GemstoneBagPanel::Arrange(const Compare& compare) {
    M().AudioHandler->ClickAudioSource();
    // Stable, so entries the comparison calls equal keep their present order.
    if (auto& bag = M().StoreData->GemstoneDatas) std::stable_sort(bag->begin(), bag->end(), compare);
    M().Save();
    ShowGemstones();
}

void GemstoneBagPanel::ArrangeByLevelClick() { Arrange(GemstoneLevelCompare); }

void GemstoneBagPanel::ArrangeByTypeClick() { Arrange(GemstoneTypeCompare); }

}  // namespace NsHeroes
