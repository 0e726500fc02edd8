// What fills a shape: a plain colour or a gradient. Gradient positions are
// fractions of the shape's bounding box, so one recipe fits every size.
#pragma once

#include <utility>
#include <vector>

#include "tools/artgen/colour.h"
#include "tools/artgen/geometry.h"
#include "tools/artgen/json_util.h"

namespace artgen {

class Paint {
  public:
    Paint() = default;
    explicit Paint(Colour colour) : stops_{{0.0f, colour}} {}

    // A colour text, or {"linear": [stops], "from": [u, v], "to": [u, v]}, or
    // {"radial": [stops], "centre": [u, v], "radius": r}. A stop is a colour
    // (spread evenly) or [position, colour].
    static Paint parse(const Json& value, const Palette& palette, const std::string& key);

    // p and box in the shape's own units.
    Colour at(Vec p, const Bounds& box) const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Colour sample(float t) const;

    Kind kind_ = Kind::Solid;
    std::vector<std::pair<float, Colour>> stops_{{0.0f, Colour{}}};
    Vec from_{0.5f, 0}, to_{0.5f, 1};
    Vec centre_{0.5f, 0.5f};
    float radius_ = 1;
};

}  // namespace artgen
