#pragma once
// Writing a frame as a PNG file. Screenshots are taken by the dozen in every
// scenario run, so they are compressed for speed, not for size.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Writes a 32-bit ARGB surface as an 8-bit RGBA PNG. On failure error says why
// and no partial file is left at path.
bool writePng(const SDL_Surface& argb, const std::filesystem::path& path, std::string& error);

}  // namespace engine
