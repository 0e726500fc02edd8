#pragma once
// What a fighter sees of its battle: the living counters and the call a
// falling enemy makes. The map battle and the trial tower derive from it.
#include "battle/battle_tally.h"
#include "frame/base_ui_panel.h"

namespace NsBattle {

struct EnemyData;

class BaseBattle : public NS_UF::BaseUIPanel {
  public:
    using BaseUIPanel::BaseUIPanel;

    // Called once by an enemy as it falls; the battles pay the kill here.
    virtual void AfterEnemyDeath(const EnemyData& enemyData);

    int IsLifeEnemy = 0;  // enemies placed on the current layer and not yet fallen
    int IsLifeRole = 0;   // heroes of the current attempt not yet fallen
    BattleTally Tally;    // what each hero did, for the battle report
};

}  // namespace NsBattle
