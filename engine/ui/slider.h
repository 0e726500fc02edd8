#pragma once
// A horizontal slider or gauge: a value between min and max shown by a fill
// (its anchors follow the value) and a handle; pressing or dragging sets it.
#include "engine/core/listeners.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {

class Slider : public Behaviour {
  public:
    Slider();
    Listeners<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); notifies on change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isInteractable() const;
    void setFill(Node* fill);
    void setHandle(Node* handle);
    Node* fill() const { return fill_.get(); }
    Node* handle() const { return handle_.get(); }

    void awake() override { showValue(); }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

  private:
    void set(float v, bool notify);
    void showValue();
    void setFromPointer(Vec2 position);

    NodeRef fill_;
    NodeRef handle_;
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
};

}  // namespace engine
