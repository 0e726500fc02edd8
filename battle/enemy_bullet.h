#pragma once
// An enemy's bullet, taken from the battle's pool: it flies in a straight line
// at the hero it was aimed at, hurts the first hero it touches, shows the
// damage for 0.6 s and goes back to the pool.
#include <memory>
#include <string>

#include "battle/enemy_data.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace NsBattle {

class Player;

class EnemyBullet : public engine::Behaviour {
  public:
    void awake() override;
    void update(float dt) override;
    void onTriggerEnter(engine::Node& other) override;

    // Arms a free bullet; the caller then activates its node.
    void InitBullet(const std::string& path, std::shared_ptr<const NsBattle::EnemyData> enemyData,
                    engine::Node* targetObject, engine::Vec2 location);
    void InitStart();
    void SetObjectTransform(engine::Vec2 targetPosition, engine::Vec2 location);
    float GetHit(const Player& player) const;
    void SetHurtText(float hurt);

    engine::Image* BulletImage = nullptr;
    // The shooter's numbers: a bullet still hits after its shooter has fallen.
    std::shared_ptr<const NsBattle::EnemyData> EnemyData;
    float LiveTime = 0;
    engine::Vec2 direction;
    float HurtTime = 0.6f;
    bool IsHurt = false;
    engine::Node* HurtNode = nullptr;
    engine::Text* HurtText = nullptr;

  private:
    void Free();

    engine::Vec2 hurtOrigin_;
    std::string numberText_;
};

}  // namespace NsBattle
