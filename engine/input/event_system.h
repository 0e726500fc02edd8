#pragma once
// Routes pointer, wheel, text and key input into the scene.
//
// A pointer event goes to the topmost node that takes input under the pointer
// (draw order: later siblings and children on top; only nodes with a raycast
// target graphic; nothing under a CanvasGroup that blocks no raycasts, nothing
// clipped away by a RectMask), then up to the nearest ancestor that handles
// the kind of event - so a click on a button's label clicks the button.
//  - down goes to the press handler (nearest Down handler, else Click handler);
//    up goes to the same node wherever the pointer is then;
//  - click fires on release when the release hits the click handler found at
//    the press (or something below it);
//  - enter/exit follow the node under the pointer: a hold that moves off a
//    control gets exit, and releasing off it gives no click;
//  - a drag begins once the pointer moved dragThreshold from the press and goes
//    to the nearest drag handler found at the press; if that is not the press
//    handler the press is cancelled (up, no click), so a button inside a
//    scroll view does not click after a scroll;
//  - on release after a drag, drop goes to the nearest Drop handler under the
//    pointer, then end-drag to the drag handler.
// Events are handled at once, in the caller's frame.
#include <functional>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/core/listeners.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace engine {

class Scene;
class TextInputTarget;

class EventSystem {
  public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    void pointerDown(Vec2 position);
    void pointerMove(Vec2 position);
    void pointerUp(Vec2 position);
    // The pointer left the window, or a finger lifted: nothing is hovered.
    void pointerLeave();
    // Wheel notches at the pointer; y > 0 scrolls towards the top.
    void wheel(Vec2 notches);
    void textInput(std::string_view utf8);
    void key(Key key);

    // The topmost node taking input at a design-space point, or null.
    Node* hitTest(Vec2 position) const;

    // Gives the text focus to the node's input field (null: nobody).
    void focus(Node* node);
    Node* focused() const { return focused_.live(); }

    float dragThreshold = 10;  // design pixels
    Vec2 pointerPosition() const { return position_; }
    bool isPointerDown() const { return down_; }
    bool isDragging() const { return dragging_; }
    Node* pressHandler() const { return pressHandler_.live(); }
    Node* hovered() const { return hovered_.live(); }

    // Keys that no focused input field took (Escape for "back").
    Listeners<Key> onKey;
    // Called when text entry starts (true) or stops, so the window can open
    // the platform's text input.
    std::function<void(bool)> onTextInputActive;

  private:
    PointerEvent event(Node* hit, Vec2 delta) const;
    void deliver(Node* target, PointerKind kind, const PointerEvent& e);
    void updateHover(Node* hit, Vec2 delta);
    void setFocus(Node* node, TextInputTarget* target);
    TextInputTarget* focusedTarget() const;

    Scene& scene_;
    Vec2 position_;
    Vec2 pressPosition_;
    bool down_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    NodeRef hovered_;
    NodeRef pressHandler_;
    NodeRef clickHandler_;
    NodeRef dragHandler_;
    NodeRef focused_;
    TextInputTarget* focusedTarget_ = nullptr;
};

// The nearest node from `from` upwards with a live behaviour handling any of kinds.
Node* findPointerHandler(Node* from, uint32_t kinds);

}  // namespace engine
