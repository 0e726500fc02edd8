/*
 * Holds a label's text and style and derives its runs, layout and content key on demand. The
 * setters here raise revision_ only on a real change, and each derived value remembers the
 * revision it was built from and is rebuilt at the next request if that is out of date.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/draw_context.h"
#include "engine/scene/node.h"

namespace engine {

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    changed();
}

void Text::setFontSize(int size) {
    // Limited before the comparison, so asking for 5000 twice changes the text once at most.
    size = std::clamp(size, 1, 1000);
    if (size != fontSize_) fontSize_ = size, changed();
}

void Text::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    changed();
}

void Text::setWrap(bool on) {
    if (on != wrap_) wrap_ = on, changed();
}

void Text::setLineSpacing(float spacing) {
    if (spacing != lineSpacing_) lineSpacing_ = spacing, changed();
}

void Text::setOutline(float width, Color colour) {
    width = std::clamp(width, 0.f, 16.f);
    if (width == outlineWidth_ && colour == outlineColor_) return;
    outlineWidth_ = width;
    outlineColor_ = colour;
    changed();
}

void Text::setRichText(bool on) {
    if (on != richText_) richText_ = on, changed();
}

const std::vector<TextRun>& Text::runs() {
    if (runsRevision_ != revision_) {
        runs_ = parseRichText(text_, {color_, fontSize_, false, false}, richText_);
        runsRevision_ = revision_;
    }
    return runs_;
}

const TextLayout& Text::layoutFor(float width) {
    // A box without width (a label placed at a point) keeps its lines whole.
    float wrapWidth = wrap_ && width > 0 ? width : 0.f;
    // Only the last width is kept. With wrapping off the width counts as 0, so resizing the box
    // does not cause a new layout.
    if (layoutRevision_ != revision_ || layoutGeneration_ != textMetricsGeneration() || layoutWidth_ != wrapWidth) {
        layout_ = layoutText(runs(), wrapWidth, lineSpacing_, textMetrics());
        layoutRevision_ = revision_;
        layoutGeneration_ = textMetricsGeneration();
        layoutWidth_ = wrapWidth;
    }
    return layout_;
}

float Text::preferredHeight() { return layoutFor(node().rectSize().x).height; }

// Laid out apart from layout_, so that asking for this width does not push out the cached wrapped
// lines.
float Text::preferredWidth() { return layoutText(runs(), 0, lineSpacing_, textMetrics()).width; }

const std::string& Text::contentKey() {
    if (keyRevision_ != revision_) {
        char style[128];
        // A new property that alters the picture has to be added here, or two different pictures
        // would share one key.
        std::snprintf(style, sizeof style, "|%d|%08x|%d|%g|%d|%d|%g|%08x", fontSize_, color_.toRgba8(), int(wrap_),
                      double(lineSpacing_), int(richText_), int(align_), double(outlineWidth_),
                      outlineColor_.toRgba8());
        key_ = text_;
        key_ += style;
        keyRevision_ = revision_;
    }
    return key_;
}

void Text::draw(DrawContext& ctx, const RectF& r) {
    if (text_.empty() || stateTint().a <= 0) return;
    ctx.drawText(*this, r, stateTint());
}

}  // namespace engine
