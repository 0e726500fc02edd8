/*
 * Small value types for points and rectangles, with the arithmetic, hit tests and clipping built
 * on them. A rectangle is stored as its top-left corner and size, and its right and bottom edges
 * are computed on demand.
 */
#pragma once
// Points and rectangles of the y-down design space (1080 x 1920 portrait).
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact float comparison, with no tolerance.
    constexpr bool operator==(const Vec2&) const = default;
    // Component-wise product, used for anchors and scales.
    constexpr Vec2 scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // A negative width or height counts as empty too.
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    // Half-open, so two touching rects never both take a point on their edge.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // Rectangles that only share an edge do not overlap. Emptiness is not tested, so a zero-size
    // rectangle strictly inside another still counts.
    constexpr bool overlaps(const RectF& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // Disjoint rectangles give a zero size, not a negative one: x spans of 0 to 10 and 20 to 30
    // yield x 20 and w 0.
    RectF intersect(const RectF& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
    }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace engine
