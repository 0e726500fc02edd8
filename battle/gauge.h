#pragma once
// A fighter's gauge (health, energy, attack timer): a ground picture with a
// child "fill" whose picture is cut from the left at the value, 0 to 1. It is
// drawn, never stepped, so a field of gauges costs the frame nothing.
namespace engine {
class Image;
class Node;
}  // namespace engine

namespace NsBattle {

class Gauge {
  public:
    Gauge() = default;
    // The gauge at child `name` of the fighter's node (nothing when it has none).
    static Gauge At(engine::Node& fighter, const char* name);

    void Set(float value);
    float Value() const;
    explicit operator bool() const { return fill_ != nullptr; }

  private:
    engine::Image* fill_ = nullptr;
};

}  // namespace NsBattle
