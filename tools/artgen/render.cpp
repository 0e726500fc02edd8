/*
 * Turns a recipe's layer list into pixels by drawing the layers in order onto one canvas, so later
 * ones cover earlier ones. renderPicture builds the outermost frame, and the painter then picks a
 * path by layer kind: shapes are sampled per pixel through a signed distance, text is stamped from
 * glyph masks, and noise and vignette tint the area of the frame. A group makes a child frame and
 * runs the same layer loop inside it, so its coordinates pass through each enclosing frame on
 * their way to pixels. Lengths in a recipe are in frame units, not pixels.
 */
#include "tools/artgen/render.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/parallel.h"
#include "tools/artgen/recipe_error.h"

namespace artgen {
namespace {

// The coordinate system layers are written in: its extent and the map to pixels.
struct Frame {
    // Supplies the place of a text without 'at', the box of a group without 'box', and the extent
    // of a 'full' rect.
    Bounds box;
    Affine toPixels;
};

// Half open: x1 and y1 are one past the last pixel.
struct PixelRect {
    int x0, y0, x1, y1;
};

// Rounds outwards so that partly covered pixels are kept, then clips to the canvas: on a canvas
// 100 pixels wide, x from -3.2 to 10.4 becomes 0 to 11. A box off to one side gives an x1 no
// greater than x0, and the loops over x then do nothing.
PixelRect pixelRect(const Bounds& b, const Canvas& canvas) {
    return {std::max(0, static_cast<int>(std::floor(b.x0))), std::max(0, static_cast<int>(std::floor(b.y0))),
            std::min(canvas.width(), static_cast<int>(std::ceil(b.x1))),
            std::min(canvas.height(), static_cast<int>(std::ceil(b.y1)))};
}

// Turns a signed distance in pixels, negative inside, into an antialiased alpha across one pixel:
// -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0. The distance must already be scaled
// to pixels, or edges come out blurred or jagged.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Eases from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, as their
// difference is the divisor. With edges 0 and 4, x = 1 gives t = 0.25 and a result of about 0.156.
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Blend readBlend(const Json& layer) {
    std::string mode = stringOr(layer, "blend", "over");
    if (mode == "over") return Blend::Over;
    if (mode == "add") return Blend::Add;
    if (mode == "atop") return Blend::Atop;
    throw ValueError("'blend' must be over, add or atop, not '" + mode + "'");
}

// Puts the turn before the outer map, so it happens in frame units about the middle of the given
// box and the layer stays in place. Without a turn the outer map is returned untouched.
Affine rotated(const Json& layer, const Bounds& around, const Affine& outer) {
    float degrees = numberOr(layer, "rotate", 0);
    if (degrees == 0) return outer;
    return Affine::rotation(degrees, {(around.x0 + around.x1) / 2, (around.y0 + around.y1) / 2}).then(outer);
}

// The fallback applies only when the key is absent; a value that is present but wrong still goes
// to Paint::parse.
Paint paintOr(const Json& layer, const char* key, const Palette& palette, const Colour& fallback) {
    auto found = layer.find(key);
    return found == layer.end() ? Paint(fallback) : Paint::parse(*found, palette, key);
}

// Lengths are kept in frame units; drawShape and the text layer scale them to pixels themselves.
struct ShadowSpec {
    Colour colour;
    Vec offset;
    float blur = 0, spread = 0;
};

// A negative blur is raised to 0, but a negative spread is kept, because on a shape it pulls the
// edge of the shadow inwards.
std::optional<ShadowSpec> readShadow(const Json& layer, const Palette& palette) {
    auto found = layer.find("shadow");
    if (found == layer.end()) return std::nullopt;
    checkKeys(*found, {"colour", "offset", "blur", "spread"}, "'shadow'");
    ShadowSpec spec;
    spec.colour = palette.parse(stringOr(*found, "colour", "black alpha:0.6"));
    if (found->contains("offset")) spec.offset = readVec((*found)["offset"], "offset");
    spec.blur = std::max(0.0f, numberOr(*found, "blur", 0));
    spec.spread = numberOr(*found, "spread", 0);
    return spec;
}

// The width is in frame units, but the light direction is used in pixel space, so the light keeps
// its side of the picture when a shape or its group is rotated.
struct BevelSpec {
    float width;
    Colour light, dark;
    Vec towardsLight;
};

std::optional<BevelSpec> readBevel(const Json& layer, const Palette& palette) {
    auto found = layer.find("bevel");
    if (found == layer.end()) return std::nullopt;
    checkKeys(*found, {"width", "light", "dark", "angle"}, "'bevel'");
    BevelSpec spec;
    // The lower limit keeps the width above zero, since drawShape uses it as the far edge of a
    // smoothstep.
    spec.width = std::max(0.5f, numberOr(*found, "width", 4));
    spec.light = palette.parse(stringOr(*found, "light", "white alpha:0.45"));
    spec.dark = palette.parse(stringOr(*found, "dark", "black alpha:0.45"));
    float angle = numberOr(*found, "angle", 90) * 3.14159265f / 180;
    // The sine is negated because y grows downwards in pixels: an angle of 90 gives (0, -1), light
    // from the top, and 0 gives light from the right.
    spec.towardsLight = {std::cos(angle), -std::sin(angle)};
    return spec;
}

enum class StrokeAlign { Inside, Centre, Outside };

// An empty optional means that part is not drawn. The stroke width and alignment count only when a
// stroke is set.
struct ShapeStyle {
    std::optional<Paint> fill, stroke;
    float strokeWidth = 0;
    StrokeAlign align = StrokeAlign::Inside;
    std::optional<ShadowSpec> shadow;
    std::optional<BevelSpec> bevel;
};

// Reads the keys shared by the shape kinds. 'stroke_width' and 'stroke_align' are looked at only
// beside 'stroke'; without it the defaults stay and have no effect.
ShapeStyle readShapeStyle(const Json& layer, const Palette& palette) {
    ShapeStyle style;
    if (layer.contains("fill")) style.fill = Paint::parse(layer["fill"], palette, "fill");
    if (layer.contains("stroke")) {
        style.stroke = Paint::parse(layer["stroke"], palette, "stroke");
        style.strokeWidth = std::max(0.0f, numberOr(layer, "stroke_width", 2));
        std::string align = stringOr(layer, "stroke_align", "inside");
        if (align == "inside")
            style.align = StrokeAlign::Inside;
        else if (align == "centre")
            style.align = StrokeAlign::Centre;
        else if (align == "outside")
            style.align = StrokeAlign::Outside;
        else
            throw ValueError("'stroke_align' must be inside, centre or outside, not '" + align + "'");
    }
    // A shadow alone is enough, and then it is cast by the filled shape although the shape itself
    // is not painted. A bevel alone does not count.
    if (!style.fill && !style.stroke && !layer.contains("shadow"))
        throw ValueError("a shape needs 'fill', 'stroke' or 'shadow'");
    style.shadow = readShadow(layer, palette);
    style.bevel = readBevel(layer, palette);
    return style;
}

// Turns the distance to the shape's edge into the distance to the stroke's band, again negative
// inside; d and width must share a unit. The band runs from -width to 0 for inside, 0 to width for
// outside, and half to each side for centre. With width 4 and inside, d = -1 gives -1, in the
// band, while d = -5 gives 1, past its inner edge.
float strokeDistance(float d, float width, StrokeAlign align) {
    switch (align) {
        case StrokeAlign::Inside:
            return std::max(d, -d - width);
        case StrokeAlign::Centre:
            return std::abs(d) - width / 2;
        case StrokeAlign::Outside:
            return std::max(-d, d - width);
    }
    return d;
}

// Draws one shape with its shadow, fill, bevel and stroke, in that order.
void drawShape(Canvas& canvas, const Shape& shape, const ShapeStyle& style, const Affine& toPixels, Blend blend) {
    // Pixels are mapped back into the shape's own units to ask for the distance, and the answer is
    // multiplied by the scale to get pixels again. Edges thus stay about one pixel soft at any
    // size.
    Affine toLocal = toPixels.inverse();
    float scale = toPixels.scale();
    Bounds local = shape.bounds();
    // Two pixels of margin for the soft edge, expressed in local units because the bounds are
    // grown before they are transformed. The floor on the scale avoids dividing by zero.
    float pad = 2 / std::max(scale, 1e-3f);
    // An inside stroke stays within the shape's bounds and needs no extra room. Anything drawn
    // beyond the grown bounds would be cut off, so a new effect that reaches outwards must add to
    // this padding.
    if (style.stroke && style.align != StrokeAlign::Inside) pad += style.strokeWidth;
    if (style.shadow)
        pad += style.shadow->blur + std::max(0.0f, style.shadow->spread) +
               std::max(std::abs(style.shadow->offset.x), std::abs(style.shadow->offset.y));
    Bounds grown{local.x0 - pad, local.y0 - pad, local.x1 + pad, local.y1 + pad};
    PixelRect area = pixelRect(transformBounds(grown, toPixels), canvas);
    Vec shadowShift;
    if (style.shadow) {
        // Subtracting the mapped origin removes the translation and leaves only the scaled and
        // turned offset, so a shadow turns along with a rotated layer.
        Vec origin = toPixels.apply({0, 0}), moved = toPixels.apply(style.shadow->offset);
        shadowShift = {moved.x - origin.x, moved.y - origin.y};
    }
    // Four of these calls per bevelled pixel, and one per shadowed pixel, come on top of the plain
    // distance.
    auto distanceAt = [&](float px, float py) { return shape.distance(toLocal.apply({px, py})) * scale; };

    // The callback paints pixels of its own row y only and otherwise just reads the captured
    // values, so rows do not depend on each other. Keep it that way when adding effects.
    forEachRow(area.y0, area.y1, area.x1 - area.x0, [&](int y) {
        for (int x = area.x0; x < area.x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            Vec p = toLocal.apply({px, py});
            float d = shape.distance(p) * scale;
            if (style.shadow) {
                // The shadow follows what is drawn: the filled shape, or only its outline.
                const ShadowSpec& s = *style.shadow;
                // Moving the sample point back by the shift is the same as moving the shadow
                // forward.
                float ds = distanceAt(px - shadowShift.x, py - shadowShift.y);
                if (!style.fill && style.stroke) ds = strokeDistance(ds, style.strokeWidth * scale, style.align);
                ds -= s.spread * scale;
                float blur = s.blur * scale;
                // The blur fades outwards only: alpha is 1 until half a pixel inside the edge and
                // reaches 0 at the blur distance outside. Below half a pixel of blur the plain
                // antialiased edge is used instead.
                float a = blur > 0.5f ? (1 - smoothstep(-0.5f, blur, ds)) : coverage(ds);
                canvas.blend(x, y, s.colour, a, blend);
            }
            float inside = coverage(d);
            if (style.fill && inside > 0) canvas.blend(x, y, style.fill->at(p, local), inside, blend);
            // Deeper than the bevel's width its depth factor is 0, so the extra distance samples
            // are skipped there. The additional pixel is a margin for the edge of that range.
            if (style.bevel && inside > 0 && d > -style.bevel->width * scale - 1) {
                const BevelSpec& b = *style.bevel;
                // Central differences of the distance give its gradient, which points out of the
                // shape across the nearest edge.
                Vec normal{distanceAt(px + 0.5f, py) - distanceAt(px - 0.5f, py),
                           distanceAt(px, py + 0.5f) - distanceAt(px, py - 0.5f)};
                float len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
                // Along a centre line the differences can cancel out, which leaves no direction to
                // light and would make the division below blow up.
                if (len > 1e-4f) {
                    // The cosine between the outward normal and the light: 1 on an edge facing it,
                    // 0 on an edge seen side on, which gets no tint, and -1 on the far side, which
                    // takes the dark colour at full strength.
                    float facing = (normal.x * b.towardsLight.x + normal.y * b.towardsLight.y) / len;
                    // Strongest at the edge, where d is 0, and gone once the depth equals the
                    // bevel's width.
                    float depth = 1 - smoothstep(0, b.width * scale, -d);
                    float amount = std::abs(facing) * depth * inside;
                    canvas.blend(x, y, facing > 0 ? b.light : b.dark, amount, blend);
                }
            }
            if (style.stroke) {
                float ds = strokeDistance(d, style.strokeWidth * scale, style.align);
                float a = coverage(ds);
                if (a > 0) canvas.blend(x, y, style.stroke->at(p, local), a, blend);
            }
        }
    });
}

// Expects a kind that layerKind found in this layer, since a const lookup of an absent key is not
// allowed. The shape is returned in frame units and the caller owns it.
std::unique_ptr<Shape> readGeometry(const std::string& kind, const Json& layer, const Frame& frame) {
    const Json& g = layer[kind];
    if (kind == "rect") {
        Bounds box = frame.box;
        if (!(g.is_string() && g.get<std::string>() == "full")) {
            std::vector<float> r = readNumbers(g, "rect", 4);
            // The recipe gives x, y, width and height, while Bounds holds two corners.
            box = {r[0], r[1], r[0] + r[2], r[1] + r[3]};
        }
        // One number insets all four sides; a list is left, top, right, bottom. The rect [10, 20,
        // 100, 50] with an inset of 5 becomes the corners (15, 25) and (105, 65). Negative values
        // grow the box.
        if (layer.contains("inset")) {
            const Json& inset = layer["inset"];
            std::vector<float> in =
                inset.is_array() ? readNumbers(inset, "inset", 4) : std::vector<float>(4, readNumber(inset, "inset"));
            box = {box.x0 + in[0], box.y0 + in[1], box.x1 - in[2], box.y1 - in[3]};
        }
        return makeRoundRect(box, numberOr(layer, "radius", 0));
    }
    if (kind == "circle") {
        std::vector<float> c = readNumbers(g, "circle", 3);
        return makeEllipse({c[0], c[1]}, c[2], c[2]);
    }
    if (kind == "ellipse") {
        std::vector<float> e = readNumbers(g, "ellipse", 4);
        return makeEllipse({e[0], e[1]}, e[2], e[3]);
    }
    if (kind == "poly") {
        std::vector<Vec> points = readPoints(g, "poly");
        if (points.size() < 3) throw ValueError("'poly' needs at least three points");
        return makePolygon(std::move(points));
    }
    if (kind == "star") {
        std::vector<float> c = readNumbers(g, "star", 3);
        int points = intOr(layer, "points", 5);
        if (points < 2 || points > 64) throw ValueError("'points' must be from 2 to 64");
        return makePolygon(starPoints({c[0], c[1]}, c[2], points, numberOr(layer, "inner", 0.45f), 0));
    }
    if (kind == "ngon") {
        std::vector<float> c = readNumbers(g, "ngon", 3);
        int sides = intOr(layer, "sides", 6);
        if (sides < 3 || sides > 64) throw ValueError("'sides' must be from 3 to 64");
        return makePolygon(regularPolygonPoints({c[0], c[1]}, c[2], sides, 0));
    }
    if (kind == "line") {
        return makePolyline(readPoints(g, "line"), numberOr(layer, "width", 4), boolOr(layer, "closed", false));
    }
    // arc
    std::vector<float> c = readNumbers(g, "arc", 3);
    return makeArc({c[0], c[1]}, c[2], numberOr(layer, "from", 0), numberOr(layer, "to", 360),
                   numberOr(layer, "width", 4));
}

// A new kind has to be added here and also in Painter::layer, or in checkShapeKeys and
// readGeometry, which otherwise handles it as an arc.
const char* const kLayerKinds[] = {"rect", "circle", "ellipse", "poly",  "star",     "ngon",
                                   "line", "arc",    "text",    "noise", "vignette", "group"};

// Requires exactly one kind key. For that reason no kind's name can serve as an option of another
// kind: a rect with a 'text' key is refused as having both.
std::string layerKind(const Json& layer) {
    if (!layer.is_object()) throw ValueError("a layer must be an object, not " + layer.dump());
    std::string found;
    for (const char* kind : kLayerKinds) {
        if (!layer.contains(kind)) continue;
        if (!found.empty()) throw ValueError("a layer has both '" + found + "' and '" + kind + "'");
        found = kind;
    }
    if (found.empty())
        throw ValueError(
            "a layer needs one of rect, circle, ellipse, poly, star, ngon, line, arc, text, noise, "
            "vignette, group (or use), not " +
            layer.dump());
    return found;
}

void checkShapeKeys(const std::string& kind, const Json& layer) {
    const std::string what = "'" + kind + "' layer";
// A macro because the shared names must be spliced into each braced list; it is undefined again
// after the last use.
#define ARTGEN_COMMON "fill", "stroke", "stroke_width", "stroke_align", "shadow", "bevel", "opacity", "blend", "rotate"
    if (kind == "rect")
        checkKeys(layer, {"rect", "inset", "radius", ARTGEN_COMMON}, what);
    else if (kind == "star")
        checkKeys(layer, {"star", "points", "inner", ARTGEN_COMMON}, what);
    else if (kind == "ngon")
        checkKeys(layer, {"ngon", "sides", ARTGEN_COMMON}, what);
    else if (kind == "line")
        checkKeys(layer, {"line", "width", "closed", ARTGEN_COMMON}, what);
    else if (kind == "arc")
        checkKeys(layer, {"arc", "from", "to", "width", ARTGEN_COMMON}, what);
    else
        checkKeys(layer, {kind.c_str(), ARTGEN_COMMON}, what);
#undef ARTGEN_COMMON
}

class Painter {
  public:
    explicit Painter(RenderContext& context) : context_(context) {}

    // Errors gain a prefix at each level, counting from 1, so a nested fault reads like "layer 2
    // (group): layer 1 (rect): ...". The kind stays "?" when layerKind itself throws.
    void layers(Canvas& canvas, const Json& list, const Frame& frame) {
        if (!list.is_array()) throw ValueError("'layers' must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string kind = "?";
            try {
                kind = layerKind(list[i]);
                layer(canvas, list[i], kind, frame);
            } catch (const ValueError& fault) {
                throw ValueError("layer " + std::to_string(i + 1) + " (" + kind + "): " + fault.what());
            }
        }
    }

  private:
    // Layers with an opacity below 1 or a blend other than "over" are drawn
    // apart first, so that the parts of one layer do not show through each other.
    template <typename Draw>
    void isolated(Canvas& canvas, const Json& layer, bool onePart, Draw draw) {
        float opacity = std::clamp(numberOr(layer, "opacity", 1), 0.0f, 1.0f);
        Blend blend = readBlend(layer);
        if (opacity == 1 && (blend == Blend::Over || onePart)) return draw(canvas, blend);
        Canvas apart(canvas.width(), canvas.height());
        draw(apart, Blend::Over);
        canvas.composite(apart, opacity, blend);
    }

    void layer(Canvas& canvas, const Json& layer, const std::string& kind, const Frame& frame) {
        if (kind == "group") return group(canvas, layer, frame);
        if (kind == "text") return text(canvas, layer, frame);
        if (kind == "noise") return noise(canvas, layer, frame);
        if (kind == "vignette") return vignette(canvas, layer, frame);
        checkShapeKeys(kind, layer);
        std::unique_ptr<Shape> shape = readGeometry(kind, layer, frame);
        ShapeStyle style = readShapeStyle(layer, context_.palette);
        Affine toPixels = rotated(layer, shape->bounds(), frame.toPixels);
        // Only a plain fill counts as one part; a stroke, shadow or bevel may overlap it.
        bool onePart = !style.stroke && !style.shadow && !style.bevel;
        isolated(canvas, layer, onePart,
                 [&](Canvas& target, Blend blend) { drawShape(target, *shape, style, toPixels, blend); });
    }

    void group(Canvas& canvas, const Json& layer, const Frame& frame) {
        checkKeys(layer, {"group", "box", "space", "stretch", "flip", "rotate", "opacity", "blend"}, "'group' layer");
        Bounds box = frame.box;
        if (layer.contains("box")) {
            std::vector<float> b = readNumbers(layer["box"], "box", 4);
            box = {b[0], b[1], b[0] + b[2], b[1] + b[3]};
        }
        // Without 'space' the child uses the box's own size, so its scale is 1 and only its origin
        // moves.
        Vec space{box.width(), box.height()};
        if (layer.contains("space")) space = readVec(layer["space"], "space");
        if (space.x <= 0 || space.y <= 0) throw ValueError("'space' must be positive");
        float sx = box.width() / space.x, sy = box.height() / space.y;
        // Unless stretched, the smaller ratio is used on both axes and the rest is split evenly. A
        // 200 by 100 box with a space of 50 by 50 has ratios 4 and 2, takes 2, and shifts the
        // content right by 50.
        if (!boolOr(layer, "stretch", false)) sx = sy = std::min(sx, sy);
        Affine inner =
            Affine::translate(box.x0 + (box.width() - space.x * sx) / 2, box.y0 + (box.height() - space.y * sy) / 2);
        inner = Affine::scaling(sx, sy).then(inner);
        // Maps x to space.x - x. It has to come before the scaling, as it is expressed in child
        // units.
        if (boolOr(layer, "flip", false)) inner = Affine{-1, 0, space.x, 0, 1, 0}.then(inner);
        Frame child{{0, 0, space.x, space.y}, rotated(layer, box, frame.toPixels)};
        // Read in order: flip, scale, move into the box, turn about the box's middle, then the
        // parent's map. The child's box sets its coordinates but does not clip the shapes drawn in
        // it.
        child.toPixels = inner.then(child.toPixels);
        // The blend argument can be ignored because onePart is false, so the callback only ever
        // receives Over.
        isolated(canvas, layer, false, [&](Canvas& target, Blend) { layers(target, layer["group"], child); });
    }

    void text(Canvas& canvas, const Json& layer, const Frame& frame) {
        checkKeys(layer, {"text", "at", "size", "max_width", "fill", "outline", "shadow", "bold", "opacity", "blend"},
                  "'text' layer");
        if (!layer["text"].is_string()) throw ValueError("'text' must be a text");
        std::string words = layer["text"].get<std::string>();
        Vec at{(frame.box.x0 + frame.box.x1) / 2, (frame.box.y0 + frame.box.y1) / 2};
        if (layer.contains("at")) at = readVec(layer["at"], "at");
        // Only the scale and the mapped centre are taken from the frame, so the glyphs stay
        // upright inside a rotated group.
        float scale = frame.toPixels.scale();
        Vec centre = frame.toPixels.apply(at);
        float size = numberOr(layer, "size", std::min(frame.box.width(), frame.box.height()) * 0.6f) * scale;
        float maxWidth = numberOr(layer, "max_width", 0) * scale;
        Paint fill = paintOr(layer, "fill", context_.palette, {1, 1, 1, 1});
        Colour outlineColour{};
        float outlineWidth = 0;
        if (layer.contains("outline")) {
            checkKeys(layer["outline"], {"width", "colour"}, "'outline'");
            outlineWidth = numberOr(layer["outline"], "width", 3) * scale;
            outlineColour = context_.palette.parse(stringOr(layer["outline"], "colour", "black"));
        }
        std::optional<ShadowSpec> shadow = readShadow(layer, context_.palette);
        if (shadow && shadow->spread != 0) throw ValueError("a text shadow has no 'spread'");

        bool bold = boolOr(layer, "bold", false);
        Mask glyphs = renderText(words, size, maxWidth, bold);
        if (glyphs.inkX1 <= glyphs.inkX0) return;  // only spaces
        int outlinePx = static_cast<int>(std::lround(outlineWidth));
        // Uses lastSize_, which renderText may have reduced to fit, so this call must follow it or
        // the outline would not match the glyphs.
        Mask outline = outlinePx > 0 ? context_.font.render(words, lastSize_, outlinePx, bold) : Mask{};
        // Centre the ink, not the line box, so a glyph sits in the middle of its picture.
        float left = centre.x - (glyphs.inkX0 + glyphs.inkX1) / 2.0f;
        float top = centre.y - (glyphs.inkY0 + glyphs.inkY1) / 2.0f;
        int ox = static_cast<int>(std::lround(left)), oy = static_cast<int>(std::lround(top));
        Bounds ink{static_cast<float>(ox + glyphs.inkX0), static_cast<float>(oy + glyphs.inkY0),
                   static_cast<float>(ox + glyphs.inkX1), static_cast<float>(oy + glyphs.inkY1)};

        isolated(canvas, layer, !shadow && outlinePx == 0, [&](Canvas& target, Blend blend) {
            if (shadow) {
                const Mask& base = outlinePx > 0 ? outline : glyphs;
                int blurPx = static_cast<int>(std::lround(shadow->blur * scale));
                Mask soft = blurMask(base, blurPx);
                // The blurred mask is placed as if it had a border of twice the blur on every
                // side, plus the outline's own border. This must agree with how blurMask pads its
                // result.
                int grow = (outlinePx > 0 ? outlinePx : 0) + blurPx * 2;
                int sx = ox - grow + static_cast<int>(std::lround(shadow->offset.x * scale));
                int sy = oy - grow + static_cast<int>(std::lround(shadow->offset.y * scale));
                stamp(
                    target, soft, sx, sy, [&](int, int) { return shadow->colour; }, blend);
            }
            if (outlinePx > 0)
                stamp(
                    target, outline, ox - outlinePx, oy - outlinePx, [&](int, int) { return outlineColour; }, blend);
            stamp(
                target, glyphs, ox, oy,
                [&](int x, int y) {
                    // Paint is sampled in pixel coordinates against the ink's box, so a fill is
                    // laid out over the visible glyphs rather than the whole mask.
                    return fill.at({x + 0.5f, y + 0.5f}, ink);
                },
                blend);
        });
    }

    // Renders at the asked size, shrinking once to fit max_width when it is set.
    Mask renderText(const std::string& words, float size, float maxWidth, bool bold) {
        lastSize_ = std::max(1, static_cast<int>(std::lround(size)));
        Mask mask = context_.font.render(words, lastSize_, 0, bold);
        float inkWidth = static_cast<float>(mask.inkX1 - mask.inkX0);
        if (maxWidth > 0 && inkWidth > maxWidth) {
            // Scales the size by the overshoot: size 40 with 200 pixels of ink and a limit of 150
            // becomes 30. Rounding down favours fitting, and the result is not measured again.
            lastSize_ = std::max(1, static_cast<int>(std::floor(lastSize_ * maxWidth / inkWidth)));
            mask = context_.font.render(words, lastSize_, 0, bold);
        }
        return mask;
    }

    // colourAt receives canvas coordinates, not mask coordinates, and is asked only where the mask
    // has some alpha.
    template <typename ColourAt>
    void stamp(Canvas& canvas, const Mask& mask, int left, int top, ColourAt colourAt, Blend blend) {
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) {
                float a = mask.at(x, y);
                if (a > 0) canvas.blend(left + x, top + y, colourAt(left + x, top + y), a, blend);
            }
    }

    void noise(Canvas& canvas, const Json& layer, const Frame& frame) {
        checkKeys(layer, {"noise", "scale", "octaves", "seed", "light", "dark"}, "'noise' layer");
        float amount = std::clamp(readNumber(layer["noise"], "noise"), 0.0f, 1.0f);
        float cell = numberOr(layer, "scale", 24);
        if (cell <= 0) throw ValueError("'scale' must be positive");
        int octaves = std::clamp(intOr(layer, "octaves", 3), 1, 8);
        uint32_t seed = static_cast<uint32_t>(intOr(layer, "seed", 1));
        Colour light = context_.palette.parse(stringOr(layer, "light", "white"));
        Colour dark = context_.palette.parse(stringOr(layer, "dark", "black"));
        Affine toLocal = frame.toPixels.inverse();
        PixelRect area = pixelRect(transformBounds(frame.box, frame.toPixels), canvas);
        forEachRow(area.y0, area.y1, area.x1 - area.x0, [&](int y) {
            for (int x = area.x0; x < area.x1; ++x) {
                Vec p = toLocal.apply({x + 0.5f, y + 0.5f});
                // Stretches the noise to run around 0, where the sign picks the colour and the
                // size the alpha: 0.75 becomes 0.5, and with an amount of 0.2 the light colour is
                // laid on at 0.1. Dividing by the cell in frame units makes the grain scale with
                // the picture.
                float n = fractalNoise(p.x / cell, p.y / cell, octaves, seed) * 2 - 1;
                float a = std::abs(n) * amount;
                canvas.blend(x, y, n > 0 ? light : dark, a, Blend::Atop);
            }
        });
    }

    void vignette(Canvas& canvas, const Json& layer, const Frame& frame) {
        checkKeys(layer, {"vignette", "colour", "inner", "outer"}, "'vignette' layer");
        float strength = std::clamp(readNumber(layer["vignette"], "vignette"), 0.0f, 1.0f);
        Colour colour = context_.palette.parse(stringOr(layer, "colour", "black"));
        float inner = numberOr(layer, "inner", 0.45f), outer = numberOr(layer, "outer", 1.0f);
        // Also keeps the smoothstep below from dividing by zero.
        if (outer <= inner) throw ValueError("'outer' must be larger than 'inner'");
        Affine toLocal = frame.toPixels.inverse();
        Vec centre{(frame.box.x0 + frame.box.x1) / 2, (frame.box.y0 + frame.box.y1) / 2};
        Vec half{frame.box.width() / 2, frame.box.height() / 2};
        PixelRect area = pixelRect(transformBounds(frame.box, frame.toPixels), canvas);
        forEachRow(area.y0, area.y1, area.x1 - area.x0, [&](int y) {
            for (int x = area.x0; x < area.x1; ++x) {
                Vec p = toLocal.apply({x + 0.5f, y + 0.5f});
                float dx = (p.x - centre.x) / half.x, dy = (p.y - centre.y) / half.y;
                // The middle of a side has t of about 0.71, which with the default inner and outer
                // gives roughly 45% of the strength.
                float t = std::sqrt((dx * dx + dy * dy) / 2);  // 1 at the corners
                canvas.blend(x, y, colour, strength * smoothstep(inner, outer, t), Blend::Atop);
            }
        });
    }

    RenderContext& context_;
    // The pixel size of the latest renderText call, kept so that the outline can be rendered to
    // match.
    int lastSize_ = 1;
};

}  // namespace

Canvas renderPicture(const Json& picture, RenderContext& context) {
    std::vector<float> size = readNumbers(picture.at("size"), "size", 2);
    // Without 'space', recipe units are pixels. Otherwise each axis has its own scale: a size of
    // 512 by 256 with a space of 100 by 100 gives 5.12 and 2.56, so circles become ellipses.
    std::vector<float> space = picture.contains("space") ? readNumbers(picture["space"], "space", 2) : size;
    Canvas canvas(static_cast<int>(size[0]), static_cast<int>(size[1]));
    Frame frame{{0, 0, space[0], space[1]}, Affine::scaling(size[0] / space[0], size[1] / space[1])};
    Painter(context).layers(canvas, picture.at("layers"), frame);
    return canvas;
}

}  // namespace artgen
