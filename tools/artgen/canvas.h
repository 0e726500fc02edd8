// A picture being drawn: premultiplied float RGBA, turned into an SDL surface
// only when it is written out.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/colour.h"

struct SDL_Surface;

namespace artgen {

// How a drawn colour meets what is already there. "atop" keeps the alpha that
// is there, so it paints only inside what earlier layers drew.
enum class Blend { Over, Add, Atop };

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Straight colour, scaled by coverage (0..1).
    void blend(int x, int y, const Colour& colour, float coverage, Blend mode);
    // Draws another canvas of the same size on top.
    void composite(const Canvas& layer, float opacity, Blend mode);
    float alphaAt(int x, int y) const { return pixels_[index(x, y) + 3]; }
    Colour straightAt(int x, int y) const;

    // 8-bit straight RGBA; the caller frees the surface.
    SDL_Surface* toSurface() const;
    static Canvas fromSurface(SDL_Surface* surface);

  private:
    size_t index(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * 4; }
    void blendPremultiplied(size_t at, const float src[4], Blend mode);

    int width_, height_;
    std::vector<float> pixels_;
};

// Writes a PNG, creating the parent folders. Throws std::runtime_error.
void savePng(const Canvas& canvas, const std::string& file);
// Loads a PNG, or throws std::runtime_error.
Canvas loadPng(const std::string& file);

}  // namespace artgen
