#pragma once
// The auto-sell dialog over a running battle: grades 1 to 5 whose drops are
// sold at once. Ultimate equipment is never offered, so never auto-sold.
#include "items/grade_choice_panel.h"

namespace NsItems {

class AutoSellPanel : public GradeChoicePanel {
  public:
    static inline const std::string path = "Prefabs/Panel/自动出售Panel";

    // An overlay: the battle beneath stays visible and keeps running.
    AutoSellPanel() : GradeChoicePanel(NS_UF::UIType(path, true), 5) {}

    void CloseClick() override;
    void SureClick() override;

  protected:
    SaveBoolArray& Choices() const override;
};

}  // namespace NsItems
