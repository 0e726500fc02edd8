#pragma once
// An enemy's bullet, taken from the battle's pool: it flies in a straight line
// at the hero it was aimed at, hurts the first hero it touches, shows the
// damage for 0.6 s and goes back to the pool.
#include <memory>
#include <string>

#include "battle/enemy_data.h"
#include "battle/pooled_bullet.h"

namespace NsBattle {

class Player;

class EnemyBullet : public PooledBullet {
  public:
    void update(float dt) override;
    void onTriggerEnter(engine::Node& other) override;

    // Arms a free bullet; the caller then activates its node.
    void InitBullet(const std::string& path, std::shared_ptr<const NsBattle::EnemyData> enemyData,
                    engine::Node* targetObject, engine::Vec2 location);
    void SetObjectTransform(engine::Vec2 targetPosition, engine::Vec2 location);
    float GetHit(const Player& player) const;
    void SetHurtText(float hurt);

    // The shooter's numbers: a bullet still hits after its shooter has fallen.
    std::shared_ptr<const NsBattle::EnemyData> EnemyData;
};

}  // namespace NsBattle
