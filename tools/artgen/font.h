// Glyphs from the CJK font through SDL_ttf, as coverage masks.
#pragma once

#include <string>
#include <vector>

struct _TTF_Font;

namespace artgen {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct Mask {
    int width = 0, height = 0;
    std::vector<float> alpha;
    // The inked part (where alpha > 0); empty when x1 <= x0.
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;

    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : alpha[static_cast<size_t>(y) * width + x];
    }
};

class Font {
  public:
    // Throws std::runtime_error naming the file when it cannot be opened.
    explicit Font(const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // One line of UTF-8 text at a pixel size, grown by `outline` pixels on every
    // side when outline > 0; `bold` thickens the strokes. Throws ValueError for a
    // character the font lacks.
    Mask render(const std::string& text, int pixelSize, int outline, bool bold);

  private:
    _TTF_Font* font_ = nullptr;
};

// Softens a mask by `radius` pixels (a box blur run twice); the result is
// 2 * radius pixels larger on every side.
Mask blurMask(const Mask& mask, int radius);

}  // namespace artgen
