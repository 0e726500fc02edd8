#pragma once
// The mercenary group: a team-wide upgrade bought with badges, one level at a
// time up to level 100; each level adds its row's bonuses to the totals.
#include <string>

#include "frame/top_panel_base.h"

namespace NsHeroes {

class MercenaryPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/佣兵团Panel";
    static constexpr int kMaxLevel = 100;

    MercenaryPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    void ShowInfo();
    void UpgradeClick();
};

}  // namespace NsHeroes
