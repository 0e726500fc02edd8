/*
 * A hit starts or renews a countdown, each frame turns what is left of it into a sideways offset,
 * and Settle puts back the position and colour saved before the flash.
 */
#include "battle/hit_feedback.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace NsBattle {
namespace {

constexpr engine::Color kFlash{1, 0.45f, 0.4f, 1};
constexpr float kShake = 9;  // design pixels at the start of the flash

}  // namespace

void HitFeedback::awake() {
    picture_ = node().find(picture);
    if (picture_) rest_ = picture_->position();
    image_ = picture_ ? picture_->getComponent<engine::Image>() : nullptr;
    if (image_) colour_ = image_->color();
}

int HitFeedback::Struck() {
    // Saved only while no flash is running: during one the picture is displaced and tinted, and
    // saving that would make it permanent.
    if (picture_ && flash_ <= 0) {
        rest_ = picture_->position();
        if (image_) {
            colour_ = image_->color();
            image_->setColor(colour_ * kFlash);
        }
    }
    flash_ = kFlashTime;
    // Hits at 0, 0.1 and 0.2 seconds return 0, 1 and 2. The gap is measured from the previous hit,
    // so a steady stream stays one stack.
    stacked_ = sinceHit_ < kTogether ? stacked_ + 1 : 0;
    sinceHit_ = 0;
    return stacked_ % kStack;
}

void HitFeedback::update(float dt) {
    sinceHit_ += dt;
    if (flash_ <= 0) return;
    flash_ -= dt;
    if (flash_ <= 0) {
        Settle();
        return;
    }
    if (!picture_) return;
    // Side to side, three swings over the flash, fading out.
    const float t = 1 - flash_ / kFlashTime;
    const float swing = std::sin(t * 6 * 3.14159265f) * kShake * (1 - t);
    picture_->setPosition(rest_ + engine::Vec2{swing, 0});
}

void HitFeedback::onDisable() {
    if (flash_ > 0) Settle();
    // Not below kTogether, so the next hit starts a new stack.
    sinceHit_ = 1;
    stacked_ = 0;
}

void HitFeedback::Settle() {
    flash_ = 0;
    if (!picture_) return;
    picture_->setPosition(rest_);
    if (image_) image_->setColor(colour_);
}

int StrikeFeedback(engine::Node& target) {
    auto* feedback = target.getComponent<HitFeedback>();
    return feedback ? feedback->Struck() : 0;
}

}  // namespace NsBattle
