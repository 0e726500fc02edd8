// Large pictures are read from their header at load and decoded when first
// drawn; what that may meet on the way (a file gone or cut since) draws nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite.h"
#include "temp_folder.h"

namespace engine {
namespace {

// A noisy picture, so that its file is large; the top-left pixel is translucent when asked.
void WriteLargePng(const std::filesystem::path& file, bool translucentCorner) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t state = 99;
    auto* px = static_cast<uint32_t*>(s->pixels);
    // A simple generator wrapping at 32 bits. Shifting by 8 leaves 24 bits of noise for the
    // colours, so the alpha byte stays 0xff. Noise hardly compresses: 30000 pixels at 3 bytes come
    // to about 90000 bytes.
    for (int i = 0; i < 200 * 150; ++i) px[i] = 0xff000000u | ((state = state * 1664525u + 1013904223u) >> 8);
    // One translucent pixel is enough to make the whole picture count as not opaque.
    if (translucentCorner) px[0] = 0x80ffffffu;
    std::string error;
    ASSERT_TRUE(writePng(*s, file, error)) << error;
    SDL_FreeSurface(s);
    // Fails if the picture ever compresses below 64 KiB, since the tests would then no longer be
    // about a large file.
    ASSERT_GE(std::filesystem::file_size(file), 64u * 1024);
}

TEST(SpriteFile, ALargePictureHasItsSizeAtOnceAndItsPixelsWhenFirstAsked) {
    for (const bool translucent : {false, true}) {
        testing::TempFolder folder;
        WriteLargePng(folder.path() / "Arts/backgrounds/big.png", translucent);
        Resources res(folder.path());
        auto sprite = res.sprite("Arts/backgrounds/big");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->width, 200);
        EXPECT_EQ(sprite->height, 150);
        SDL_Surface* pixels = sprite->pixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->w, 200);
        // The top byte of an ARGB pixel is its alpha: 0x80ffffff shifted by 24 gives 0x80.
        EXPECT_EQ(static_cast<uint32_t*>(pixels->pixels)[0] >> 24, translucent ? 0x80u : 0xffu);
        EXPECT_EQ(sprite->opaque(), !translucent);
        EXPECT_EQ(sprite->pixels(), pixels);  // decoded once
    }
}

TEST(SpriteFile, APictureThatNoLongerDecodesWhenFirstDrawnDrawsNothingAndIsLoggedOnce) {
    struct Case {
        const char* name;
        // Changes the file on disk after loading. Lambdas without captures convert to this plain
        // function pointer.
        void (*spoil)(const std::filesystem::path&);
    } cases[] = {
        {"removed", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
        {"cut", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 100); }},
        {"another size",
         [](const std::filesystem::path& f) {
             // A valid PNG, but 10 x 10 where the header read at load said 200 x 150, so the
             // mismatch alone must make it fail.
             SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
             std::string error;
             writePng(*s, f, error);
             SDL_FreeSurface(s);
         }},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        const auto file = folder.path() / "Arts/backgrounds/big.png";
        WriteLargePng(file, false);
        Resources res(folder.path());
        auto sprite = res.sprite("Arts/backgrounds/big");
        ASSERT_TRUE(sprite) << c.name;
        // Must come after the sprite is loaded, so that the header was read from the intact file
        // and the failure falls on decoding.
        c.spoil(file);
        int warnings = 0;
        setWarningSink([&](std::string_view) { ++warnings; });
        EXPECT_EQ(sprite->pixels(), nullptr) << c.name;
        // Asked a second time to show that the failure is remembered: the count below stays at one
        // warning.
        EXPECT_EQ(sprite->pixels(), nullptr) << c.name;
        EXPECT_FALSE(sprite->opaque()) << c.name;
        // The sink refers to the local counter, so it is removed before that goes out of scope.
        setWarningSink(nullptr);
        EXPECT_EQ(warnings, 1) << c.name;
    }
}

TEST(SpriteFile, ALargeFileThatIsNoPictureIsRefusedAtLoad) {
    testing::TempFolder folder;
    // 70000 bytes exceed the 65536 that the large pictures here must reach, but there is no PNG
    // header to read.
    folder.write("Arts/backgrounds/big.png", std::string(70000, 'x'));
    Resources res(folder.path());
    EXPECT_THROW(res.sprite("Arts/backgrounds/big"), Error);
}

}  // namespace
}  // namespace engine
