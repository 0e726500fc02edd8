#pragma once
// Fades a subtree (alpha) and controls its input: a subtree whose group does
// not block raycasts is never hit (the pointer passes through to what lies
// below); one that is not interactable still catches the pointer, but its
// buttons, toggles, sliders and input fields do nothing.
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
  public:
    CanvasGroup() : Component(kTraitCanvasGroup) {}

    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) {
        if (interactable_ != on) Node::noteGroupChange();
        interactable_ = on;
    }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // False when an enabled group on the node or an ancestor is not interactable.
    static bool interactableAt(const Node& node);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
