#pragma once
// An enemy's numbers over a running battle (the fight goes on below). Filled
// once when opened; a click on "Middle" closes it.
#include <memory>
#include <string>

#include "battle/enemy_data.h"
#include "frame/base_ui_panel.h"

namespace NsBattle {

class EnemyInfoPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/敌人详情Panel";

    explicit EnemyInfoPanel(std::shared_ptr<const NsBattle::EnemyData> enemyData)
        : BaseUIPanel(NS_UF::UIType(path, true)), EnemyData(std::move(enemyData)) {}
    void OnEnter() override;
    void ShowMiddleInfo();

    std::shared_ptr<const NsBattle::EnemyData> EnemyData;
};

}  // namespace NsBattle
