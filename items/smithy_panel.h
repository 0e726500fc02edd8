#pragma once
// The smithy: the enhancement bench for any bag item, and the reroll pool,
// which opens once the last world map is cleared.
#include <string>

#include "frame/top_panel_base.h"

namespace NsItems {

class SmithyPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/铁匠铺Panel";

    SmithyPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;
    void OnResume(bool isSuspend) override;

    void SuccinctClick();
    void QianghuaClick();
    void TipsClick();

  private:
    void MiddleShow();
};

}  // namespace NsItems
