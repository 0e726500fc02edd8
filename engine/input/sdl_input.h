#pragma once
// Turns the window's SDL events into the event system's calls. Mouse and
// touch take the same pointer path: the first finger down is the pointer
// (press, drag, release) until it lifts, and further fingers are ignored, so
// a touch screen plays as a phone does. SDL's mouse events made up from
// touches are dropped, so that a tap is not seen twice.
#include <SDL_events.h>

#include <functional>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/input/keys.h"

namespace engine {

class EventSystem;

std::optional<Key> keyOf(SDL_Keycode key);

class SdlInput {
  public:
    // windowToDesign maps window coordinates (as mouse events give them) to
    // design space; windowSize gives the window's size, for the fingers'
    // coordinates, which are fractions of it.
    SdlInput(EventSystem& events, std::function<Vec2(Vec2)> windowToDesign, std::function<Vec2()> windowSize)
        : events_(events), toDesign_(std::move(windowToDesign)), windowSize_(std::move(windowSize)) {}

    // True when the event was input and has been delivered.
    bool handle(const SDL_Event& e);

  private:
    Vec2 fingerPoint(float x, float y) const;

    EventSystem& events_;
    std::function<Vec2(Vec2)> toDesign_;
    std::function<Vec2()> windowSize_;
    std::optional<SDL_FingerID> finger_;  // the finger that is the pointer
};

}  // namespace engine
