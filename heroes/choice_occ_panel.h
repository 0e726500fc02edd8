#pragma once
// The job dialog over the hero detail panel: four jobs of which one is picked,
// the picked job's effect and requirement, and a confirm that changes the job
// when the hero's own power and wisdom (equipment not counted) meet it. The
// dialog stays open after either answer; closing it runs the return action.
#include <functional>
#include <memory>
#include <string>

#include "frame/base_ui_panel.h"
#include "state/card_data.h"

namespace engine {
class Toggle;
}

namespace NsHeroes {

class ChoiceOccPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/选择职业Panel";
    static constexpr int kJobNum = 4;

    ChoiceOccPanel(std::shared_ptr<NsBasic::CardData> cardData, std::function<void()> action)
        : BaseUIPanel(NS_UF::UIType(path, true)), CardData(std::move(cardData)), BackAction(std::move(action)) {}
    void OnEnter() override;

    void SureClick();
    void CloseClick();

    std::shared_ptr<NsBasic::CardData> CardData;
    std::function<void()> BackAction;
    // The job picked, 1 to 4; 0 while none is.
    int CurChoice = 0;

  private:
    void Choose(int job);
    void ShowDescription(const std::string& text);
};

}  // namespace NsHeroes
