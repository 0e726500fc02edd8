#include "engine/resources/sprite.h"

#include <SDL.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<uint64_t> lastSpriteId{0};

bool allOpaque(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::fromSurface(std::string path, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    sprite->width = argb->w;
    sprite->height = argb->h;
    sprite->opaque = allOpaque(argb);
    sprite->id = ++lastSpriteId;
    sprite->surface = argb;
    return sprite;
}

Sprite::~Sprite() {
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace engine
