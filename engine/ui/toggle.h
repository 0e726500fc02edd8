#pragma once
// A check box or tab: isOn, a graphic shown while on, an optional group in
// which at most one toggle is on, and value-changed listeners.
#include <vector>

#include "engine/core/listeners.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {

class ToggleGroup;

class Toggle : public Behaviour {
  public:
    Toggle();
    ~Toggle() override;
    Listeners<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Switching on inside a group switches the others off first (they notify).
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isInteractable() const;
    void setGraphic(Node* graphic);
    Node* graphic() const { return graphic_.get(); }
    void setGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }

    // A player's click: flips the toggle, except that an "on" toggle in a group
    // that does not allow switching off stays on.
    void click();

    void awake() override;
    void onPointerClick(const PointerEvent&) override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    NodeRef graphic_;
    ToggleGroup* group_ = nullptr;
    bool isOn_ = false;
    bool interactable_ = true;
};

class ToggleGroup : public Component {
  public:
    ~ToggleGroup() override;
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool anyTogglesOn() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void setAllTogglesOff();

  private:
    friend class Toggle;
    void turnOthersOff(Toggle* on);

    std::vector<Toggle*> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
