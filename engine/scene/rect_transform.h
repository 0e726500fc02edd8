#pragma once
// The rectangle every node carries, in its parent's y-down space: anchors are
// fractions of the parent rect (0,0 = top left), equal anchors pin the node to
// a point, different ones stretch it; `position` is the pivot's offset from the
// anchor point and `size` the size (point anchors) or size delta (stretch).
#include "engine/core/geometry.h"

namespace engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{0, 0};  // so a stretched node fills its anchors unless told otherwise
    Vec2 scale{1, 1};

    Vec2 resolvedSize(Vec2 parentSize) const { return (anchorMax - anchorMin).scaled(parentSize) + size; }
    // The pivot in the parent's local space (the parent rect's top left at 0,0).
    Vec2 pivotInParent(Vec2 parentSize) const {
        Vec2 lo = anchorMin.scaled(parentSize);
        Vec2 hi = anchorMax.scaled(parentSize);
        return lo + (hi - lo).scaled(pivot) + position;
    }
};

// Maps a node's local space (its rect's top left at 0,0, unscaled) to design space.
struct WorldXf {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};

    Vec2 apply(Vec2 p) const { return p.scaled(scale) + offset; }
    Vec2 inverse(Vec2 p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }
    RectF rect(Vec2 size) const { return {offset.x, offset.y, size.x * scale.x, size.y * scale.y}; }
    // A child's transform: its scale applies around its own pivot.
    WorldXf child(const RectTransform& rt, Vec2 parentSize, Vec2 childSize) const {
        Vec2 local = rt.pivotInParent(parentSize) - childSize.scaled(rt.pivot).scaled(rt.scale);
        return {scale.scaled(rt.scale), apply(local)};
    }
};

}  // namespace engine
