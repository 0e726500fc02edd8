/*
 * Holds a picture as premultiplied floats and does all blending in that form. Single pixels and
 * whole layers both end in blendPremultiplied(), the one place where the modes are worked out.
 * Straight colour exists only at the borders: blend() and fromSurface() multiply the alpha in,
 * straightAt() and toSurface() divide it out again. Colour channels are meant never to exceed
 * their pixel's alpha, or that division would give values above 1.
 */
#include "tools/artgen/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "tools/artgen/parallel.h"

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Pixels outside the canvas are dropped silently, so shapes may run over the edge.
void Canvas::blend(int x, int y, const Colour& colour, float coverage, Blend mode) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0) return;
    float src[4] = {colour.r * alpha, colour.g * alpha, colour.b * alpha, alpha};
    blendPremultiplied(index(x, y), src, mode);
}

void Canvas::blendPremultiplied(size_t at, const float src[4], Blend mode) {
    float* dst = &pixels_[at];
    switch (mode) {
        case Blend::Over:
            // Half-transparent white over opaque black: 0.5 + 0 * 0.5 gives mid grey, and alpha
            // 0.5 + 1 * 0.5 stays 1.
            for (int i = 0; i < 4; ++i) dst[i] = src[i] + dst[i] * (1 - src[3]);
            break;
        case Blend::Add:
            for (int i = 0; i < 3; ++i) dst[i] = std::min(dst[i] + src[i], 1.0f);
            dst[3] = dst[3] + src[3] * (1 - dst[3]);
            // Colours add up faster than alpha. Half-transparent white added to itself gives
            // colour 1.0 but alpha 0.75, so the colour is cut to 0.75.
            for (int i = 0; i < 3; ++i) dst[i] = std::min(dst[i], dst[3]);
            break;
        case Blend::Atop:
            // Alpha is left alone, and the source is scaled by it, so an empty pixel stays empty.
            for (int i = 0; i < 3; ++i) dst[i] = src[i] * dst[3] + dst[i] * (1 - src[3]);
            break;
    }
}

// Both canvases are read at the same index, so their sizes must match. Each row writes only its
// own pixels and so does not depend on the others.
void Canvas::composite(const Canvas& layer, float opacity, Blend mode) {
    forEachRow(0, height_, width_, [&](int y) {
        for (int x = 0; x < width_; ++x) {
            size_t at = index(x, y);
            if (layer.pixels_[at + 3] <= 0) continue;
            float src[4];
            // Opacity scales the colour along with the alpha because the values are premultiplied.
            for (int i = 0; i < 4; ++i) src[i] = layer.pixels_[at + i] * opacity;
            blendPremultiplied(at, src, mode);
        }
    });
}

Colour Canvas::straightAt(int x, int y) const {
    const float* p = &pixels_[index(x, y)];
    // Avoids dividing by zero; an empty pixel has no colour to recover.
    if (p[3] <= 0) return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

SDL_Surface* Canvas::toSurface() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    // Rounds to the nearest step: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            Colour c = straightAt(x, y);
            row[x * 4 + 0] = byte(c.r), row[x * 4 + 1] = byte(c.g), row[x * 4 + 2] = byte(c.b);
            row[x * 4 + 3] = byte(c.a);
        }
    }
    return surface;
}

// Works on a converted copy and frees only that; the source stays the caller's.
Canvas Canvas::fromSurface(SDL_Surface* source) {
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!surface) throw std::runtime_error(std::string("cannot convert a surface: ") + SDL_GetError());
    Canvas canvas(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            float a = row[x * 4 + 3] / 255.0f;
            float* p = &canvas.pixels_[canvas.index(x, y)];
            for (int i = 0; i < 3; ++i) p[i] = row[x * 4 + i] / 255.0f * a;
            p[3] = a;
        }
    }
    SDL_FreeSurface(surface);
    return canvas;
}

void savePng(const Canvas& canvas, const std::string& file) {
    std::filesystem::path target(file);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    SDL_Surface* surface = canvas.toSurface();
    int result = IMG_SavePNG(surface, file.c_str());
    // Freed before the result is checked, so a failed write does not leak the surface.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
}

Canvas loadPng(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) throw std::runtime_error("cannot read " + file + ": " + IMG_GetError());
    Canvas canvas = Canvas::fromSurface(surface);
    SDL_FreeSurface(surface);
    return canvas;
}

}  // namespace artgen
