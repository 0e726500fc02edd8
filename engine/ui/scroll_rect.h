#pragma once
// A scroll view: a viewport that clips and a content node moved inside it by
// dragging, by the mouse wheel or by setting a normalized position.
// Its whole rectangle takes the pointer, so that a drag or the wheel in a gap
// between entries scrolls too, and a thin indicator at its right edge shows
// where a vertical view can move.
// Horizontal 0 = content's left edge at the viewport's left, 1 = right edges
// together; vertical 0 = top edges together, 1 = bottom edges together.
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {

class ScrollRect : public Behaviour {
  public:
    enum class Movement { Clamped, Unrestricted };

    ScrollRect();

    void setContent(Node* content) { content_ = content; }
    Node* content() const { return content_.get(); }
    // The clipping viewport (default: this node); it gets a RectMask.
    void setViewport(Node* viewport);
    Node* viewport() const;
    bool horizontal = true;
    bool vertical = true;
    Movement movement = Movement::Clamped;
    float scrollSensitivity = 60;  // design pixels per wheel notch

    float horizontalNormalizedPosition() const { return normalized(0); }
    float verticalNormalizedPosition() const { return normalized(1); }
    // Clamped to 0..1 unless the movement is unrestricted.
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }
    bool dragging() const { return dragging_; }
    // The indicator's node (made on the first frame); null before.
    Node* indicator() const { return indicator_.get(); }

    void awake() override;
    void update(float dt) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;

  private:
    // The view's and the content's rects in design space; the content's is
    // taken one step from the view's frame when the view is its parent.
    void rects(const Node& content, RectF& view, RectF& contentRect) const;
    float normalized(int axis) const;
    void setNormalized(int axis, float v);
    void moveContent(Vec2 worldDelta);
    void clampContent();
    void placeIndicator();

    NodeRef content_;
    NodeRef viewport_;
    NodeRef indicator_;
    Vec2 dragStartContent_;
    bool dragging_ = false;
};

}  // namespace engine
