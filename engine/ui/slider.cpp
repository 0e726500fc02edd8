/*
 * Keeps a value within a range and shows it through the horizontal anchors of a fill and a handle.
 * Each change of the value goes through set, which limits and compares it before it updates the
 * nodes and tells the listeners. Pointer input becomes a fraction of the track's width and takes
 * the same path as setValue.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas_group.h"

namespace engine {

Slider::Slider() { handlePointer(PointerKind::Down | PointerKind::BeginDrag | PointerKind::Drag); }

void Slider::setRange(float min, float max) {
    min_ = min;
    // A max below min shrinks the range to the one value min, since std::clamp needs ordered
    // bounds.
    max_ = std::max(min, max);
    set(value_, false);
    // set returns early when the value stays, yet its fraction may differ: 5 is 0.5 of 0..10 but
    // 0.25 of 0..20.
    showValue();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, false);
}

void Slider::setValue(float v) { set(v, true); }

void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    if (wholeNumbers_) v = std::round(v);
    // This also stops the recursion when a listener sets the same value again.
    if (v == value_) return;
    value_ = v;
    showValue();
    if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::setNormalizedValue(float n) { setValue(min_ + std::clamp(n, 0.f, 1.f) * (max_ - min_)); }

bool Slider::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(node()); }

void Slider::setFill(Node* fill) {
    fill_ = fill;
    showValue();
}

void Slider::setHandle(Node* handle) {
    handle_ = handle;
    showValue();
}

void Slider::showValue() {
    float n = normalizedValue();
    if (Node* f = fill_.get()) {
        f->setAnchorMin({0, f->rectTransform().anchorMin.y});
        f->setAnchorMax({n, f->rectTransform().anchorMax.y});
    }
    if (Node* h = handle_.get()) {
        h->setAnchorMin({n, h->rectTransform().anchorMin.y});
        h->setAnchorMax({n, h->rectTransform().anchorMax.y});
    }
}

// The track is the area the fill or handle moves in: their parent.
void Slider::setFromPointer(Vec2 p) {
    if (!isInteractable()) return;
    // The handle's parent comes before the fill's; without either, this node is the track.
    Node* track = handle_ && handle_->parent() ? handle_->parent()
                  : fill_ && fill_->parent()   ? fill_->parent()
                                               : &node();
    RectF r = track->worldRect();
    if (r.w <= 0) return;
    setNormalizedValue((p.x - r.x) / r.w);
}

void Slider::onPointerDown(const PointerEvent& e) { setFromPointer(e.position); }

void Slider::onDrag(const PointerEvent& e) { setFromPointer(e.position); }

}  // namespace engine
