#pragma once
// A hero's card, job, level, attributes, worn equipment and skills, and the
// mercenary group's bonuses, over a running battle (the fight goes on below).
// Filled once when opened; a click on "Middle" closes it.
#include <memory>
#include <string>
#include <vector>

#include "frame/base_ui_panel.h"
#include "state/card_data.h"

namespace NsBattle {

class BattleRoleInfoPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/战斗角色详情Panel";

    explicit BattleRoleInfoPanel(std::shared_ptr<NsBasic::CardData> cardData)
        : BaseUIPanel(NS_UF::UIType(path, true)), CardData(std::move(cardData)) {}
    void OnEnter() override;

    void GetEquipParentTransform();
    void ShowMiddleInfo();
    void ShowBaseInfo();
    void ShowOccipInfo();
    void ShowLevelInfo();
    void BackShowAttribute();
    void ShowAttributeInfo();
    void ShowSpecAttributeInfo();
    void ShowEquipInfo();
    void ShowSkills();
    void ShowAllEffect();

    std::shared_ptr<NsBasic::CardData> CardData;
    std::vector<engine::Node*> EquipObjects;

  private:
    // "Middle/总面板", under which the hero's views lie.
    engine::Node* Card() const;
};

}  // namespace NsBattle
