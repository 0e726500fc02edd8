#pragma once
// What graphics draw into. Rects are in design space; the renderer maps them
// to pixels, applies the clip and the group alpha.
#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

struct Sprite;
class Text;

class DrawContext {
  public:
    virtual ~DrawContext() = default;
    virtual void fillRect(const RectF& rect, Color color) = 0;
    // src is in sprite pixels.
    virtual void drawSprite(const Sprite& sprite, const RectF& src, const RectF& dst, Color tint) = 0;
    virtual void drawText(Text& text, const RectF& rect, Color tint) = 0;
    // Clips further drawing to the intersection with rect.
    virtual void pushClip(const RectF& rect) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine
