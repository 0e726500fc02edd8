#pragma once
// The map battle: the battle team fights the chosen map layer by layer at the
// chosen difficulty until every layer is cleared ("挑战成功") or every hero
// has fallen ("挑战失败"). Clearing the newest map opens the next one; the
// last map opens the trial tower.
#include <memory>

#include "battle/field_battle.h"
#include "config/map_data_gather.h"

namespace NsBattle {

class BattlePanel : public FieldBattle {
  public:
    explicit BattlePanel(NsBasic::MapData mapData) : MapData(std::move(mapData)) { CurLayer = 1; }

    void OnEnter() override;
    void Again() override;
    void ShowTipsInfos();

    int GetCommonEnemyNum(int min, int max) const;
    std::vector<int> GetCommonEnemyLocation(int n, int layer) const;
    void InitOtherEnemy(const NsBasic::LayerEnemyNum& row);
    int GetEnemyId(int grade) const;
    bool IsGenerateEquip(int grade) const;

    NsBasic::MapData MapData;

  protected:
    void BeginAttempt() override;
    void BattleStep() override;
    void GenerateEnemyBatch() override;
    std::shared_ptr<EnemyData> InitEnmeyData(int grade) override;
    void EquipGenerate(const EnemyData& enemyData) override;

  private:
    void LayerCleared();
};

}  // namespace NsBattle
