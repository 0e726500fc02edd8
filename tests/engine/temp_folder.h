/*
 * Gives a test its own scratch folder and fills it with plain files, silent WAVs and single-colour
 * PNGs. Paths are relative to the folder, and missing parent folders are made on the way. The
 * folder goes with the object, so it must outlive whatever still reads from it.
 */
#pragma once
// A scratch folder for resource files, removed when the test ends.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

class TempFolder {
  public:
    TempFolder() {
        // mkdtemp overwrites the six X in place, so it needs a writable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "tornq-engine-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& relative, const std::string& content) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the content is written
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    // A mono 16-bit PCM WAV of the given length.
    void writeWav(const std::string& relative, double seconds, int rate = 8000) const {
        // Two bytes a sample: half a second at 8000 gives 4000 samples and 8000 bytes.
        uint32_t samples = uint32_t(seconds * rate), bytes = samples * 2;
        std::string d;
        auto u32 = [&](uint32_t v) { d.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { d.append(reinterpret_cast<const char*>(&v), 2); };
        d += "RIFF";
        // The size after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
        // chunk's header make 36.
        u32(36 + bytes);
        d += "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        d += "data";
        u32(bytes);
        d.append(bytes, '\0');
        write(relative, d);
    }
    // A solid w x h PNG.
    void writePng(const std::string& relative, int w, int h, uint32_t argb) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
