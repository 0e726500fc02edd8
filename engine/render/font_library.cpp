/*
 * Opens one font file at many pixel sizes and styles, and answers layout questions from the same
 * opened fonts that draw the glyphs. Both the fonts and the measured advances are cached for the
 * life of the object. The constructor registers the object as the text metrics as its last step,
 * and the destructor withdraws it before closing the fonts.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/error.h"

namespace engine {

std::filesystem::path FontLibrary::defaultPath() {
    static const char* const known[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    };
    std::error_code ec;
    for (const char* p : known)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return known[0];
}

FontLibrary::FontLibrary(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec))
        throw Error("font not found: " + path_.string() + " (install fonts-wqy-microhei or set the font setting)");
    if (TTF_Init() != 0) throw Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    // Open one size now so that a damaged file stops start-up, not the first text.
    if (!font(36)) {
        // The message is copied before TTF_Quit, which is called by hand because a throwing
        // constructor never reaches the destructor.
        std::string why = TTF_GetError();
        TTF_Quit();
        throw Error(path_.string() + ": not a readable font: " + why);
    }
    setTextMetrics(this);
}

FontLibrary::~FontLibrary() {
    // Another object may have been registered since, and that one must stay in place.
    if (&textMetrics() == this) setTextMetrics(nullptr);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    // The two low bits hold the style, so 36 pixels in bold gives 36 * 4 + 2 = 146.
    uint32_t key = uint32_t(pixelSize) << 2 | uint32_t(bold) << 1 | uint32_t(italic);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
    // A failure is not cached, so the next call tries again. Fonts that are returned stay owned by
    // the cache.
    if (!f) return nullptr;
    TTF_SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

float FontLibrary::advance(uint32_t cp, const TextStyle& style) {
    uint64_t key =
        uint64_t(cp) | uint64_t(style.size) << 32 | uint64_t(style.bold) << 62 | uint64_t(style.italic) << 63;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    // Half the size stands in when the font or the glyph has no metrics, and this guess is cached
    // as well.
    float result = style.size * 0.5f;
    if (TTF_Font* f = font(style.size, style.bold, style.italic)) {
        int minx, maxx, miny, maxy, adv = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) result = float(adv);
    }
    advances_[key] = result;
    return result;
}

float FontLibrary::lineHeight(int size) {
    TTF_Font* f = font(size);
    return f ? float(TTF_FontLineSkip(f)) : size * 1.3f;
}

float FontLibrary::ascent(int size) {
    TTF_Font* f = font(size);
    return f ? float(TTF_FontAscent(f)) : float(size);
}

}  // namespace engine
