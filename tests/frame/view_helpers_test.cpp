// The press-and-hold button and the battle's message strip, driven by frames.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/image_scroller.h"
#include "frame/up_level_long_click.h"

namespace {

// A headless engine with one 200 by 100 button whose corner sits at the origin. The tests' point
// {100, 50} is therefore its centre, and {500, 500} lies well outside it.
struct HoldFixture {
    HoldFixture() {
        engine::EngineConfig config;
        config.headless = true;
        config.resources = TORNQ_RESOURCES_DIR;
        config.fixedDt = 0.02f;
        eng = std::make_unique<engine::Engine>(config);
        engine::Node& root = eng->scene().createRoot("Button");
        root.setAnchors({0, 0}, {0, 0});
        root.setPivot({0, 0});
        root.setSize({200, 100});
        root.addComponent<engine::Image>();
        hold = &root.addComponent<NS_UF::UpLevelLongClick>();
        // The first callback stores the engine time of each repeat, so tests can measure the gaps;
        // the second only counts clicks.
        hold->Init([this] { presses.push_back(eng->time()); }, [this] { ++clicks; });
        eng->frame(0.02f);
    }
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest step. Run(1.1) is 55 steps of 0.02 s,
        // and a quotient a hair under 55 would otherwise lose one.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) eng->step();
    }
    std::unique_ptr<engine::Engine> eng;
    NS_UF::UpLevelLongClick* hold = nullptr;
    std::vector<double> presses;
    int clicks = 0;
};

TEST(UpLevelLongClick, ATapClicksOnceAndNeverRepeats) {
    HoldFixture f;
    f.eng->events().pointerDown({100, 50});
    f.Run(0.5);
    f.eng->events().pointerUp({100, 50});
    // Waiting 1 s after the release takes the time since the press past the 0.8 s threshold, so a
    // repeat that the release failed to cancel would show up.
    f.Run(1);
    EXPECT_EQ(f.clicks, 1);
    EXPECT_TRUE(f.presses.empty());
}

TEST(UpLevelLongClick, AHoldRepeatsAfterEightTenthsThenEveryTenth) {
    HoldFixture f;
    const double start = f.eng->time();
    f.eng->events().pointerDown({100, 50});
    f.Run(1.1);  // a repeat needs a little more than 0.1 s, so the third falls just after 1 s
    ASSERT_EQ(f.presses.size(), 3u);
    EXPECT_NEAR(f.presses[0] - start, 0.8, 0.05);
    // Repeats can only fall on 0.02 s steps, so a gap just over 0.1 s comes out as 0.12 s. The
    // tolerance of 0.03 leaves room for that.
    EXPECT_NEAR(f.presses[1] - f.presses[0], 0.1, 0.03);
    EXPECT_NEAR(f.presses[2] - f.presses[1], 0.1, 0.03);
    f.eng->events().pointerUp({100, 50});
    EXPECT_EQ(f.clicks, 1);  // ending the hold over the control clicks once more
}

TEST(UpLevelLongClick, LeavingTheControlStopsTheRepeatsWithoutAClick) {
    HoldFixture f;
    f.eng->events().pointerDown({100, 50});
    // 0.9 s is past the threshold, so the pointer leaves while the repeats are already under way.
    f.Run(0.9);
    const size_t fired = f.presses.size();
    f.eng->events().pointerMove({500, 500});
    f.Run(1);
    f.eng->events().pointerUp({500, 500});
    EXPECT_EQ(f.presses.size(), fired);
    EXPECT_EQ(f.clicks, 0);
}

TEST(ImageScroller, ANewMessageGetsItsOwnFiveSeconds) {
    engine::EngineConfig config;
    config.headless = true;
    config.resources = TORNQ_RESOURCES_DIR;
    engine::Engine eng(config);
    engine::Node& strip = eng.scene().createRoot("战斗信息");
    strip.setSize({400, 60});
    auto& scroll = strip.addComponent<engine::ScrollRect>();
    engine::Node& line = strip.createChild("战斗信息区");
    line.setSize({1200, 60});
    auto& text = line.addComponent<engine::Text>();
    scroll.setContent(&line);
    auto& scroller = strip.addComponent<NS_UF::ImageScroller>();
    eng.frame(1.f / 60);

    scroller.SetInfo("第一条");
    for (int i = 0; i < 120; ++i) eng.frame(1.f / 60);  // 2 s
    scroller.SetInfo("第二条");
    for (int i = 0; i < 290; ++i) eng.frame(1.f / 60);  // 4.83 s
    // By now 410 frames, about 6.8 s, have passed since the first message. A timer still running
    // from that message would have cleared the strip, so the text being there shows that the
    // second SetInfo started the five seconds again.
    EXPECT_EQ(text.text(), "第二条");
    for (int i = 0; i < 20; ++i) eng.frame(1.f / 60);  // past 5 s
    EXPECT_EQ(text.text(), "");
}

}  // namespace
