#pragma once
// A picture in memory. Renderers make their own textures from it on first use.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

struct Sprite {
    // Takes the surface (any format; kept as 32-bit ARGB). Null when the conversion fails.
    static std::shared_ptr<Sprite> fromSurface(std::string path, SDL_Surface* surface);
    ~Sprite();

    std::string path;  // its resource path, or a name for sprites made in code
    int width = 0;
    int height = 0;
    bool opaque = false;  // no translucent pixel: drawn without blending
    uint64_t id = 0;      // unique for the run; textures are cached by it
    SDL_Surface* surface = nullptr;
};

}  // namespace engine
