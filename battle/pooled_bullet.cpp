#include "battle/pooled_bullet.h"

#include "battle/bullet_number.h"
#include "battle/hit_feedback.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace NsBattle {

void PooledBullet::awake() {
    BulletImage = node().getComponent<engine::Image>();
    HurtNode = node().find("hurt");
    HurtText = HurtNode ? HurtNode->getComponentInChildren<engine::Text>(true) : nullptr;
    if (HurtNode) hurtOrigin_ = numberHome_ = HurtNode->position();
    ReserveNumberText(HurtText);
    numberText_.reserve(48);
}

void PooledBullet::InitStart() {
    if (BulletImage) BulletImage->setEnabled(true);
    if (HurtNode) {
        HurtNode->setActive(false);
        HurtNode->setPosition(hurtOrigin_);
    }
    HurtTime = 0.6f;
    IsHurt = false;
}

void PooledBullet::Aim(engine::Vec2 target, engine::Vec2 location, engine::Vec2 fallback) {
    node().setWorldPivot(location);
    const engine::Vec2 way = target - location;
    const float length = way.length();
    direction = length > 0 ? way / length : fallback;
    // Placed anew: the body must not be swept from where the bullet last was.
    if (auto* body = node().getComponent<engine::Collider>()) body->resetSweep();
}

void PooledBullet::ShowNumber(std::string_view text, engine::Node* on) {
    IsHurt = true;
    hurtOrigin_ = SpreadNumber(numberHome_, on ? StrikeFeedback(*on) : 0);
    if (HurtText) HurtText->setText(text);
    if (BulletImage) BulletImage->setEnabled(false);
    if (HurtNode) HurtNode->setActive(true);
}

bool PooledBullet::StepNumber(float dt) {
    if (!IsHurt) return false;
    if (HurtTime > 0) {
        HurtTime -= dt;
        RiseNumber(HurtNode, hurtOrigin_, HurtTime);
    } else {
        Free();
    }
    return true;
}

void PooledBullet::Free() {
    IsHurt = false;
    HurtTime = 0.6f;
    if (HurtNode) HurtNode->setActive(false);
    node().setActive(false);
    if (BulletImage) BulletImage->setEnabled(true);
}

}  // namespace NsBattle
