#pragma once
// A text box: rich text in one font at a size, aligned in the node's rect,
// wrapped at its width. The renderer caches the drawn text, so a text that
// does not change costs next to nothing per frame.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    // Copies into the text it keeps, so an unchanged or shorter text makes nothing new.
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    void setColor(Color c) override;
    HAlign align() const { return align_; }
    void setAlign(HAlign a) {
        if (a != align_) align_ = a, changed();
    }
    VAlign verticalAlign() const { return valign_; }
    void setVerticalAlign(VAlign a) { valign_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool richText() const { return richText_; }
    void setRichText(bool on);
    // A ring of `width` design pixels in `colour` around every glyph (0: none),
    // so that a number reads on any ground; drawn once into the cached picture.
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void setOutline(float width, Color colour);

    const std::vector<TextRun>& runs();
    // The lines for a box of the given width (cached while nothing changes).
    const TextLayout& layoutFor(float width);
    // For the node's current width: what a layout group gives the text.
    float preferredHeight();
    // One line per paragraph, unwrapped.
    float preferredWidth();
    // Everything that decides the drawn picture except the width.
    const std::string& contentKey();

    void draw(DrawContext& ctx, const RectF& worldRect) override;

  private:
    void changed() { ++revision_; }

    std::string text_;
    int fontSize_ = 36;
    HAlign align_ = HAlign::Left;
    VAlign valign_ = VAlign::Top;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool richText_ = true;
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::black();

    uint64_t revision_ = 1;
    uint64_t runsRevision_ = 0;
    std::vector<TextRun> runs_;
    uint64_t layoutRevision_ = 0;
    uint64_t layoutGeneration_ = 0;
    float layoutWidth_ = -1;
    TextLayout layout_;
    uint64_t keyRevision_ = 0;
    std::string key_;
};

}  // namespace engine
