#pragma once
// Measures rich-text runs and breaks them into lines. Chinese text may break
// after any character; latin words break at spaces (a word wider than the
// line breaks per character); closing punctuation never starts a line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace engine {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float advance(uint32_t codePoint, const TextStyle& style) = 0;
    virtual float lineHeight(int size) = 0;
    virtual float ascent(int size) = 0;
};

// The metrics of the loaded font, or a plain estimate while no font is loaded.
FontMetrics& textMetrics();
void setTextMetrics(FontMetrics* metrics);
// Changes whenever the metrics are swapped, so cached layouts know they are stale.
uint64_t textMetricsGeneration();

struct TextPiece {
    std::string text;
    TextStyle style;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float y = 0;       // top of the line
    float width = 0;   // without trailing spaces
    float height = 0;  // line height times line spacing
    float ascent = 0;  // baseline below y
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
};

// maxWidth <= 0 keeps each paragraph on one line.
TextLayout layoutText(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing, FontMetrics& metrics);

}  // namespace engine
