/*
 * Keeps pictures as 32-bit ARGB surfaces, converted at once from a given surface or decoded from a
 * file on first use. Both routes end in take(), which stores the surface together with its
 * opacity. opaque() goes through pixels(), so a failed decode makes it false from then on.
 */
#include "engine/resources/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {

// Incremented before use, so the first id is 1 and 0 stays the unset default.
std::atomic<uint64_t> lastSpriteId{0};

bool allOpaque(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Alpha is the top byte: 0x80ffffff gives 0x80, which is translucent and ends both
            // loops.
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// The surface as 32-bit ARGB, taking ownership; null when it cannot be converted.
SDL_Surface* toArgb(SDL_Surface* surface) {
    // Null passes through, so the result of a failed IMG_Load can be handed straight in.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed even when the conversion failed, because the caller has given it up.
    SDL_FreeSurface(surface);
    return argb;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::fromSurface(std::string path, SDL_Surface* surface) {
    SDL_Surface* argb = toArgb(surface);
    if (!argb) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    sprite->width = argb->w;
    sprite->height = argb->h;
    sprite->id = ++lastSpriteId;
    sprite->take(argb);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromFile(std::string path, std::filesystem::path file, int width, int height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    sprite->width = width;
    sprite->height = height;
    sprite->id = ++lastSpriteId;
    sprite->file_ = std::move(file);
    return sprite;
}

void Sprite::take(SDL_Surface* argb) const {
    surface_ = argb;
    opaque_ = allOpaque(argb);
}

SDL_Surface* Sprite::pixels() const {
    if (surface_ || decodeFailed_ || file_.empty()) return surface_;
    SDL_Surface* argb = toArgb(IMG_Load(file_.c_str()));
    // The header gave the size that layout has used since: other pixels would not fit it.
    if (argb && (argb->w != width || argb->h != height)) {
        SDL_FreeSurface(argb);
        argb = nullptr;
        SDL_SetError("its size changed since it was first read");
    }
    if (!argb) {
        // Makes later calls return at the first test, without another decode or warning.
        decodeFailed_ = true;
        logWarning("picture " + path + ".png cannot be read, so it is not drawn: " + SDL_GetError());
        return nullptr;
    }
    take(argb);
    return surface_;
}

// pixels() must come first: opaque_ means nothing until take() has run.
bool Sprite::opaque() const { return pixels() && opaque_; }

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
