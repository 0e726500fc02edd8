#pragma once
// A sound clip by resource path. Audio devices decode it on first play.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
    std::string path;            // the resource path, "Arts/Audio/点击声"
    std::filesystem::path file;  // the file it was found in (.wav or .ogg)
    double seconds = 0;          // length when known (WAV), else 0
    uint64_t id = 0;             // unique for the run
};

}  // namespace engine
