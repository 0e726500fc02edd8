/*
 * Draws text into masks of coverage from 0 to 1, each with the box its ink fills, and softens such
 * masks. Font::render() checks the text, lets SDL_ttf draw it in white and keeps only the alpha.
 * blurMask() works on any mask and returns a larger one. Both finish with findInk(), so the box
 * always fits the alpha they return.
 */
#include "tools/artgen/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "tools/artgen/recipe_error.h"

namespace artgen {
namespace {

// Code points of a UTF-8 text; a malformed sequence is a fault of the recipe.
std::vector<Uint32> codePoints(const std::string& text) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte tell how many bytes follow; -1 marks a byte that cannot
        // start a character. For 金 (E9 87 91) two follow: E9 gives 9, then 9 << 6 | 7 is 0x247,
        // and 0x247 << 6 | 0x11 is 0x91D1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra + 1 > text.size()) throw ValueError("text '" + text + "' is not valid UTF-8");
        Uint32 code = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) throw ValueError("text '" + text + "' is not valid UTF-8");
            code = (code << 6) | (next & 0x3f);
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

// The right and lower bounds lie one past the last inked pixel. A mask without ink keeps the
// starting values, so its left bound is not below its right one.
void findInk(Mask& mask) {
    mask.inkX0 = mask.width, mask.inkY0 = mask.height, mask.inkX1 = 0, mask.inkY1 = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.at(x, y) > 0) {
                mask.inkX0 = std::min(mask.inkX0, x), mask.inkY0 = std::min(mask.inkY0, y);
                mask.inkX1 = std::max(mask.inkX1, x + 1), mask.inkY1 = std::max(mask.inkY1, y + 1);
            }
}

void boxBlur(std::vector<float>& data, int width, int height, int radius, bool horizontal) {
    // The result needs its own buffer, since the sum later subtracts values that must still be
    // unblurred.
    std::vector<float> out(data.size(), 0.0f);
    int length = horizontal ? width : height, lines = horizontal ? height : width;
    float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> size_t {
            return horizontal ? static_cast<size_t>(line) * width + i : static_cast<size_t>(i) * width + line;
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += data[at(i)];
        for (int i = 0; i < length; ++i) {
            out[at(i)] = sum * norm;
            int leave = i - radius, enter = i + radius + 1;
            if (leave >= 0) sum -= data[at(leave)];
            if (enter < length) sum += data[at(enter)];
        }
    }
    data.swap(out);
}

}  // namespace

Font::Font(const std::string& file) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    font_ = TTF_OpenFontIndex(file.c_str(), 32, 0);
    if (!font_) throw std::runtime_error("cannot open the font " + file + ": " + TTF_GetError());
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
}

Font::~Font() {
    if (font_) TTF_CloseFont(font_);
}

// Size, outline and style are state of the one shared font handle, so every call sets all three,
// and calls on the same Font must not overlap.
Mask Font::render(const std::string& text, int pixelSize, int outline, bool bold) {
    if (text.empty()) throw ValueError("empty text");
    // Checked up front because SDL_ttf would draw a placeholder box for a missing glyph without
    // reporting an error.
    for (Uint32 code : codePoints(text))
        if (!TTF_GlyphIsProvided32(font_, code))
            throw ValueError("the font has no glyph for U+" + std::to_string(code) + " in '" + text + "'");
    TTF_SetFontSize(font_, std::max(pixelSize, 1));
    TTF_SetFontOutline(font_, std::max(outline, 0));
    TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Reset before the result is checked, so a failed drawing leaves no outline behind either.
    TTF_SetFontOutline(font_, 0);
    if (!drawn) throw ValueError(std::string("cannot draw text '") + text + "': " + TTF_GetError());
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!surface) throw std::runtime_error(std::string("cannot convert a glyph surface: ") + SDL_GetError());
    Mask mask;
    mask.width = surface->w, mask.height = surface->h;
    mask.alpha.resize(static_cast<size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < mask.width; ++x)
            mask.alpha[static_cast<size_t>(y) * mask.width + x] = row[x * 4 + 3] / 255.0f;
    }
    SDL_FreeSurface(surface);
    findInk(mask);
    return mask;
}

// The mask grows by twice the radius on every side, as each of the two passes spreads ink by one
// radius. With radius 3, a 20 by 10 mask becomes 32 by 22, and the old top left corner lies at (6,
// 6), which callers must allow for when placing it.
Mask blurMask(const Mask& mask, int radius) {
    if (radius <= 0) return mask;
    int grow = radius * 2;
    Mask out;
    out.width = mask.width + grow * 2, out.height = mask.height + grow * 2;
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0.0f);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            out.alpha[static_cast<size_t>(y + grow) * out.width + x + grow] = mask.at(x, y);
    // A second pass turns the flat box average into a smoother, tent-shaped fall-off.
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(out.alpha, out.width, out.height, radius, true);
        boxBlur(out.alpha, out.width, out.height, radius, false);
    }
    findInk(out);
    return out;
}

}  // namespace artgen
