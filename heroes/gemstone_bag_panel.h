#pragma once
// The gem bag: every stack the player owns and has not socketed, sorted by
// level or by kind; a tap opens the stack's detail panel, where gems are
// combined.
#include <string>

#include "frame/top_panel_base.h"
#include "frame/view_list.h"
#include "heroes/gemstone_compare.h"

namespace NsHeroes {

class GemstoneBagPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/宝石背包Panel";
    static inline const std::string itemPath = "Prefabs/prefab/宝石Item";

    GemstoneBagPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;
    // Back from a stack's detail: the counts and the top bar may have changed.
    void OnResume(bool isSuspend) override;

    void ShowGemstones();
    void ArrangeByLevelClick();
    void ArrangeByTypeClick();

    NsHeroes::GemstoneLevelCompare GemstoneLevelCompare;
    NsHeroes::GemstoneTypeCompare GemstoneTypeCompare;
    NS_UF::ViewList GemStoneObjects;

  private:
    template <class Compare>
    void Arrange(const Compare& compare);
};

}  // namespace NsHeroes
