/*
 * Implements the signed distance shapes, the affine maps and the corner lists of regular figures.
 * The make functions hand out the concrete classes as Shape, so callers see only distance() and
 * bounds(). Stroked shapes measure the distance to a centre line and subtract half the width,
 * while filled ones work out inside and outside directly. Coordinates have y growing downwards,
 * which is why growing angles turn clockwise on screen.
 */
#include "tools/artgen/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
float length(Vec v) { return std::sqrt(dot(v, v)); }

// Projects p onto the line through a and b and clamps the position t to the segment. For a =
// (0,0), b = (4,0), p = (5,3), t = 20/16 clamps to 1, so the distance is taken to b. A segment of
// zero length uses t = 0, the distance to a.
float segmentDistance(Vec p, Vec a, Vec b) {
    Vec ab = sub(b, a), ap = sub(p, a);
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return length({ap.x - ab.x * t, ap.y - ab.y * t});
}

// Needs at least one point, since the box starts from points[0].
Bounds pointBounds(const std::vector<Vec>& points, float pad) {
    Bounds box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec p : points) {
        box.x0 = std::min(box.x0, p.x), box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x), box.y1 = std::max(box.y1, p.y);
    }
    return {box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad};
}

class RoundRect : public Shape {
  public:
    // The radius is held to half the shorter side, so a 10 by 4 box with radius 5 gets radius 2
    // and fully round ends. Width and height must not be negative, as std::clamp needs ordered
    // limits.
    RoundRect(Bounds box, float radius) : box_(box) {
        radius_ = std::clamp(radius, 0.0f, std::min(box.width(), box.height()) / 2);
    }
    // Symmetry folds p into one quadrant, with q measured from the centre of the corner circle.
    // Outside the corner the first term counts, inside it the min term does. For the box
    // (0,0)-(10,4) with radius 1, the centre gives q = (-4,-1) and a distance of -1 - 1 = -2, half
    // the height.
    float distance(Vec p) const override {
        Vec centre{(box_.x0 + box_.x1) / 2, (box_.y0 + box_.y1) / 2};
        Vec q{std::abs(p.x - centre.x) - box_.width() / 2 + radius_,
              std::abs(p.y - centre.y) - box_.height() / 2 + radius_};
        Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius_;
    }
    Bounds bounds() const override { return box_; }

  private:
    Bounds box_;
    float radius_;
};

class Ellipse : public Shape {
  public:
    // The small lower limit keeps the divisions by the radii in distance() finite.
    Ellipse(Vec centre, float rx, float ry) : centre_(centre), rx_(std::max(rx, 1e-3f)), ry_(std::max(ry, 1e-3f)) {}
    float distance(Vec p) const override {
        Vec d = sub(p, centre_);
        if (rx_ == ry_) return length(d) - rx_;
        // A first-order estimate: the implicit function over its gradient.
        float k0 = length({d.x / rx_, d.y / ry_});
        float k1 = length({d.x / (rx_ * rx_), d.y / (ry_ * ry_)});
        // At the exact centre the gradient is zero and the estimate would be 0/0; the nearest edge
        // lies one shorter radius away.
        if (k1 == 0) return -std::min(rx_, ry_);
        return k0 * (k0 - 1) / k1;
    }
    Bounds bounds() const override { return {centre_.x - rx_, centre_.y - ry_, centre_.x + rx_, centre_.y + ry_}; }

  private:
    Vec centre_;
    float rx_, ry_;
};

class Polygon : public Shape {
  public:
    // The list must not be empty: distance() and bounds() both read points_[0].
    explicit Polygon(std::vector<Vec> points) : points_(std::move(points)) {}
    float distance(Vec p) const override {
        // Nearest edge for the size, crossing parity for the sign.
        float best = dot(sub(p, points_[0]), sub(p, points_[0]));
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is covered without
        // repeating the first point.
        for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
            Vec a = points_[i], b = points_[j];
            float dist = segmentDistance(p, a, b);
            best = std::min(best, dist * dist);
            // The height test includes one end of an edge and leaves out the other, so a corner
            // level with p is not counted twice and a level edge never flips the sign. Parity also
            // means that areas an outline winds round twice count as outside.
            bool above = p.y >= a.y, below = p.y < b.y;
            Vec e = sub(b, a), w = sub(p, a);
            bool left = e.x * w.y > e.y * w.x;
            if ((above && below && left) || (!above && !below && !left)) inside = !inside;
        }
        return inside ? -std::sqrt(best) : std::sqrt(best);
    }
    Bounds bounds() const override { return pointBounds(points_, 0); }

  private:
    std::vector<Vec> points_;
};

class Polyline : public Shape {
  public:
    Polyline(std::vector<Vec> points, float width, bool closed)
        : points_(std::move(points)), half_(width / 2), closed_(closed) {}
    float distance(Vec p) const override {
        // Starting from the first point lets a list of one point work as a round dot.
        float best = length(sub(p, points_[0]));
        for (size_t i = 1; i < points_.size(); ++i)
            best = std::min(best, segmentDistance(p, points_[i - 1], points_[i]));
        if (closed_) best = std::min(best, segmentDistance(p, points_.back(), points_[0]));
        return best - half_;
    }
    Bounds bounds() const override { return pointBounds(points_, half_); }

  private:
    std::vector<Vec> points_;
    float half_;
    bool closed_;
};

class Arc : public Shape {
  public:
    // The angles are sorted, so 350 to 10 draws the 340 degrees from 10 to 350, not the short way
    // across 0; that takes 350 to 370. Spans beyond a full turn are cut to 360 degrees.
    Arc(Vec centre, float radius, float from, float to, float width)
        : centre_(centre), radius_(radius), half_(width / 2) {
        if (to < from) std::swap(from, to);
        from_ = from * kPi / 180, span_ = std::min(to - from, 360.0f) * kPi / 180;
        ends_[0] = {centre.x + radius * std::cos(from_), centre.y + radius * std::sin(from_)};
        ends_[1] = {centre.x + radius * std::cos(from_ + span_), centre.y + radius * std::sin(from_ + span_)};
    }
    float distance(Vec p) const override {
        Vec d = sub(p, centre_);
        float angle = std::atan2(d.y, d.x) - from_;
        // Wraps the angle from the arc's start into one turn. With a start of 350 degrees, a point
        // at 10 degrees gives -340, which becomes 20 and can be compared with the span.
        angle -= 2 * kPi * std::floor(angle / (2 * kPi));
        if (angle <= span_) return std::abs(length(d) - radius_) - half_;
        // Beyond the span the nearer end point decides, which gives the stroke round ends.
        return std::min(length(sub(p, ends_[0])), length(sub(p, ends_[1]))) - half_;
    }
    Bounds bounds() const override {
        // Covers the full circle whatever the span, so a short arc gets a larger box than it
        // needs.
        float r = radius_ + half_;
        return {centre_.x - r, centre_.y - r, centre_.x + r, centre_.y + r};
    }

  private:
    Vec centre_;
    float radius_, half_, from_, span_;
    Vec ends_[2];
};

}  // namespace

// Multiplies the outer matrix by this one, so order matters: translate(1, 0) then scaling(2, 2)
// moves the origin to x = 2, the other order to x = 1.
Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.b * d, o.a * b + o.b * e, o.a * c + o.b * f + o.c,
            o.d * a + o.e * d, o.d * b + o.e * e, o.d * c + o.e * f + o.f};
}

Affine Affine::inverse() const {
    float det = a * e - b * d;
    // A map that flattens the plane has no inverse; the identity comes back instead, so callers
    // get no sign of failure.
    if (det == 0) return {};
    float ia = e / det, ib = -b / det, id = -d / det, ie = a / det;
    return {ia, ib, -(ia * c + ib * f), id, ie, -(id * c + ie * f)};
}

// The root of the area factor: scaling(4, 1) gives 2. The absolute value keeps it positive for
// mirrored maps.
float Affine::scale() const { return std::sqrt(std::abs(a * e - b * d)); }

Affine Affine::rotation(float degrees, Vec centre) {
    float rad = degrees * kPi / 180, cs = std::cos(rad), sn = std::sin(rad);
    // Moves the centre to the origin, turns, and moves back, so the centre itself stays fixed.
    return translate(-centre.x, -centre.y).then({cs, -sn, 0, sn, cs, 0}).then(translate(centre.x, centre.y));
}

// All four corners are mapped because a rotation can make any of them an extreme. The result is
// again upright, so it may be larger than the turned box.
Bounds transformBounds(const Bounds& box, const Affine& map) {
    std::vector<Vec> corners{map.apply({box.x0, box.y0}), map.apply({box.x1, box.y0}), map.apply({box.x0, box.y1}),
                             map.apply({box.x1, box.y1})};
    return pointBounds(corners, 0);
}

std::unique_ptr<Shape> makeRoundRect(Bounds box, float radius) { return std::make_unique<RoundRect>(box, radius); }
std::unique_ptr<Shape> makeEllipse(Vec centre, float rx, float ry) { return std::make_unique<Ellipse>(centre, rx, ry); }
std::unique_ptr<Shape> makePolygon(std::vector<Vec> points) { return std::make_unique<Polygon>(std::move(points)); }
std::unique_ptr<Shape> makePolyline(std::vector<Vec> points, float width, bool closed) {
    return std::make_unique<Polyline>(std::move(points), width, closed);
}
std::unique_ptr<Shape> makeArc(Vec centre, float radius, float from, float to, float width) {
    return std::make_unique<Arc>(centre, radius, from, to, width);
}

// Outer and inner corners alternate, so five points give ten corners 36 degrees apart. Taking off
// 90 degrees turns the start from right to up.
std::vector<Vec> starPoints(Vec centre, float radius, int points, float innerRatio, float rotation) {
    std::vector<Vec> out;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? radius : radius * innerRatio;
        float angle = (rotation - 90) * kPi / 180 + kPi * static_cast<float>(i) / static_cast<float>(points);
        out.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return out;
}

// Four sides with rotation 0 give a diamond with corners up, right, down and left; rotation 45
// gives a square with level sides.
std::vector<Vec> regularPolygonPoints(Vec centre, float radius, int sides, float rotation) {
    std::vector<Vec> out;
    for (int i = 0; i < sides; ++i) {
        float angle = (rotation - 90) * kPi / 180 + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return out;
}

}  // namespace artgen
