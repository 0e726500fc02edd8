#pragma once
// An enemy on one of the twenty places of the field. On its own timer it
// fires one pooled bullet at the nearest standing hero. When it falls it tells
// the battle once, which counts it and pays the kill. Enemies never move.
#include <memory>
#include <vector>

#include "battle/enemy_data.h"
#include "battle/gauge.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace NsBattle {

class BaseBattle;

class Enemy : public engine::Behaviour {
  public:
    void update(float dt) override;

    // The battle activates the node first, then hands over the layer's numbers.
    void InitData(std::shared_ptr<const NsBattle::EnemyData> enemyData, const std::vector<engine::Node*>* bulletPool,
                  const std::vector<engine::Node*>* roleObjects, BaseBattle* battlePanel);
    void InitStart();
    void ShowEnemyInfo();
    bool InvokeBullet();
    int FindLatelyTarget() const;  // a team slot, -1 for none

    engine::Vec2 Position() const { return node().worldPivot(); }

    std::shared_ptr<const NsBattle::EnemyData> EnemyData;
    BaseBattle* BattlePanel = nullptr;
    const std::vector<engine::Node*>* EnemyBulletPool = nullptr;
    const std::vector<engine::Node*>* RoleObjects = nullptr;
    Gauge BloodSlider;
    Gauge AttackSlider;
    engine::Image* iconImage = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* levelText = nullptr;
    float CurAttackTime = 0;
    float CurBlood = 0;
    float MaxBlood = 0;
    int KilledBy = -1;  // the team slot whose hit brought it down, for the battle report
};

}  // namespace NsBattle
