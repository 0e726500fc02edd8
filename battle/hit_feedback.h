#pragma once
// What a struck fighter shows: its picture flushes red and shakes for a
// moment, and the numbers of hits that land on it together are stacked
// apart so that each stays legible. Only the picture child moves; the
// fighter's own node, which aiming and collisions use, stays where it is.
// The shake is a fixed wave, not a random draw, so a seeded fight replays
// exactly as before.
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace NsBattle {

class HitFeedback : public engine::Behaviour {
  public:
    static constexpr float kFlashTime = 0.18f;
    // Hits closer together than this share one stack of numbers.
    static constexpr float kTogether = 0.3f;
    static constexpr int kStack = 4;

    // The child that flashes and shakes ("图" on heroes, "icon" on enemies).
    std::string picture = "图";

    void awake() override;
    void update(float dt) override;
    void onDisable() override;

    // A hit landed: starts the flash and returns the number's place in the
    // stack (0 for the first of a moment, then 1, 2, 3 and round again).
    int Struck();
    bool Flashing() const { return flash_ > 0; }

  private:
    void Settle();

    engine::Node* picture_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::Vec2 rest_;
    engine::Color colour_;
    float flash_ = 0;
    float sinceHit_ = 1;
    int stacked_ = 0;
};

// The stack place for a number on `target`, flashing it; 0 when the target has no feedback.
int StrikeFeedback(engine::Node& target);

}  // namespace NsBattle
