#pragma once
// The trial tower: a climb of numbered layers from the layer the player chose.
// A cleared layer is fought again, with the heroes as they are, until the
// player moves on with "Down/前往下一层" (which heals the team) or the team
// falls; clearing the highest layer reached opens the next one. Enemies and
// drops follow the tower's own rules.
#include <memory>

#include "battle/field_battle.h"
#include "config/special_data_gather.h"

namespace NsBattle {

class TowerBattlePanel : public FieldBattle {
  public:
    TowerBattlePanel();

    void OnEnter() override;
    void Again() override;
    void GoToNext();

    const NsBasic::SpecialDataGather* SDG = nullptr;
    NsBasic::SpeciMapData SpeciMapData;

  protected:
    void BeginAttempt() override;
    void BattleStep() override;
    void GenerateEnemyBatch() override;
    std::shared_ptr<EnemyData> InitEnmeyData(int grade) override;
    void EquipGenerate(const EnemyData& enemyData) override;

  private:
    void LayerCleared();
    void ShowGoNext(bool shown);
    // "前往下一层" acts only below the highest layer reached, below the top and not while preparing.
    bool CanGoToNext() const;
    // The move itself: the next layer prepared with the whole team healed.
    void MoveToNext();
};

}  // namespace NsBattle
