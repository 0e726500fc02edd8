/*
 * Moves a content node inside a viewport and shows the vertical position with a thin bar. Drags,
 * the wheel and the normalized setters all end in moveContent; drags and the wheel then clamp the
 * content and place the bar at once. update repeats both steps each frame, but leaves the clamp to
 * onDrag while a drag runs.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

constexpr float kIndicatorWidth = 10;  // design pixels

float minOf(const RectF& r, int axis) { return axis == 0 ? r.x : r.y; }
float sizeOf(const RectF& r, int axis) { return axis == 0 ? r.w : r.h; }

}  // namespace

ScrollRect::ScrollRect() { handlePointer(kDragKinds | PointerKind::Scroll); }

// Sets the viewport to its present value, which adds the mask even if setViewport was not called
// before.
void ScrollRect::awake() { setViewport(viewport()); }

void ScrollRect::setViewport(Node* viewport) {
    viewport_ = viewport;
    Node* v = this->viewport();
    if (v && !v->getComponent<RectMask>()) v->addComponent<RectMask>();
}

Node* ScrollRect::viewport() const { return viewport_ ? viewport_.get() : &node(); }

void ScrollRect::rects(const Node& content, RectF& view, RectF& contentRect) const {
    const Node& v = *viewport();
    if (content.parent() != &v) {
        view = v.worldRect();
        contentRect = content.worldRect();
        return;
    }
    Vec2 viewSize;
    WorldXf viewXf;
    v.worldFrame(viewSize, viewXf);
    view = viewXf.rect(viewSize);
    const RectTransform& rt = content.rectTransform();
    const Vec2 size = rt.resolvedSize(viewSize);
    contentRect = viewXf.child(rt, viewSize, size).rect(size);
}

float ScrollRect::normalized(int axis) const {
    Node* c = content_.get();
    if (!c) return 0;
    RectF view, content;
    rects(*c, view, content);
    float hidden = sizeOf(content, axis) - sizeOf(view, axis);
    // Equal sizes leave no travel to divide by. Otherwise, with the view at 0 and 400 long and the
    // content at -150 and 1000 long, hidden is 600 and the result 150 / 600 = 0.25.
    if (hidden == 0) return 0;
    return (minOf(view, axis) - minOf(content, axis)) / hidden;
}

void ScrollRect::setNormalized(int axis, float v) {
    Node* c = content_.get();
    if (!c) return;
    if (movement == Movement::Clamped) v = std::clamp(v, 0.f, 1.f);
    RectF view, content;
    rects(*c, view, content);
    float hidden = sizeOf(content, axis) - sizeOf(view, axis);
    // The inverse of normalized: with the view at 0 and hidden 600, v = 0.5 puts the content's
    // edge at -300; from -150 that is a delta of -150.
    float target = minOf(view, axis) - v * hidden;
    float delta = target - minOf(content, axis);
    moveContent(axis == 0 ? Vec2{delta, 0} : Vec2{0, delta});
}

// Moves the content by a design-space distance.
void ScrollRect::moveContent(Vec2 d) {
    Node* c = content_.get();
    // The content's position is in its parent's units, so a distance of 30 under a parent scale of
    // 2 changes it by 15.
    Vec2 scale = c->parent() ? c->parent()->worldXf().scale : Vec2{1, 1};
    c->setPosition(c->position() + Vec2{d.x / scale.x, d.y / scale.y});
}

// Content larger than the view stays inside its travel; smaller content sits at the start.
void ScrollRect::clampContent() {
    Node* c = content_.get();
    if (!c || movement != Movement::Clamped) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;  // a fixed axis keeps its layout
        // Measured again for each axis, because the pass before may have moved the content.
        RectF view, content;
        rects(*c, view, content);
        float hidden = sizeOf(content, axis) - sizeOf(view, axis);
        float n = hidden <= 0 ? 0.f : std::clamp(normalized(axis), 0.f, 1.f);
        // Content within its travel is not written to; content that fits the view is set to the
        // start on each pass.
        if (hidden <= 0 || n != normalized(axis)) setNormalized(axis, n);
    }
}

void ScrollRect::update(float) {
    if (!dragging_) clampContent();
    placeIndicator();
}

void ScrollRect::placeIndicator() {
    Node* c = content_.get();
    if (!c || !vertical) return;
    if (!indicator_) {
        Node& bar = node().createChild("ScrollIndicator");
        bar.setAnchors({1, 0}, {1, 0});
        bar.setPivot({1, 0});
        Image& image = bar.addComponent<Image>();
        image.setColor({0.85f, 0.72f, 0.45f, 0.55f});
        image.setRaycastTarget(false);  // a decoration: the pointer goes to the list
        indicator_ = &bar;
    }
    RectF view, content;
    rects(*c, view, content);
    const float scaleY = node().worldXf().scale.y;
    // The bar is a child of this node, so its length is worked out in this node's units and not in
    // design space.
    const float viewH = scaleY > 0 ? node().worldRect().h / scaleY : 0;  // in this node's own units
    bool scrollable = content.h > view.h + 0.5f && view.h > 0 && viewH > 0;
    indicator_->setActive(scrollable);
    if (!scrollable) return;
    float share = view.h / content.h;
    // With viewH 400 and a share of 0.4 the bar is 160 long, and at n = 0.5 it sits (400 - 160) *
    // 0.5 = 120 down. The floor of 40 keeps it visible for very long content.
    float barH = std::max(viewH * share, 40.f);
    float n = std::clamp(normalized(1), 0.f, 1.f);
    indicator_->setSize({kIndicatorWidth, barH});
    indicator_->setPosition({-kIndicatorWidth / 2, (viewH - barH) * n});
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
    // A refused start leaves dragging_ false, so the onDrag calls that follow do nothing.
    if (!content_ || !CanvasGroup::interactableAt(node())) return;
    dragging_ = true;
    // onDrag works from this fixed start and the whole pointer movement, not from step to step.
    // After a pull 50 past the end, the content moves again only when the pointer has come back
    // those 50.
    dragStartContent_ = content_->worldPivot();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    Node* c = content_.get();
    if (!dragging_ || !c) return;
    Vec2 moved = e.position - e.pressPosition;
    Vec2 target = dragStartContent_ + Vec2{horizontal ? moved.x : 0, vertical ? moved.y : 0};
    moveContent(target - c->worldPivot());
    clampContent();
    placeIndicator();
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::onScroll(const PointerEvent& e) {
    if (!content_ || !CanvasGroup::interactableAt(node())) return;
    float step = e.scrollDelta.y * scrollSensitivity;
    // The vertical axis has precedence; a view that is only horizontal moves sideways by the same
    // wheel delta.
    if (vertical)
        moveContent({0, step});
    else if (horizontal)
        moveContent({step, 0});
    clampContent();
    placeIndicator();
}

}  // namespace engine
