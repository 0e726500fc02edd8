/*
 * Writes a small surface to a PNG in a temporary folder, reads it back with SDL_image and compares
 * it pixel by pixel. It then gives writePng two inputs that must fail, and checks that each
 * returns false with an error text and leaves no file.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "temp_folder.h"

namespace engine {
namespace {

// Every channel, translucent pixels included, comes back as it was written:
// the fast settings change the size of the file, never its picture.
TEST(PngFile, KeepsEveryChannelOfEveryPixel) {
    testing::TempFolder folder;
    SDL_Surface* in = SDL_CreateRGBSurfaceWithFormat(0, 37, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each channel follows its own formula, so swapped or lost channels show up: (10, 2) gives
    // alpha 72, red 50, green 80, blue 8. The same lambda supplies the expected values, which lets
    // the source surface be freed before the comparison.
    auto pixel = [](int x, int y) {
        return uint32_t(x * 7 + y) << 24 | uint32_t(x * 5) << 16 | uint32_t(y * 40) << 8 | uint32_t(x ^ y);
    };
    for (int y = 0; y < in->h; ++y)
        for (int x = 0; x < in->w; ++x) static_cast<uint32_t*>(in->pixels)[y * (in->pitch / 4) + x] = pixel(x, y);
    const auto file = folder.path() / "shot.png";
    std::string error;
    ASSERT_TRUE(writePng(*in, file, error)) << error;
    SDL_FreeSurface(in);

    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    // IMG_Load picks its own pixel format, so the pixels are converted before being read as 32-bit
    // ARGB words.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    ASSERT_EQ(out->w, 37);
    ASSERT_EQ(out->h, 5);
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x)
            EXPECT_EQ(static_cast<uint32_t*>(out->pixels)[y * (out->pitch / 4) + x], pixel(x, y)) << x << "," << y;
    SDL_FreeSurface(out);
}

TEST(PngFile, RefusesWhatItCannotWriteAndLeavesNoFile) {
    testing::TempFolder folder;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    struct Case {
        const char* name;
        SDL_Surface* surface;
        // The first path lies in a folder that was not created; the second lies in an existing
        // one, so there the surface's format is the reason to refuse.
        std::filesystem::path file;
    } cases[] = {
        {"no such folder", argb, folder.path() / "missing" / "shot.png"},
        {"not 32-bit ARGB", rgb, folder.path() / "shot.png"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writePng(*c.surface, c.file, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.name;
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rgb);
}

}  // namespace
}  // namespace engine
