/*
 * Draws a plain rectangle, a nine-slice frame or a whole sprite, tinted by the colour times the
 * state tint. A partial fill is a clip pushed before whichever of the three is drawn and popped
 * after it, so the picture is cut rather than squeezed.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/draw_context.h"
#include "engine/resources/sprite.h"

namespace engine {
namespace {

// Nine pieces: the corners keep their size, the edges stretch along one axis.
void drawNineSlice(DrawContext& ctx, const Sprite& s, const Image::Border& b, float scale, const RectF& r, Color tint) {
    // The scale applies to the borders on the target only; the source pieces below keep them in
    // sprite pixels.
    float l = b.left * scale, t = b.top * scale, rr = b.right * scale, bb = b.bottom * scale;
    // A rect smaller than its borders shrinks them evenly.
    if (l + rr > r.w && l + rr > 0) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and meet
        // with no middle between them.
        float k = r.w / (l + rr);
        l *= k, rr *= k;
    }
    if (t + bb > r.h && t + bb > 0) {
        float k = r.h / (t + bb);
        t *= k, bb *= k;
    }
    // Four cut lines per axis, in sprite pixels (sx, sy) and on the target (dx, dy); piece i lies
    // between lines i and i + 1.
    const float sx[4] = {0, b.left, float(s.width) - b.right, float(s.width)};
    const float sy[4] = {0, b.top, float(s.height) - b.bottom, float(s.height)};
    const float dx[4] = {r.x, r.x + l, r.right() - rr, r.right()};
    const float dy[4] = {r.y, r.y + t, r.bottom() - bb, r.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            RectF src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            RectF dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A border of zero or a middle shrunk away leaves empty pieces.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            ctx.drawSprite(s, src, dst, tint);
        }
    }
}

}  // namespace

void Image::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.f, 1.f); }

void Image::draw(DrawContext& ctx, const RectF& r) {
    Color c = color_ * stateTint();
    // Leaving here, before the clip is pushed, keeps pushClip() and popClip() paired.
    if (c.a <= 0 || fillAmount_ <= 0 || r.empty()) return;
    bool cut = fillAmount_ < 1;
    if (cut) ctx.pushClip({r.x, r.y, r.w * fillAmount_, r.h});
    if (!sprite_) {
        ctx.fillRect(r, c);
    } else if (border_.any()) {
        drawNineSlice(ctx, *sprite_, border_, borderScale_, r, c);
    } else {
        RectF dst = r;
        if (preserveAspect_ && sprite_->width > 0 && sprite_->height > 0) {
            // The smaller ratio fits the whole sprite: 200x100 in a 100x100 rect gives k = 0.5, so
            // it is drawn 100x50, starting 25 below the top.
            float k = std::min(r.w / sprite_->width, r.h / sprite_->height);
            dst.w = sprite_->width * k;
            dst.h = sprite_->height * k;
            dst.x = r.x + (r.w - dst.w) * 0.5f;
            dst.y = r.y + (r.h - dst.h) * 0.5f;
        }
        ctx.drawSprite(*sprite_, {0, 0, float(sprite_->width), float(sprite_->height)}, dst, c);
    }
    if (cut) ctx.popClip();
}

}  // namespace engine
