/*
 * Builds small scenes, renders them without a window to a PNG in a temporary folder, and checks
 * colours at chosen pixels of the picture read back. Scenes are laid out in a 1080 by 1920 design
 * space, so at the usual 540 by 960 output a design coordinate is halved to find its pixel. The
 * fixture holds the fonts, scene and folder, while each rendering test makes its own renderer from
 * those fonts. Two tests need no picture: one checks text layout directly and the other a missing
 * font.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "engine/resources/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Owns the loaded picture, converted to ARGB8888 so that pixels can be read as 32-bit words
// whatever format the PNG loaded in. When loading fails the pointer stays null, and then only
// loaded() may be called.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& file) : s_(IMG_Load(file.c_str())) {
        if (s_) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s_);
            s_ = argb;
        }
    }
    ~Picture() { SDL_FreeSurface(s_); }
    bool loaded() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    uint32_t at(int x, int y) const {
        // The pitch is in bytes, hence the division by 4. Alpha is masked off, so results compare
        // directly with 0xRRGGBB values.
        return static_cast<const uint32_t*>(s_->pixels)[y * (s_->pitch / 4) + x] & 0xffffff;
    }
    // Pixels of a region that are bright on every channel (white text on the dark scene).
    int brightIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint32_t p = at(x, y);
                if ((p >> 16 & 0xff) > 160 && (p >> 8 & 0xff) > 160 && (p & 0xff) > 160) ++n;
            }
        return n;
    }

  private:
    SDL_Surface* s_;
};

// With anchors and pivot at zero, r.x and r.y place the node's top-left corner relative to its
// parent's, in design units, with y growing downwards.
Node& box(Node& parent, const char* name, RectF r) {
    Node& n = parent.createChild(name);
    n.setAnchors({0, 0}, {0, 0});
    n.setPivot({0, 0});
    n.setPosition({r.x, r.y});
    n.setSize({r.w, r.h});
    return n;
}

class RenderTest : public ::testing::Test {
  protected:
    RenderTest() : fonts(FontLibrary::defaultPath()) {
        canvas = &scene.createRoot("Canvas");
        canvas->setInsets(0, 0, 0, 0);
    }
    FontLibrary fonts;
    Scene scene;
    Node* canvas;
    testing::TempFolder folder;
};

TEST_F(RenderTest, ScreenshotShowsImagesAndChineseText) {
    box(*canvas, "panel", {0, 0, 540, 400}).addComponent<Image>().setColor(Color::rgba8(200, 40, 40));
    auto& label = box(*canvas, "金币", {100, 1000, 800, 200}).addComponent<Text>();
    // The two red characters fail brightIn's green and blue limits, so only the white ones after
    // them are counted.
    label.setText("<color=red>金币</color> 一万两千");
    label.setFontSize(80);
    // A child outside its masked parent, and a faded-out group: neither shows.
    Node& view = box(*canvas, "view", {600, 0, 400, 400});
    view.addComponent<RectMask>();
    // Unmasked, this would cover pixels 300 to 500 across and 250 to 450 down, which includes the
    // point (400, 300) sampled below. The mask itself ends at pixel row 200.
    box(view, "outside", {0, 500, 400, 400}).addComponent<Image>();
    Node& faded = box(*canvas, "faded", {600, 1400, 400, 400});
    faded.addComponent<CanvasGroup>().setAlpha(0);
    faded.addComponent<Image>();

    auto renderer = Renderer::headless(540, 960, fonts);
    auto file = folder.path() / "shot.png";
    ASSERT_TRUE(renderer->screenshot(scene, file));
    Picture shot(file);
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    EXPECT_EQ(shot.at(100, 100), 0xc82828u);  // the red panel (scaled by 0.5)
    uint32_t back = shot.at(20, 400);         // the scene background
    EXPECT_EQ(back, 0x120d0au);
    EXPECT_GT(shot.brightIn(50, 500, 450, 600), 200);  // the white characters
    EXPECT_EQ(shot.brightIn(50, 620, 450, 700), 0);    // and nothing below them
    EXPECT_EQ(shot.at(400, 300), back);                // clipped away
    EXPECT_EQ(shot.at(400, 800), back);                // alpha 0
    EXPECT_EQ(renderer->cachedTextCount(), 1u);
    renderer->render(scene);
    EXPECT_EQ(renderer->cachedTextCount(), 1u);  // a text that did not change is drawn from its texture
}

// A ringed number: dark pixels round white glyphs on a grey ground, and the
// glyphs themselves stay white (the ring is drawn under them, not over them).
TEST_F(RenderTest, OutlinedTextRingsItsGlyphsAndKeepsTheirColour) {
    // Grey 128 is neither above brightIn's limit of 160 nor below darkIn's limit of 40, so the
    // ground adds to neither count.
    box(*canvas, "ground", {0, 0, 1080, 1920}).addComponent<Image>().setColor(Color::rgba8(128, 128, 128));
    auto& plain = box(*canvas, "plain", {100, 200, 800, 200}).addComponent<Text>();
    auto& ringed = box(*canvas, "ringed", {100, 1000, 800, 200}).addComponent<Text>();
    for (Text* t : {&plain, &ringed}) {
        t->setText("-1234");
        t->setFontSize(120);
    }
    ringed.setOutline(4, Color::black());

    auto renderer = Renderer::headless(540, 960, fonts);
    auto file = folder.path() / "ringed.png";
    ASSERT_TRUE(renderer->screenshot(scene, file));
    Picture shot(file);
    ASSERT_TRUE(shot.loaded());
    // Testing the blue channel alone is enough here, since ground, glyphs and ring are all shades
    // of grey. The row ranges passed in are each text's box in pixels plus 10 on either side,
    // leaving room for the ring.
    auto darkIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 40; x < 500; ++x) n += (shot.at(x, y) & 0xff) < 40;
        return n;
    };
    EXPECT_EQ(darkIn(90, 210), 0);
    EXPECT_GT(darkIn(490, 610), 200);
    EXPECT_GT(shot.brightIn(40, 490, 500, 610), 200);
}

// At any window size the last glyph of a one-line text is drawn whole: the
// picture is as wide as the glyphs at the window's pixel size, which can come
// out wider than the design width scaled.
TEST_F(RenderTest, OneLineTextKeepsItsLastGlyphAtEveryScale) {
    const std::string line = "招募英雄加入角色背包，刷新可换来三位新英雄";
    auto& full = box(*canvas, "full", {40, 200, 1000, 56}).addComponent<Text>();
    auto& shorter = box(*canvas, "shorter", {40, 400, 1000, 56}).addComponent<Text>();
    for (Text* t : {&full, &shorter}) {
        t->setFontSize(36);
        t->setWrap(false);
        t->setColor(Color::white());
        t->setAlign(HAlign::Center);
    }
    full.setText(line);
    // These characters take three bytes each in UTF-8, so cutting three bytes removes exactly one
    // whole character.
    shorter.setText(line.substr(0, line.size() - 3));  // one glyph less
    for (auto [width, height] : {std::pair{540, 960},
                                 {607, 1079},
                                 {720, 1280},
                                 {811, 1442},
                                 {1000, 1000},
                                 {1280, 720},
                                 {1366, 768},
                                 {900, 1500},
                                 {1213, 2157},
                                 {500, 1100},
                                 {1440, 2560},
                                 {1517, 2697},
                                 {2160, 3840},
                                 {333, 592},
                                 {411, 731}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto renderer = Renderer::headless(width, height, fonts);
        auto file = folder.path() / "line.png";
        ASSERT_TRUE(renderer->screenshot(scene, file));
        Picture shot(file);
        ASSERT_TRUE(shot.loaded());
        // s is pixels per design unit, and top is the height of the bar above the scene in design
        // units. At 500 by 1100, s is about 0.463 and the scene about 889 pixels high, which
        // leaves a top of about 228. Text rows must be shifted by that much before scaling.
        const float s = std::min(float(shot.width()) / 1080, float(shot.height()) / 1920);
        const float top = (float(shot.height()) - 1920 * s) / 2 / s;
        auto rightmostInk = [&](float y0, float y1) {
            // Stays -1 when the band holds no ink, so a full line that was not drawn at all fails
            // the comparison too.
            int right = -1;
            for (int y = int(y0 * s); y < int(y1 * s); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if ((shot.at(x, y) & 0xff) > 128) right = std::max(right, x);
            return right;
        };
        const int fullRight = rightmostInk(top + 200, top + 256), shortRight = rightmostInk(top + 400, top + 456);
        // Centred, the last glyph moves the right edge of the ink by half a glyph or more.
        EXPECT_GT(fullRight - shortRight, int(12 * s)) << fullRight << " " << shortRight;
    }
}

TEST_F(RenderTest, LetterboxesAWiderOutputAndMapsPointsBack) {
    box(*canvas, "all", {0, 0, 1080, 1920}).addComponent<Image>();
    // The scale is min(640 / 1080, 960 / 1920) = 0.5, so the scene is 540 pixels wide with a 50
    // pixel bar on each side. Pixel x = 50 is therefore design x = 0, and pixel y = 960 is design
    // y = 1920.
    auto renderer = Renderer::headless(640, 960, fonts);
    auto file = folder.path() / "wide.png";
    ASSERT_TRUE(renderer->screenshot(scene, file));
    Picture shot(file);
    EXPECT_EQ(shot.at(10, 480), 0u);  // bars on both sides
    EXPECT_EQ(shot.at(630, 480), 0u);
    EXPECT_EQ(shot.at(320, 480), 0xffffffu);
    Vec2 d = renderer->toDesign({50, 0});
    EXPECT_FLOAT_EQ(d.x, 0);
    EXPECT_FLOAT_EQ(renderer->toDesign({590, 960}).y, 1920);
}

TEST_F(RenderTest, NineSliceSpritesKeepTheirCorners) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff0000ff);  // blue frame
    SDL_Rect inner{10, 10, 10, 10};
    SDL_FillRect(s, &inner, 0xff00ff00);  // green middle
    auto sprite = Sprite::fromSurface("frame", s);
    auto& image = box(*canvas, "frame", {0, 0, 1080, 400}).addComponent<Image>();
    image.setSprite(sprite);
    image.setBorder({10, 10, 10, 10});
    auto renderer = Renderer::headless(540, 960, fonts);
    auto file = folder.path() / "frame.png";
    ASSERT_TRUE(renderer->screenshot(scene, file));
    Picture shot(file);
    EXPECT_EQ(shot.at(2, 2), 0x0000ffu);      // corner: 10 design px = 5 pixels
    // Stretching the sprite as a whole would make the left third, 180 pixels, blue. Green at x = 8
    // shows that the border kept its size.
    EXPECT_EQ(shot.at(8, 100), 0x00ff00u);    // already inside
    EXPECT_EQ(shot.at(270, 100), 0x00ff00u);  // the stretched middle
    EXPECT_EQ(shot.at(537, 100), 0x0000ffu);
}

TEST_F(RenderTest, RealFontWrapsChinesePerCharacter) {
    Node& n = box(*canvas, "label", {0, 0, 200, 10});
    auto& text = n.addComponent<Text>();
    text.setFontSize(40);
    text.setText("一二三四五六七八九十");
    EXPECT_NEAR(fonts.advance(U'金', {Color::white(), 40}), 40, 2);
    // Ten characters about 40 wide fit five to a line in a width of 200, giving two full lines.
    // The layout is asked for directly, so no renderer is needed.
    const TextLayout& layout = text.layoutFor(200);
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[0].width, 200, 10);
}

TEST(FontLibraryTest, MissingFontIsAClearError) {
    try {
        FontLibrary fonts("/nonexistent/fonts/cjk.ttc");
        FAIL() << "no error";
    } catch (const Error& e) {
        // rfind with position 0 can match only at the start, so this checks the message's
        // beginning and allows more text after the path.
        EXPECT_EQ(std::string(e.what()).rfind("font not found: /nonexistent/fonts/cjk.ttc", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace engine
