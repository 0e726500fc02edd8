// Deterministic value noise for textured backgrounds: the same seed gives the
// same picture on every run.
#pragma once

#include <cstdint>

namespace artgen {

// Smooth noise in 0..1 with `octaves` layers, each twice as fine and half as strong.
float fractalNoise(float x, float y, int octaves, uint32_t seed);

}  // namespace artgen
