/*
 * Input events are sorted by type, their positions brought into design space, and passed on as
 * calls to the event system. Mouse positions go through toDesign_ directly, while finger positions
 * first pass through fingerPoint. The state kept between events is finger_: a press sets it, later
 * moves and lifts are matched against it, and the lift clears it.
 */
#include "engine/input/sdl_input.h"

#include "engine/input/event_system.h"

namespace engine {

// Keys that mean the same to the engine share a value, as Return and the keypad's Enter do. An
// unlisted key gives nullopt, and handle then forwards nothing.
std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back key
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

// For example, x = 0.25 in a window 1280 wide is 320 in window coordinates, which toDesign_ then
// maps. The size is asked for on each call, so a resize needs no notice here.
Vec2 SdlInput::fingerPoint(float x, float y) const {
    Vec2 size = windowSize_();
    return toDesign_({x * size.x, y * size.y});
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons and touch-made presses still return true, but nothing is forwarded.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                events_.pointerDown(toDesign_({float(e.button.x), float(e.button.y)}));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                events_.pointerUp(toDesign_({float(e.button.x), float(e.button.y)}));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                events_.pointerMove(toDesign_({float(e.motion.x), float(e.motion.y)}));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL gives a flipped wheel opposite signs; a y of -1 is turned back into 1 here.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            events_.wheel({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
            return true;
        }
        case SDL_FINGERDOWN:
            if (finger_ || events_.isPointerDown()) return true;  // a second finger, or the mouse is held
            finger_ = e.tfinger.fingerId;
            events_.pointerMove(fingerPoint(e.tfinger.x, e.tfinger.y));  // a finger arrives where it presses
            events_.pointerDown(fingerPoint(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so moves without a followed finger are dropped.
            if (finger_ == e.tfinger.fingerId) events_.pointerMove(fingerPoint(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) return true;
            finger_.reset();
            events_.pointerUp(fingerPoint(e.tfinger.x, e.tfinger.y));
            events_.pointerLeave();  // a lifted finger hovers nothing
            return true;
        case SDL_TEXTINPUT:
            events_.textInput(e.text.text);
            return true;
        case SDL_KEYDOWN:
            // Repeats are not filtered, so a held key is forwarded again with each key-down event
            // SDL sends.
            if (auto k = keyOf(e.key.keysym.sym)) events_.key(*k);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
