#pragma once
// A picture in memory. Renderers make their own textures from it on first use.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

struct Sprite {
    // Takes the surface (any format; kept as 32-bit ARGB). Null when the conversion fails.
    static std::shared_ptr<Sprite> fromSurface(std::string path, SDL_Surface* surface);
    // A picture file whose size is known from its header, decoded when its
    // pixels are first needed: most large backgrounds of a headless run are
    // never drawn at all.
    static std::shared_ptr<Sprite> fromFile(std::string path, std::filesystem::path file, int width, int height);
    ~Sprite();

    // The 32-bit ARGB pixels, decoded on first use; null when the file no
    // longer decodes (logged once: it then draws nothing).
    SDL_Surface* pixels() const;
    // No translucent pixel: drawn without blending. Decodes like pixels().
    bool opaque() const;

    std::string path;  // its resource path, or a name for sprites made in code
    int width = 0;
    int height = 0;
    uint64_t id = 0;  // unique for the run; textures are cached by it

  private:
    void take(SDL_Surface* argb) const;

    std::filesystem::path file_;  // the picture still to decode, when not yet decoded
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool opaque_ = false;
    mutable bool decodeFailed_ = false;
};

}  // namespace engine
