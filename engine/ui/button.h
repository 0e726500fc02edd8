#pragma once
// A button: click listeners, an interactable switch, and a pressed look that
// darkens its target image while the pointer holds it.
#include "engine/core/color.h"
#include "engine/core/listeners.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {

class Graphic;

class Button : public Behaviour {
  public:
    Button();
    Listeners<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable itself and under no group that is not.
    bool isInteractable() const;
    // The node whose graphic shows the pressed and disabled looks (default: this node).
    void setTarget(Node* target);
    Node* target() const;
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.7f};

    // What a player's click does: the listeners run if the button is interactable.
    void click();
    bool pressed() const { return down_ && inside_; }

    void awake() override;
    void update(float dt) override;
    void onDisable() override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;

  private:
    void refreshLook();

    NodeRef target_;
    bool interactable_ = true;
    bool down_ = false;
    bool inside_ = false;
    unsigned lookGeneration_ = 0;  // Node::groupGeneration() when the look was last drawn
};

// Sets the state tint on every graphic of a node (shared by the widgets).
void setStateTint(Node* node, Color tint);

}  // namespace engine
