#pragma once
// A sprite (or, without one, a plain rectangle) tinted by its colour. Optional
// nine-slice borders keep frame corners sharp at any size; fillAmount cuts the
// picture from the left for gauges.
#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

struct Sprite;

class Image : public Graphic {
  public:
    struct Border {
        float left = 0, top = 0, right = 0, bottom = 0;  // in sprite pixels
        bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Border& border() const { return border_; }
    void setBorder(Border b) { border_ = b; }
    // Design pixels per sprite pixel of the border (high-resolution frames use < 1).
    float borderScale() const { return borderScale_; }
    void setBorderScale(float s) { borderScale_ = s; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void draw(DrawContext& ctx, const RectF& worldRect) override;

  private:
    std::shared_ptr<Sprite> sprite_;
    Border border_;
    float borderScale_ = 1;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine
