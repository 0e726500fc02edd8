/*
 * Turns a recipe value into a fill and finds its colour at a point. Parsing leaves gradient stops
 * sorted by position, which the lookup relies on. The lookup scales the point to the bounding box,
 * reduces it to one number along the gradient and blends the two stops around it; a solid fill
 * returns its single stop at once.
 */
#include "tools/artgen/paint.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/recipe_error.h"

namespace artgen {

Paint Paint::parse(const Json& value, const Palette& palette, const std::string& key) {
    if (value.is_string()) return Paint(palette.parse(value.get<std::string>()));
    if (!value.is_object()) throw ValueError("'" + key + "' must be a colour or a gradient object");
    Paint paint;
    const Json* stops = nullptr;
    if (value.contains("linear")) {
        checkKeys(value, {"linear", "from", "to"}, "'" + key + "' gradient");
        paint.kind_ = Kind::Linear;
        stops = &value["linear"];
        if (value.contains("from")) paint.from_ = readVec(value["from"], "from");
        if (value.contains("to")) paint.to_ = readVec(value["to"], "to");
    } else if (value.contains("radial")) {
        checkKeys(value, {"radial", "centre", "radius"}, "'" + key + "' gradient");
        paint.kind_ = Kind::Radial;
        stops = &value["radial"];
        if (value.contains("centre")) paint.centre_ = readVec(value["centre"], "centre");
        // The floor also catches zero and negative radii, because at() divides by this value.
        paint.radius_ = std::max(numberOr(value, "radius", 1), 1e-3f);
    } else {
        throw ValueError("'" + key + "' gradient needs 'linear' or 'radial'");
    }
    if (!stops->is_array() || stops->size() < 2) throw ValueError("'" + key + "' gradient needs at least two stops");
    // A new Paint already holds one default stop, which would otherwise mix into the gradient.
    paint.stops_.clear();
    for (size_t i = 0; i < stops->size(); ++i) {
        const Json& stop = (*stops)[i];
        // Three stops get 0, 0.5 and 1. The check for two stops above keeps the divisor from being
        // zero.
        float even = static_cast<float>(i) / static_cast<float>(stops->size() - 1);
        if (stop.is_string()) {
            paint.stops_.push_back({even, palette.parse(stop.get<std::string>())});
        } else if (stop.is_array() && stop.size() == 2 && stop[1].is_string()) {
            paint.stops_.push_back({readNumber(stop[0], "stop position"), palette.parse(stop[1].get<std::string>())});
        } else {
            throw ValueError("'" + key + "' gradient stop must be a colour or [position, colour], not " + stop.dump());
        }
    }
    // Stops at the same position stay in written order, which gives a hard edge: with red and then
    // blue at 0.5, t = 0.5 is red and anything just above starts from blue.
    std::stable_sort(paint.stops_.begin(), paint.stops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return paint;
}

Colour Paint::sample(float t) const {
    if (t <= stops_.front().first) return stops_.front().second;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].first) {
            float span = stops_[i].first - stops_[i - 1].first;
            float local = span > 0 ? (t - stops_[i - 1].first) / span : 1.0f;
            return mix(stops_[i - 1].second, stops_[i].second, local);
        }
    }
    return stops_.back().second;
}

Colour Paint::at(Vec p, const Bounds& box) const {
    if (kind_ == Kind::Solid) return stops_.front().second;
    float w = std::max(box.width(), 1e-3f), h = std::max(box.height(), 1e-3f);
    float u = (p.x - box.x0) / w, v = (p.y - box.y0) / h;
    if (kind_ == Kind::Linear) {
        float dx = to_.x - from_.x, dy = to_.y - from_.y;
        float len2 = dx * dx + dy * dy;
        // Projects the point onto the line between the two ends. With the default ends dx is 0 and
        // dy is 1, so t is simply v. Equal ends give 0 instead of a division by zero.
        float t = len2 > 0 ? ((u - from_.x) * dx + (v - from_.y) * dy) / len2 : 0.0f;
        return sample(t);
    }
    // Doubling puts distance 1 at the middle of each box edge when the centre is the default; a
    // corner is then about 1.41 away.
    float du = (u - centre_.x) * 2, dv = (v - centre_.y) * 2;
    return sample(std::sqrt(du * du + dv * dv) / radius_);
}

}  // namespace artgen
