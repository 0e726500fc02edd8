/*
 * Walks the scene's node tree and draws it with SDL, either into a window or into a memory
 * surface. Each node passes its transform and alpha down to its children, and its graphics call
 * back into Impl through DrawContext. For a window the same walk first runs in signing mode, where
 * the draw calls only feed a hash, and the real pass is skipped when the hash matches what is
 * shown. Textures for sprites, prepared sprite pieces and texts are cached; the last two depend on
 * the pixel scale and are dropped when it changes.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/render/draw_context.h"
#include "engine/render/font_library.h"
#include "engine/render/png_file.h"
#include "engine/resources/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// The same number is the age limit: a sweep drops what has gone unused for more than 120 drawn
// frames.
constexpr int kEvictEvery = 120;  // frames between sweeps of unused text textures

// Rounds outward so that no partly covered pixel is lost: x 10.4 with width 5.2 covers pixels 10
// to 16, a width of 6.
SDL_Rect toSdl(const RectF& r) {
    int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    int x1 = int(std::ceil(r.right())), y1 = int(std::ceil(r.bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Lays `piece` onto `block` at (dx, dy), handing each pair of pixels that
// meet (ARGB8888, straight alpha) to `blend`.
template <class Blend>
void composeWith(SDL_Surface* block, SDL_Surface* piece, int dx, int dy, Blend blend) {
    SDL_LockSurface(block);
    SDL_LockSurface(piece);
    for (int y = 0; y < piece->h; ++y) {
        int by = dy + y;
        // Rows and columns of the piece that fall outside the block are skipped, so a piece may
        // hang over any edge.
        if (by < 0 || by >= block->h) continue;
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(piece->pixels) + y * piece->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) + by * block->pitch);
        for (int x = 0; x < piece->w; ++x) {
            int bx = dx + x;
            if (bx < 0 || bx >= block->w) continue;
            blend(src[x], dst[bx]);
        }
    }
    SDL_UnlockSurface(piece);
    SDL_UnlockSurface(block);
}

// Copies a glyph run onto the text block, keeping the more opaque pixel where
// runs overlap (plain blending would darken the edges of the letters).
void compose(SDL_Surface* block, SDL_Surface* piece, int dx, int dy) {
    composeWith(block, piece, dx, dy, [](uint32_t src, uint32_t& dst) {
        // Neither pixel is mixed, so the order of the runs matters only where the alphas are
        // equal: the earlier pixel then stays.
        if ((src >> 24) > (dst >> 24)) dst = src;
    });
}

// The glyphs over their outline: source over destination.
void composeOver(SDL_Surface* block, SDL_Surface* piece, int dx, int dy) {
    composeWith(block, piece, dx, dy, [](uint32_t src, uint32_t& dst) {
        const uint32_t sa = src >> 24, da = dst >> 24;
        // An empty source pixel changes nothing, and leaving here also keeps oa above zero for the
        // division in mix.
        if (sa == 0) return;
        const uint32_t oa = sa + da * (255 - sa) / 255;
        auto mix = [&](int shift) {
            const uint32_t sc = (src >> shift) & 0xff, dc = (dst >> shift) & 0xff;
            // With straight alpha each colour is weighted by its own coverage and the sum divided
            // by the total. Red 255 at alpha 128 over opaque black gives oa 255 and red 128.
            return ((sc * sa + dc * da * (255 - sa) / 255) / oa) << shift;
        };
        dst = oa << 24 | mix(16) | mix(8) | mix(0);
    });
}

}  // namespace

// Holds the SDL objects, the caches and the state of the current pass. Either window or surface is
// set, and drawSprite picks its path by that. The font library is only referenced, so it must
// outlive this object.
struct Renderer::Impl : DrawContext {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    FontLibrary& fonts;

    // Design space -> pixels.
    float scale = 1;
    // Pixels from the output's top left corner to the design area, which is centred when the
    // proportions differ.
    Vec2 offset;
    SDL_Rect designArea{};

    // Per-node state of the draw pass.
    float alpha = 1;
    // Set by drawNode before a node's graphics draw; drawText needs it to undo the scaling already
    // present in its rect.
    Vec2 nodeScale{1, 1};
    // The bottom entry is the design area and the last one is the clip in force, already cut down
    // by those under it.
    std::vector<SDL_Rect> clips;

    // Full-size textures by sprite id, used for windows. They do not depend on the scale, so they
    // stay until the renderer goes.
    std::unordered_map<uint64_t, SDL_Texture*> sprites;
    // The software target blends unscaled, untinted copies much faster than it
    // scales and tints: each sprite piece is prepared once per size and tint.
    struct Prepared {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // the middle of a frame usually is, though its corners are not
        uint64_t lastUsed = 0;
    };
    // Position and alpha are left out on purpose: both are applied when the copy is drawn, so a
    // moving or fading sprite keeps using one entry.
    struct PreparedKey {
        uint64_t sprite;
        int sx, sy, sw, sh, dw, dh;
        uint32_t rgb;
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedHash {
        size_t operator()(const PreparedKey& k) const {
            uint64_t h = k.sprite * 0x9e3779b97f4a7c15ull;
            // Each value is mixed in before the multiplication, so the same numbers in a different
            // order give a different hash.
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, int(k.rgb)})
                h = (h ^ uint64_t(uint32_t(v))) * 0x100000001b3ull;
            return size_t(h);
        }
    };
    std::unordered_map<PreparedKey, Prepared, PreparedHash> prepared;
    // A null texture marks a text with nothing to draw or one that failed; it is cached too, so it
    // is not rebuilt for every frame. Width, height and pad are in pixels, with the outline
    // counted in.
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0, pad = 0;
        float designWidth = 0, designHeight = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, TextEntry> texts;
    std::string key;  // reused to build text keys
    // Counts real drawing passes. A window frame that is skipped does not age the caches.
    uint64_t frame = 0;

    // A window redraws only when what it would draw differs from what it
    // shows: a pass over the scene folds every draw call into a signature
    // first, which costs far less than drawing in a software GL driver. The
    // window still redraws now and then, so nothing the signature misses can
    // stay wrong for long.
    int windowedWidth = 0, windowedHeight = 0;  // the window's size before fullscreen

    // While set, the draw calls fold their arguments and return before they touch the renderer,
    // the clip stack or the caches.
    bool signing = false;
    uint64_t signature = 0;
    uint64_t shownSignature = 0;
    bool showsScene = false;
    int framesSinceDrawn = 0;
    static constexpr int kRedrawAtLeastEvery = 60;

    // The multiplication after each step makes the order of the calls count, not just their
    // values.
    void fold(uint64_t v) { signature = (signature ^ v) * 0x100000001b3ull; }
    void fold(float v) {
        uint32_t bits;
        // Hashes the exact bits. 0.0 and -0.0 therefore differ, which costs at most a needless
        // redraw.
        std::memcpy(&bits, &v, sizeof bits);
        fold(uint64_t(bits));
    }
    void fold(const RectF& r) {
        for (float v : {r.x, r.y, r.w, r.h}) fold(v);
    }
    void fold(Color c) {
        for (float v : {c.r, c.g, c.b, c.a}) fold(v);
    }

    explicit Impl(FontLibrary& f) : fonts(f) {}

    // Textures belong to the renderer and go first; the renderer draws into the surface or window,
    // so those go last. It also cleans up when a factory throws halfway, since a unique_ptr
    // already holds the object.
    ~Impl() override {
        clearTexts();
        for (auto& [id, t] : sprites) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }

    // Drops the prepared sprite pieces along with the texts, as both are made for exact pixel
    // sizes.
    void clearTexts() {
        for (auto& [k, e] : texts) SDL_DestroyTexture(e.texture);
        texts.clear();
        for (auto& [k, p] : prepared) SDL_DestroyTexture(p.texture);
        prepared.clear();
    }

    Vec2 design = Scene::kDesignSize;

    void fit(Vec2 designSize) {
        design = designSize;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        // The smaller ratio makes the whole design fit. A 1000 by 500 design in a 1600 by 1000
        // output gets scale 1.6 and bars of 100 pixels above and below.
        float s = std::min(w / design.x, h / design.y);
        if (s != scale) clearTexts();  // text is drawn at its pixel size
        scale = s;
        offset = {(w - design.x * s) * 0.5f, (h - design.y * s) * 0.5f};
        designArea = toSdl({offset.x, offset.y, design.x * s, design.y * s});
    }

    RectF toPixels(const RectF& r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }

    // Rects that only touch the clip's edge do not count, and an empty clip shows nothing.
    bool visible(const RectF& px) const {
        const SDL_Rect& c = clips.back();
        return px.right() > c.x && px.x < c.x + c.w && px.bottom() > c.y && px.y < c.y + c.h && c.w > 0 && c.h > 0;
    }

    void pushClip(const RectF& r) override {
        // The numbers 1 and 2 tell a push from a pop, so moving a graphic in or out of a mask
        // changes the signature.
        if (signing) return fold(r), fold(uint64_t(1));
        SDL_Rect want = toSdl(toPixels(r)), out{};
        // With no overlap an empty rect is still pushed, which keeps each pop paired with its
        // push; visible then turns away everything drawn inside.
        if (!SDL_IntersectRect(&clips.back(), &want, &out)) out = {0, 0, 0, 0};
        clips.push_back(out);
        SDL_RenderSetClipRect(renderer, &clips.back());
    }

    void popClip() override {
        if (signing) return fold(uint64_t(2));
        clips.pop_back();
        // The bottom entry is never popped by paired calls, so there is a clip left to go back to.
        SDL_RenderSetClipRect(renderer, &clips.back());
    }

    static uint8_t byte(float v) { return Color::channel8(v); }

    void fillRect(const RectF& r, Color c) override {
        if (signing) return fold(r), fold(c), fold(alpha);
        RectF px = toPixels(r);
        float a = c.a * alpha;
        if (a <= 0 || !visible(px)) return;
        // A full-alpha fill overwrites the pixels, which spares the cost of blending.
        SDL_SetRenderDrawBlendMode(renderer, a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(a));
        SDL_FRect f{px.x, px.y, px.w, px.h};
        SDL_RenderFillRectF(renderer, &f);
    }

    SDL_Texture* textureOf(const Sprite& s) {
        if (auto it = sprites.find(s.id); it != sprites.end()) return it->second;
        SDL_Surface* pixels = s.pixels();
        SDL_Texture* t = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
        if (!t && pixels) logWarning("cannot make a texture of sprite '" + s.path + "': " + SDL_GetError());
        // A failure is stored as null, so a broken sprite is warned about once and not in each
        // frame.
        sprites[s.id] = t;
        return t;
    }

    // Returns the sprite piece scaled and tinted for one exact size, building it on first use. The
    // pointer leads into the cache and holds until the entry is evicted or cleared. If the surface
    // or texture cannot be made, the entry stays with a null texture, which callers must check.
    Prepared* preparedOf(const Sprite& s, const SDL_Rect& from, const SDL_Rect& to, Color tint) {
        // Drops the alpha byte; the caller applies alpha on the texture instead.
        uint32_t rgb = tint.toRgba8() >> 8;
        PreparedKey key{s.id, from.x, from.y, from.w, from.h, to.w, to.h, rgb};
        auto it = prepared.find(key);
        if (it == prepared.end()) {
            Prepared p;
            SDL_Surface* pixels = s.pixels();
            SDL_Surface* out =
                pixels ? SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
            if (out) {
                // Copies alpha as it is instead of blending onto the empty surface. The sprite's
                // surface is shared, so blending is switched back on afterwards.
                SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
                SDL_Rect src = from, dst{0, 0, to.w, to.h};
                SDL_BlitScaled(pixels, &src, out, &dst);
                SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_BLEND);
                SDL_LockSurface(out);
                auto* px = static_cast<uint32_t*>(out->pixels);
                uint32_t r = rgb >> 16, g = rgb >> 8 & 0xff, b = rgb & 0xff;
                p.opaque = true;
                for (int i = 0, n = out->h * (out->pitch / 4); i < n; ++i) {
                    uint32_t v = px[i];
                    // One pixel below full alpha is enough to make the piece need blending.
                    p.opaque = p.opaque && (v >> 24) == 0xff;
                    if (rgb != 0xffffff)
                        px[i] = (v & 0xff000000) | ((v >> 16 & 0xff) * r / 255) << 16 |
                                ((v >> 8 & 0xff) * g / 255) << 8 | ((v & 0xff) * b / 255);
                }
                SDL_UnlockSurface(out);
                p.texture = SDL_CreateTextureFromSurface(renderer, out);
                SDL_FreeSurface(out);
            }
            it = prepared.emplace(key, p).first;
        }
        // Marks the entry as used in this frame, which is what evict measures its age from.
        it->second.lastUsed = frame;
        return &it->second;
    }

    void drawSprite(const Sprite& s, const RectF& src, const RectF& dst, Color tint) override {
        // Both the node's alpha and the tint are folded, since a fade changes only those.
        if (signing) return fold(s.id), fold(src), fold(dst), fold(tint), fold(alpha);
        RectF px = toPixels(dst);
        float a = tint.a * alpha;
        if (a <= 0 || !visible(px)) return;
        SDL_Rect from{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)),
                      int(std::lround(src.h))};
        if (surface) {
            // Whole pixels, so that neighbouring pieces of a frame meet exactly.
            int x0 = int(std::lround(px.x)), y0 = int(std::lround(px.y));
            // The edges are rounded, not the width. A piece from 10.4 to 20.6 covers 10 to 21, and
            // a neighbour starting at 20.6 begins at 21.
            SDL_Rect to{x0, y0, int(std::lround(px.right())) - x0, int(std::lround(px.bottom())) - y0};
            if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
            Prepared* p = preparedOf(s, from, to, tint);
            if (!p->texture) return;
            // Blending is skipped only if the piece is opaque and drawn at full alpha.
            SDL_SetTextureBlendMode(p->texture, p->opaque && a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(p->texture, byte(a));
            SDL_RenderCopy(renderer, p->texture, nullptr, &to);
            return;
        }
        SDL_Texture* t = textureOf(s);
        if (!t) return;
        SDL_SetTextureBlendMode(t, s.opaque() && a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
        SDL_SetTextureAlphaMod(t, byte(a));
        // The window path keeps fractional positions and leaves scaling and tinting to the
        // renderer.
        SDL_FRect to{px.x, px.y, px.w, px.h};
        SDL_RenderCopyF(renderer, t, &from, &to);
    }

    // A text is drawn as one texture per content, width and pixel scale.
    void drawText(Text& text, const RectF& r, Color tint) override {
        if (signing) {
            // Hashing the content key avoids laying out the text during the signing pass.
            fold(uint64_t(std::hash<std::string>{}(text.contentKey())));
            return fold(r), fold(tint), fold(alpha), fold(nodeScale.x), fold(nodeScale.y);
        }
        float a = tint.a * alpha;
        if (a <= 0) return;
        // The rect is already scaled by the node, so this recovers the width in the text's own
        // units. A rect 200 wide under a node scale of 2 is laid out at 100, and the lines break
        // as they would unscaled.
        float localWidth = r.w / nodeScale.x;
        float pixelScale = scale * nodeScale.y;
        char extra[64];
        // Rounding the numbers in the key lets tiny float differences share one texture.
        std::snprintf(extra, sizeof extra, "#%.2f#%.4f", double(localWidth), double(pixelScale));
        key = text.contentKey();
        key += extra;
        auto it = texts.find(key);
        if (it == texts.end()) it = texts.emplace(key, makeText(text, localWidth, pixelScale)).first;
        TextEntry& e = it->second;
        // Set even for an empty entry, so that it ages like the rest.
        e.lastUsed = frame;
        if (!e.texture) return;
        float alignX = text.align() == HAlign::Left ? 0 : text.align() == HAlign::Center ? 0.5f : 1;
        float alignY = text.verticalAlign() == VAlign::Top ? 0 : text.verticalAlign() == VAlign::Middle ? 0.5f : 1;
        // Aligned by the layout's own size and not the texture's, so the outline and spare pixels
        // do not push the text off its place.
        float x = r.x + (r.w - e.designWidth * nodeScale.x) * alignX;
        float y = r.y + (r.h - e.designHeight * nodeScale.y) * alignY;
        // Whole-pixel positions with the texture's own size give a one-to-one copy, which keeps
        // the glyphs sharp. The pad moves the outline outside the aligned area.
        SDL_FRect to{std::round(offset.x + x * scale) - float(e.pad), std::round(offset.y + y * scale) - float(e.pad),
                     float(e.width), float(e.height)};
        if (!visible({to.x, to.y, to.w, to.h})) return;
        SDL_SetTextureColorMod(e.texture, byte(tint.r), byte(tint.g), byte(tint.b));
        SDL_SetTextureAlphaMod(e.texture, byte(a));
        SDL_RenderCopyF(renderer, e.texture, nullptr, &to);
    }

    // Builds the texture for one text: sizes the picture, measures the real glyph runs, draws each
    // piece onto a transparent surface and uploads it. An early return hands back an entry without
    // a texture.
    TextEntry makeText(Text& text, float localWidth, float pixelScale) {
        TextEntry e;
        const TextLayout& layout = text.layoutFor(localWidth);
        e.designWidth = layout.width;
        e.designHeight = layout.height;
        // The outline reaches past the glyphs; the picture grows by it on every side.
        const int ring = text.outlineWidth() > 0 ? std::max(1, int(std::lround(text.outlineWidth() * pixelScale))) : 0;
        e.pad = ring;
        // A layout 100.2 wide at pixel scale 1.5 takes 151 pixels, plus 2 spare and 3 on each side
        // for a ring of 3, so 159.
        int w = int(std::ceil(layout.width * pixelScale)) + 2 + 2 * ring;
        int h = int(std::ceil(layout.height * pixelScale)) + 2 + 2 * ring;
        if (layout.lines.empty() || w <= 2 || h <= 2) return e;
        // Glyphs rasterised at the window's pixel size may run a little wider than the
        // design width scaled; the picture takes them whole, so no last glyph is cut.
        float alignWide = text.align() == HAlign::Left ? 0 : text.align() == HAlign::Center ? 0.5f : 1;
        for (const TextLine& line : layout.lines)
            for (const TextPiece& p : line.pieces) {
                // Must match the size used for drawing below, or the measured widths would not fit
                // the glyphs.
                int px = std::max(1, int(std::lround(p.style.size * pixelScale)));
                int pw = 0, ph = 0;
                if (TTF_Font* font = fonts.font(px, p.style.bold, p.style.italic);
                    font && TTF_SizeUTF8(font, p.text.c_str(), &pw, &ph) == 0)
                    w = std::max(w, int(std::lround((((layout.width - line.width) * alignWide) + p.x) * pixelScale)) +
                                        pw + 2 * ring + 2);
            }
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!block) return e;
        SDL_FillRect(block, nullptr, 0);
        float alignX = text.align() == HAlign::Left ? 0 : text.align() == HAlign::Center ? 0.5f : 1;
        for (const TextLine& line : layout.lines) {
            float lineX = (layout.width - line.width) * alignX;
            for (const TextPiece& p : line.pieces) {
                // A piece of spaces leaves no ink, and its width is already counted in the
                // positions of the pieces after it.
                if (p.text.find_first_not_of(' ') == std::string::npos) continue;
                int px = std::max(1, int(std::lround(p.style.size * pixelScale)));
                TTF_Font* font = fonts.font(px, p.style.bold, p.style.italic);
                if (!font) continue;
                const Color& c = p.style.color;
                SDL_Color fg{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), fg);
                if (!glyphs) continue;
                // The compose functions read pixels as ARGB8888, so other formats are converted
                // first. The result may be null, which the steps below check.
                SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                        ? glyphs
                                        : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                float baseline = line.y + line.ascent;
                int dx = int(std::lround((lineX + p.x) * pixelScale)) + ring;
                // SDL_ttf places the baseline at the font's ascent below the top of the picture.
                // Subtracting it lets pieces of different sizes share a line: a baseline at 45
                // with a font ascent of 40 puts the top at 5, plus the ring.
                int dy = int(std::lround(baseline * pixelScale)) - TTF_FontAscent(font) + ring;
                if (argb && ring > 0) {
                    const Color& oc = text.outlineColor();
                    SDL_Color ofg{byte(oc.r), byte(oc.g), byte(oc.b), byte(oc.a)};
                    // The outline is the same run drawn in the outline colour, then laid down
                    // before the glyphs so that they end on top.
                    if (SDL_Surface* ink = TTF_RenderUTF8_Blended(font, p.text.c_str(), ofg)) {
                        SDL_Surface* inkArgb = ink->format->format == SDL_PIXELFORMAT_ARGB8888
                                                   ? ink
                                                   : SDL_ConvertSurfaceFormat(ink, SDL_PIXELFORMAT_ARGB8888, 0);
                        // Eight copies around the glyphs make the ring.
                        for (int oy = -1; oy <= 1 && inkArgb; ++oy)
                            for (int ox = -1; ox <= 1; ++ox)
                                if (ox || oy) compose(block, inkArgb, dx + ox * ring, dy + oy * ring);
                        // Without a conversion both names point to one surface, which must be
                        // freed once.
                        if (inkArgb != ink) SDL_FreeSurface(inkArgb);
                        SDL_FreeSurface(ink);
                    }
                }
                // Over an outline the soft edges must blend: keeping the more opaque pixel would
                // let the solid ring eat into the letters.
                if (argb) (ring > 0 ? composeOver : compose)(block, argb, dx, dy);
                if (argb != glyphs) SDL_FreeSurface(argb);
                SDL_FreeSurface(glyphs);
            }
        }
        e.texture = SDL_CreateTextureFromSurface(renderer, block);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = w;
        e.height = h;
        SDL_FreeSurface(block);
        return e;
    }

    // Works for both caches, as their entries share the texture and lastUsed members. Textures are
    // destroyed by hand because the entries do not own them.
    template <class Map>
    void evict(Map& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (frame - it->second.lastUsed > kEvictEvery) {
                SDL_DestroyTexture(it->second.texture);
                // Erasing hands back the next entry, so the loop advances only in the other
                // branch.
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Draws a node's own graphics first, then its children in order, so later siblings cover
    // earlier ones. An inactive node hides its whole subtree.
    void drawNode(const Node& n, const WorldXf& parentXf, Vec2 parentSize, float parentAlpha) {
        if (!n.activeSelf()) return;
        const RectTransform& rt = n.rectTransform();
        Vec2 size = rt.resolvedSize(parentSize);
        WorldXf xf = parentXf.child(rt, parentSize, size);
        float a = parentAlpha;
        if (n.hasTrait(kTraitCanvasGroup)) {
            for (auto& c : n.components())
                if ((c->traits() & kTraitCanvasGroup) && c->enabled()) a *= static_cast<CanvasGroup*>(c.get())->alpha();
            // Nothing below can become visible again, so the subtree is skipped.
            if (a <= 0) return;
        }
        RectF rect = xf.rect(size);
        if (n.hasTrait(kTraitGraphic)) {
            // The pass state is set afresh for each node with graphics, so values left by an
            // earlier node do not leak in. Children get alpha as a parameter and not from here.
            alpha = a;
            nodeScale = xf.scale;
            for (auto& c : n.components())
                if ((c->traits() & kTraitGraphic) && c->enabled()) static_cast<Graphic*>(c.get())->draw(*this, rect);
        }
        bool clip = false;
        if (n.hasTrait(kTraitRectMask)) {
            for (auto& c : n.components()) clip = clip || ((c->traits() & kTraitRectMask) && c->enabled());
        }
        // The mask is set after the node's own graphics, so it clips only the children.
        if (clip) pushClip(rect);
        for (size_t i = 0; i < n.childCount(); ++i) drawNode(*n.child(i), xf, size, a);
        if (clip) popClip();
    }

    void drawNodes(const Scene& scene) {
        alpha = 1;
        // The holder itself is not drawn; its size is what the top nodes are laid out against.
        const Node& holder = scene.holder();
        for (size_t i = 0; i < holder.childCount(); ++i) drawNode(*holder.child(i), WorldXf{}, holder.rectSize(), 1);
    }

    // False when the window already shows exactly this scene.
    bool needsDrawing(const Scene& scene, Color clearColor) {
        // The scale and offset must be current before signing, as they are part of the signature.
        fit(scene.designSize());
        signing = true;
        signature = 0xcbf29ce484222325ull;
        fold(scale), fold(offset.x), fold(offset.y), fold(clearColor);
        drawNodes(scene);
        signing = false;
        // The counter moves only when the signature matches: 59 identical frames are skipped and
        // the 60th is drawn again.
        bool same = showsScene && signature == shownSignature && ++framesSinceDrawn < kRedrawAtLeastEvery;
        if (same) return false;
        shownSignature = signature;
        showsScene = true;
        framesSinceDrawn = 0;
        return true;
    }

    void draw(const Scene& scene, Color clearColor) {
        ++frame;
        fit(scene.designSize());
        // The clip of an earlier pass would otherwise limit the clear.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        bool bars = designArea.x > 0 || designArea.y > 0 || designArea.w < w || designArea.h < h;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // Black is needed only where the design area leaves part of the output uncovered; the area
        // itself is filled next.
        if (bars) SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, byte(clearColor.r), byte(clearColor.g), byte(clearColor.b), 255);
        SDL_RenderFillRect(renderer, &designArea);
        // Restarts the stack with one entry, which visible and pushClip rely on.
        clips.assign(1, designArea);
        SDL_RenderSetClipRect(renderer, &designArea);
        drawNodes(scene);
        SDL_RenderSetClipRect(renderer, nullptr);
        if (frame % kEvictEvery == 0) {
            evict(texts);
            evict(prepared);
        }
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::headless(int width, int height, FontLibrary& fonts) {
    auto impl = std::make_unique<Impl>(fonts);
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) throw Error(std::string("cannot make the headless surface: ") + SDL_GetError());
    // The renderer draws straight into the surface, so screenshot can write it without reading
    // pixels back.
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) throw Error(std::string("cannot make the software renderer: ") + SDL_GetError());
    impl->fit(Scene::kDesignSize);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::window(const std::string& title, int width, int height, bool fullscreen,
                                           FontLibrary& fonts) {
    auto impl = std::make_unique<Impl>(fonts);
    // With high-DPI the output may have more pixels than the window has points, which toDesign
    // accounts for.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl->window) throw Error(std::string("cannot open a window: ") + SDL_GetError());
    // Kept from the start, so that a window opened in fullscreen has a size to return to.
    impl->windowedWidth = width;
    impl->windowedHeight = height;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing when no accelerated renderer can be made.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) throw Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it is set before the first one exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->fit(Scene::kDesignSize);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::render(const Scene& scene) {
    // The headless target has no signature check and draws each time it is called.
    if (impl_->window && !impl_->needsDrawing(scene, clearColor)) return;
    impl_->draw(scene, clearColor);
    if (impl_->window)
        SDL_RenderPresent(impl_->renderer);
    else
        SDL_RenderFlush(impl_->renderer);  // the surface holds the whole frame
}

bool Renderer::screenshot(const Scene& scene, const std::filesystem::path& file) {
    // Draws afresh without the signature check and does not present, so a window goes on showing
    // its last frame and the signature state stays as it was.
    impl_->draw(scene, clearColor);
    SDL_RenderFlush(impl_->renderer);
    SDL_Surface* shot = impl_->surface;
    bool own = false;
    if (!shot) {
        int w = outputWidth(), h = outputHeight();
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        own = shot != nullptr;
        // Read before any present, after which the back buffer's contents are not guaranteed. A
        // nonzero result means failure.
        if (!shot ||
            SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch)) {
            if (own) SDL_FreeSurface(shot);
            logWarning("cannot read the window's pixels: " + std::string(SDL_GetError()));
            return false;
        }
    }
    std::error_code ec;
    // The error code is ignored here: if the folder is missing, writePng fails to create the file
    // and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    bool ok = writePng(*shot, file, error);
    if (!ok) logWarning("cannot write " + file.string() + ": " + error);
    // The headless surface is still the renderer's target, so only a copy made here is freed.
    if (own) SDL_FreeSurface(shot);
    return ok;
}

Vec2 Renderer::toDesign(Vec2 p) const {
    if (impl_->window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        // Window points become output pixels first. At 800 points and 1600 pixels, x 100 becomes
        // 200, and with scale 2 and no offset that is 100 in the design. A zero-sized window skips
        // the division.
        if (ww > 0 && wh > 0) p = {p.x * outputWidth() / ww, p.y * outputHeight() / wh};  // high-DPI
    }
    return {(p.x - impl_->offset.x) / impl_->scale, (p.y - impl_->offset.y) / impl_->scale};
}

bool Renderer::fullscreen() const {
    // The desktop fullscreen flag includes this bit, so the test covers both kinds.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Renderer::setFullscreen(bool on) {
    if (!impl_->window || on == fullscreen()) return;
    if (on) {
        // The size must be read before the switch, while it is still the windowed one.
        SDL_GetWindowSize(impl_->window, &impl_->windowedWidth, &impl_->windowedHeight);
        if (SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            logWarning(std::string("cannot go fullscreen: ") + SDL_GetError());
    } else {
        SDL_SetWindowFullscreen(impl_->window, 0);
        // Some window managers leave the window at the screen's size.
        if (impl_->windowedWidth > 0) SDL_SetWindowSize(impl_->window, impl_->windowedWidth, impl_->windowedHeight);
    }
    resized();
}

// Forgets what is shown, so the next render of a window draws even if the signature is equal.
void Renderer::invalidate() { impl_->showsScene = false; }

void Renderer::resized() {
    impl_->showsScene = false;
    // Cleared even if the scale comes out the same, which fit alone would not do.
    impl_->clearTexts();
    impl_->fit(impl_->design);
}

// In output pixels, which can differ from the window's size in points.
int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

float Renderer::scale() const { return impl_->scale; }
// Null for a headless renderer.
SDL_Window* Renderer::sdlWindow() const { return impl_->window; }
SDL_Renderer* Renderer::sdlRenderer() const { return impl_->renderer; }
// Counts entries without a texture too.
size_t Renderer::cachedTextCount() const { return impl_->texts.size(); }

}  // namespace engine
