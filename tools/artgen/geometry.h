// Points, affine maps and the signed distance shapes every picture is drawn
// from. A distance is negative inside the shape, in the shape's own units; the
// renderer turns it into anti-aliased coverage, outlines, glows and bevels.
#pragma once

#include <memory>
#include <vector>

namespace artgen {

struct Vec {
    float x = 0, y = 0;
};

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// x' = a x + b y + c, y' = d x + e y + f
struct Affine {
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;

    Vec apply(Vec p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    Affine then(const Affine& outer) const;  // this first, then outer
    Affine inverse() const;
    float scale() const;  // the mean length scale, for widths and distances

    static Affine translate(float x, float y) { return {1, 0, x, 0, 1, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
    static Affine rotation(float degrees, Vec centre);
};

Bounds transformBounds(const Bounds& bounds, const Affine& map);

class Shape {
  public:
    virtual ~Shape() = default;
    virtual float distance(Vec p) const = 0;
    virtual Bounds bounds() const = 0;
};

std::unique_ptr<Shape> makeRoundRect(Bounds box, float radius);
std::unique_ptr<Shape> makeEllipse(Vec centre, float rx, float ry);
std::unique_ptr<Shape> makePolygon(std::vector<Vec> points);
// A stroke of the given width along the points, with round ends.
std::unique_ptr<Shape> makePolyline(std::vector<Vec> points, float width, bool closed);
// Angles in degrees, 0 pointing right, growing clockwise on screen.
std::unique_ptr<Shape> makeArc(Vec centre, float radius, float from, float to, float width);

// Corner points of regular figures; rotation 0 puts the first corner straight up.
std::vector<Vec> starPoints(Vec centre, float radius, int points, float innerRatio, float rotation);
std::vector<Vec> regularPolygonPoints(Vec centre, float radius, int sides, float rotation);

}  // namespace artgen
