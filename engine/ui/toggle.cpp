/*
 * Implements an on/off switch and a group that turns the other toggles off when one goes on. State
 * changes go through set, which updates the graphic, then the group, then the listeners. Toggle
 * and group point at each other, and the destructor of either one clears the link.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

Toggle::Toggle() { handlePointer(PointerKind::Click); }

Toggle::~Toggle() { setGroup(nullptr); }

void Toggle::awake() { showGraphic(); }

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    showGraphic();
    // The others go off and notify before this toggle's own listeners run, even when this change
    // itself is made without notifying.
    if (on && group_) group_->turnOthersOff(this);
    if (notify) onValueChanged.invoke(on);
}

bool Toggle::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(node()); }

void Toggle::setGraphic(Node* graphic) {
    graphic_ = graphic;
    showGraphic();
}

void Toggle::showGraphic() {
    Node* g = graphic_.get();
    if (!g) return;
    for (auto& c : g->components())
        if (c->traits() & kTraitGraphic) c->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) std::erase(group_->toggles_, this);
    group_ = group;
    if (group_) {
        group_->toggles_.push_back(this);
        // A toggle that joins while on wins over the one that was on.
        if (isOn_) group_->turnOthersOff(this);
    }
}

void Toggle::click() {
    if (!isLive() || !isInteractable()) return;
    // This holds for clicks only; setIsOn(false) can still leave the group with none on.
    if (isOn_ && group_ && !group_->allowSwitchOff()) return;
    setIsOn(!isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) { click(); }

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::setAllTogglesOff() {
    // Listeners run inside the loop and may change the group's membership, so it walks a copy.
    auto copy = toggles_;
    for (Toggle* t : copy) t->setIsOn(false);
}

void ToggleGroup::turnOthersOff(Toggle* on) {
    auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != on) t->set(false, true);
}

}  // namespace engine
