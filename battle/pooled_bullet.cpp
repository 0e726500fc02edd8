/*
 * Carries a pooled bullet through its life: InitStart and Aim prepare it, ShowNumber turns the
 * flight into a displayed number, StepNumber runs that display down and Free switches the node
 * off. IsHurt tells flight from display, and HurtTime is the display time left. The node's own
 * activity is the pool's only record of who is free, which is what FirstFreeBullet looks at.
 */
#include "battle/pooled_bullet.h"

#include "battle/bullet_number.h"
#include "battle/hit_feedback.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace NsBattle {

// Children are looked up once here and may be absent, which is why later uses test them for null.
void PooledBullet::awake() {
    BulletImage = node().getComponent<engine::Image>();
    HurtNode = node().find("hurt");
    HurtText = HurtNode ? HurtNode->getComponentInChildren<engine::Text>(true) : nullptr;
    if (HurtNode) hurtOrigin_ = numberHome_ = HurtNode->position();
    ReserveNumberText(HurtText);
    for (int i = 0; i < kTrail; ++i) {
        trail_[i] = node().find("尾" + std::to_string(i));
        trailImages_[i] = trail_[i] ? trail_[i]->getComponent<engine::Image>() : nullptr;
    }
    glow_ = node().find("光");
    body_ = node().getComponent<engine::Collider>();
    numberText_.reserve(48);
}

void PooledBullet::SetPicture(std::shared_ptr<engine::Sprite> sprite) {
    // The trail is served first, because the move below leaves sprite empty.
    for (engine::Image* image : trailImages_)
        if (image) image->setSprite(sprite);
    if (BulletImage) BulletImage->setSprite(std::move(sprite));
}

void PooledBullet::ShowTrail(bool shown) {
    for (engine::Node* ghost : trail_)
        if (ghost && ghost->activeSelf() != shown) ghost->setActive(shown);
}

void PooledBullet::ShowGlow(bool shown) {
    if (glow_ && glow_->activeSelf() != shown) glow_->setActive(shown);
}

void PooledBullet::InitStart() {
    if (BulletImage) BulletImage->setEnabled(true);
    if (body_) body_->setEnabled(true);
    ShowTrail(true);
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
    // For a way of (30, 40) the length is 50 and the direction (0.6, 0.8), which puts the first
    // trail copy at (-9.6, -12.8). The test keeps a zero length out of the division.
    direction = length > 0 ? way / length : fallback;
    // The trail lies behind the bullet, each copy a little further back.
    for (int i = 0; i < kTrail; ++i)
        if (trail_[i]) trail_[i]->setPosition(direction * (-16.f * static_cast<float>(i + 1)));
    // Placed anew: the body must not be swept from where the bullet last was.
    if (body_) body_->resetSweep();
}

void PooledBullet::ShowNumber(std::string_view text, engine::Node* on) {
    IsHurt = true;
    // It has landed: whatever it touches now changes nothing, so the physics
    // need not look at it until it flies again.
    if (body_) body_->setEnabled(false);
    // Spread from the template's place, not from the last origin, so offsets do not add up over
    // reuses.
    hurtOrigin_ = SpreadNumber(numberHome_, on ? StrikeFeedback(*on) : 0);
    if (HurtText) HurtText->setText(text);
    if (BulletImage) BulletImage->setEnabled(false);
    ShowTrail(false);
    ShowGlow(false);
    if (HurtNode) HurtNode->setActive(true);
}

bool PooledBullet::StepNumber(float dt) {
    if (!IsHurt) return false;
    // With 0.01 s left, a step of 0.016 s still lifts the number, and the next step frees the
    // bullet.
    if (HurtTime > 0) {
        HurtTime -= dt;
        RiseNumber(HurtNode, hurtOrigin_, HurtTime);
    } else {
        Free();
    }
    return true;
}

// The collider stays off after a hit until InitStart turns it on again.
void PooledBullet::Free() {
    IsHurt = false;
    HurtTime = 0.6f;
    if (HurtNode) HurtNode->setActive(false);
    node().setActive(false);
    if (BulletImage) BulletImage->setEnabled(true);
}

// The bullet returned is not reserved: until the caller activates its node, another call finds the
// same one.
engine::Node* FirstFreeBullet(const std::vector<engine::Node*>& pool) {
    // The last pools found busy, and as of which switch of a node.
    struct Busy {
        engine::Node* const* pool = nullptr;
        size_t size = 0;
        unsigned generation = 0;
    };
    static thread_local std::array<Busy, 4> busy{};
    static thread_local size_t next = 0;
    const unsigned now = engine::Node::switchGeneration();
    // A remembered pool is trusted only with the same array, the same size and no node switched
    // since.
    for (const Busy& b : busy)
        if (b.pool && b.pool == pool.data() && b.size == pool.size() && b.generation == now) return nullptr;
    for (engine::Node* bullet : pool)
        if (!bullet->activeSelf()) return bullet;
    // Four entries are reused in turn: after index 3, next goes back to 0.
    busy[next] = {pool.data(), pool.size(), now};
    next = (next + 1) % busy.size();
    return nullptr;
}

}  // namespace NsBattle
