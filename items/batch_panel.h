#pragma once
// The batch-sell dialog of the bag: the six grades to sell. Closing keeps the
// choice and sells nothing; confirming closes and runs the bag's sale.
#include <functional>

#include "items/grade_choice_panel.h"

namespace NsItems {

class BatchPanel : public GradeChoicePanel {
  public:
    static inline const std::string path = "Prefabs/Panel/批量选择Panel";

    explicit BatchPanel(std::function<void()> action)
        : GradeChoicePanel(NS_UF::UIType(path), 6), action_(std::move(action)) {}

    void CloseClick() override;
    void SureClick() override;

  protected:
    SaveBoolArray& Choices() const override;

  private:
    std::function<void()> action_;
};

}  // namespace NsItems
