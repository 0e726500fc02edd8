// Sound synthesis from a sound recipe: instruments (oscillators, partials,
// envelopes, pitch glides, a gentle low-pass), note lines on a tempo, echo and
// reverb, and loops whose end flows back into their start. Output is 16-bit
// 44.1 kHz WAV.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/json_util.h"

namespace artgen {

inline constexpr int kSampleRate = 44100;

struct Audio {
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Throws ValueError naming the track and the fault.
Audio synthesise(const Json& sound);

// Writes a PCM WAV file, creating the parent folders. Throws std::runtime_error.
void saveWav(const Audio& audio, const std::string& file);

}  // namespace artgen
