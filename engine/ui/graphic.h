#pragma once
// The base of what a node draws (Image, Text). A graphic with raycastTarget
// makes its node take pointer input.
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class DrawContext;

class Graphic : public Component {
  public:
    Graphic() : Component(kTraitGraphic) {}

    Color color() const { return color_; }
    virtual void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // The multiplier buttons, toggles and sliders set for pressed and disabled looks.
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color c) { stateTint_ = c; }

    virtual void draw(DrawContext& ctx, const RectF& worldRect) = 0;

  protected:
    Color color_ = Color::white();

  private:
    Color stateTint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
