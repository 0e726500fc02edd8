#pragma once
// The shape of the two grade-choice dialogs (batch sell, auto-sell): one
// toggle per offered grade under "ObjectImage/多选区", each showing and
// writing one entry of a saved per-grade array; every change is saved at
// once. The dialogs differ in the array, the grades offered and their buttons.
#include <string>

#include "frame/base_ui_panel.h"
#include "state/save_types.h"

namespace NsItems {

class GradeChoicePanel : public NS_UF::BaseUIPanel {
  public:
    GradeChoicePanel(NS_UF::UIType type, int gradeCount) : BaseUIPanel(std::move(type)), gradeCount_(gradeCount) {}
    void OnEnter() override;

    virtual void CloseClick() = 0;
    virtual void SureClick() = 0;

  protected:
    // The saved array of this dialog; made at six entries when a save lacks it.
    virtual SaveBoolArray& Choices() const = 0;

  private:
    void InitToggles();

    int gradeCount_;
};

}  // namespace NsItems
