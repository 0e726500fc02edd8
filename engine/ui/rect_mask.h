#pragma once
#include "engine/scene/component.h"

namespace engine {

// Clips the drawing and the hits of everything below the node to its rect
// (scroll views put one on their viewport).
class RectMask : public Component {
  public:
    RectMask() : Component(kTraitRectMask) {}
};

}  // namespace engine
