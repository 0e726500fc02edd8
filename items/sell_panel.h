#pragma once
// The trading hub: the way to the skill library and to the black market.
#include <string>

#include "frame/top_panel_base.h"

namespace NsItems {

class SellPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/交易市场Panel";

    SellPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;
    void OnResume(bool isSuspend) override;

    void BookClick();
    void MarketClick();
};

}  // namespace NsItems
