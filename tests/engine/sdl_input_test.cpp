#include "engine/input/sdl_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

// A 540 x 960 window showing the design area at half size; no display needed,
// the events are made here as SDL would deliver them.
class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest()
        : events(scene),
          canvas(scene.createRoot("Canvas")),
          input(
              events,
              [](Vec2 p) {
                  return Vec2{p.x * 2, p.y * 2};
              },
              [] {
                  return Vec2{540, 960};
              }) {
        canvas.setInsets(0, 0, 0, 0);
    }
    Node& box(Node& parent, const std::string& name, RectF r) {
        Node& n = parent.createChild(name);
        n.setAnchors({0, 0}, {0, 0});
        n.setPivot({0, 0});
        n.setPosition({r.x, r.y});
        n.setSize({r.w, r.h});
        n.addComponent<Image>();
        return n;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    Scene scene;
    EventSystem events;
    Node& canvas;
    SdlInput input;
};

TEST_F(SdlInputTest, AFingerTapsAndDragsAsTheMouseDoes) {
    Node& view = box(canvas, "view", {0, 0, 1080, 1000});
    Node& content = box(view, "content", {0, 0, 1080, 3000});
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.setContent(&content);
    scroll.horizontal = false;
    auto& button = box(content, "button", {0, 0, 1080, 400}).addComponent<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });

    // A tap at a tenth of the window's height: design y 192, on the button.
    input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.1f));
    input.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.1f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.hovered(), nullptr);  // a lifted finger hovers nothing

    // A second finger while the first is down is not a second pointer.
    input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.2f));
    input.handle(finger(SDL_FINGERDOWN, 8, 0.5f, 0.9f));
    input.handle(finger(SDL_FINGERUP, 8, 0.5f, 0.9f));
    EXPECT_TRUE(events.isPointerDown());
    // The first drags the list up by 96 window pixels (192 design pixels).
    input.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.15f));
    input.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.1f));
    input.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.1f));
    EXPECT_FALSE(events.isPointerDown());
    EXPECT_EQ(clicks, 1);  // a drag is no click
    EXPECT_NEAR(content.worldRect().y, -192, 0.01);
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreNotSeenTwice) {
    auto& button = box(canvas, "button", {0, 0, 1080, 400}).addComponent<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
    input.handle(mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks, 0);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.handle(mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
