#pragma once
// A hero's bullet, taken from the battle's pool. It may wait a moment at the
// shooter, then flies in a straight line; a damage bullet hurts the first
// enemy it touches, a healing bullet heals when it comes near the place its
// team-mate stood. Either then shows its number for 0.6 s and goes back to
// the pool by being deactivated.
#include <memory>
#include <string>

#include "battle/pooled_bullet.h"
#include "state/card_data.h"

namespace NsBattle {

class Enemy;

class PlayerBullet : public PooledBullet {
  public:
    void update(float dt) override;
    void onTriggerEnter(engine::Node& other) override;

    // Arms a free bullet; the caller then activates its node.
    void InitBullet(const std::string& path, std::shared_ptr<NsBasic::CardData> cardData, engine::Node* targetObject,
                    engine::Vec2 location, bool isNotTreat, bool isSkill, float waitTime);
    void SetObjectTransform(engine::Vec2 targetPosition, engine::Vec2 location);
    float GetHit(const Enemy& enemy) const;
    void TreatPlayer();
    void SetHurtText(float hurt);
    void SetTeartText(float hurt);

    std::shared_ptr<NsBasic::CardData> CardData;
    bool IsNotTreat = true;
    engine::Vec2 TargetPosition;
    engine::Node* TargetObject = nullptr;
    bool IsSkill = false;
    int ShooterSlot = -1;  // the shooter's team slot, set as it fires
    float waitTime = 0;

  private:
    // The shooter's active-skill strength as a factor, read when it counts.
    float SkillFactor() const;

    engine::Vec2 position_;  // the bullet's design-space position
};

}  // namespace NsBattle
