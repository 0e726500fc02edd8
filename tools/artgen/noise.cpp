/*
 * Builds noise from a hash of whole-number grid points, blended smoothly between them and summed
 * over octaves. Nothing is stored, so a value depends only on the arguments.
 */
#include "tools/artgen/noise.h"

#include <cmath>

namespace artgen {
namespace {

// Unsigned arithmetic lets the products wrap without undefined behaviour. The low 24 bits fit a
// float exactly.
float lattice(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float valueNoise(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float tx = x - fx, ty = y - fy;
    // The curve is flat at 0 and 1, which hides creases along grid lines.
    tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
    float top = lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * tx;
    float bottom = lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace

float fractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x * frequency, y * frequency, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f, frequency *= 2;
    }
    // Scales back to 0..1: three octaves weigh 1.75. Needs at least one octave.
    return sum / total;
}

}  // namespace artgen
