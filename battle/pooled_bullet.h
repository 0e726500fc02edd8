#pragma once
// What hero and enemy bullets share: a pooled node with a picture and a
// "hurt" child that shows the number of a hit for 0.6 s, a straight flight
// for a fixed time, and going back to the pool by being deactivated.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {
class Collider;
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace NsBattle {

class PooledBullet : public engine::Behaviour {
  public:
    void awake() override;
    // Picture on, number hidden at its place, 0.6 s of number time ready.
    void InitStart();

    engine::Image* BulletImage = nullptr;
    float LiveTime = 0;
    engine::Vec2 direction;
    float HurtTime = 0.6f;
    bool IsHurt = false;
    engine::Node* HurtNode = nullptr;
    engine::Text* HurtText = nullptr;

    // The bullet's picture, and its trail: fading copies ("尾0" ...) behind it
    // along its flight.
    void SetPicture(std::shared_ptr<engine::Sprite> sprite);
    // The halo ("光") of a skill's bullet, so that it looks stronger than a plain shot.
    void ShowGlow(bool shown);

  protected:
    // Puts the bullet at location, flying towards target (or along fallback
    // when the two are the same point).
    void Aim(engine::Vec2 target, engine::Vec2 location, engine::Vec2 fallback);
    // The bullet stops and its number shows in place of its picture; the
    // fighter it landed on (if any) flashes and stacks the number apart.
    void ShowNumber(std::string_view text, engine::Node* on);
    // While a number shows, lifts it and frees the bullet when its time is up;
    // false when no number shows and the bullet flies on.
    bool StepNumber(float dt);
    // Back to the pool, wherever it is.
    void Free();

    std::string numberText_;          // kept, so that writing a number makes nothing new
    engine::Node* struck_ = nullptr;  // the fighter a hit being shown landed on

  private:
    void ShowTrail(bool shown);

    static constexpr int kTrail = 3;
    std::array<engine::Node*, kTrail> trail_{};
    std::array<engine::Image*, kTrail> trailImages_{};
    engine::Node* glow_ = nullptr;
    engine::Collider* body_ = nullptr;
    engine::Vec2 numberHome_;  // the number's place in the template
    engine::Vec2 hurtOrigin_;  // where this number starts before it rises
};

// The first bullet of a pool that is switched off, the one a shooter takes;
// null while all of them fly. Shooters waiting on a busy pool ask every frame,
// so a pool found busy is not looked through again until a node is switched.
engine::Node* FirstFreeBullet(const std::vector<engine::Node*>& pool);

}  // namespace NsBattle
