#pragma once
// A box body for trigger contacts. The box defaults to the node's rect;
// `moving` marks bodies that move (bullets): only pairs with at least one
// moving body are tested, and a moving body is swept from where it was at the
// previous step, so a fast bullet cannot pass through a body between frames.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Collider : public Component {
  public:
    Collider();

    Vec2 size{0, 0};    // 0 on an axis: the rect's size
    Vec2 offset{0, 0};  // of the box's centre from the rect's centre
    bool moving = false;
    uint32_t layer = 1;   // the categories this body belongs to
    uint32_t mask = ~0u;  // the categories it touches

    RectF worldBox() const;
    // The box for a node of this rect size and world transform.
    RectF boxFor(Vec2 rectSize, const WorldXf& xf) const;
    // Forget the previous position (a pooled bullet placed somewhere new).
    void resetSweep() { hasPrevious_ = false; }
    uint32_t id() const { return id_; }

  private:
    friend class Physics;
    uint32_t id_;
    RectF previous_;
    bool hasPrevious_ = false;
    uint64_t lastStep_ = 0;
};

}  // namespace engine
