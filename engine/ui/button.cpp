/*
 * Turns pointer events, the interactable switch and the groups above into a click for the
 * listeners and a tint on the target's graphics. Down, up, enter and exit change flags and call
 * refreshLook(), which picks the tint afresh from the whole state; click() checks that state again
 * before it invokes anything.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void setStateTint(Node* node, Color tint) {
    if (!node) return;
    for (auto& c : node->components())
        if (c->traits() & kTraitGraphic) static_cast<Graphic*>(c.get())->setStateTint(tint);
}

Button::Button() {
    handlePointer(PointerKind::Down | PointerKind::Up | PointerKind::Click | PointerKind::Enter | PointerKind::Exit);
}

void Button::awake() {
    if (!target_) target_ = &node();
    refreshLook();
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    if (!on) down_ = false;
    refreshLook();
}

bool Button::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(node()); }

// The old target goes back to white first: refreshLook() reaches only the new one and would leave
// the old one tinted.
void Button::setTarget(Node* target) {
    setStateTint(target_.get(), Color::white());
    target_ = target;
    refreshLook();
}

Node* Button::target() const { return target_.get(); }

void Button::click() {
    if (isLive() && isInteractable()) onClick.invoke();
}

void Button::refreshLook() {
    lookGeneration_ = Node::groupGeneration();
    // Disabled wins over pressed, so a held button turns to the disabled look when a group above
    // switches it off.
    Color tint = !isInteractable() ? disabledColor : pressed() ? pressedColor : Color::white();
    setStateTint(target_.get(), tint);
}

// Groups above may change without telling us; the look follows them.
void Button::update(float) {
    if (lookGeneration_ != Node::groupGeneration()) refreshLook();
}

// Without the reset, a button disabled while held would still count as pressed when it comes back.
void Button::onDisable() {
    down_ = inside_ = false;
    refreshLook();
}

void Button::onPointerDown(const PointerEvent&) {
    // A press that begins while not interactable does not count as held, even if the button
    // becomes interactable before the release.
    down_ = isInteractable();
    inside_ = true;
    refreshLook();
}

void Button::onPointerUp(const PointerEvent&) {
    down_ = false;
    refreshLook();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::onPointerEnter(const PointerEvent&) {
    inside_ = true;
    refreshLook();
}

void Button::onPointerExit(const PointerEvent&) {
    // down_ stays set, so sliding back in during the same press shows the pressed look again.
    inside_ = false;
    refreshLook();
}

}  // namespace engine
