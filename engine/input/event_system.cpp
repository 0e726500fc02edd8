/*
 * Turns pointer, wheel, text and key input into calls on scene components. Pointer input is
 * hit-tested, walked up from the node found to one with a handler, packed into an event with the
 * gesture state and delivered. pointerDown picks the press, click and drag handlers for the whole
 * gesture, pointerMove may trade the press for a drag, and pointerUp clears that state before
 * reporting the outcome. Text and keys skip the hit test and go to the focused field. Callbacks
 * may alter the scene midway, so nodes are kept as NodeRef and asked for live() again before use.
 */
#include "engine/input/event_system.h"

#include <vector>

#include "engine/input/text_input_target.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

// True when an enabled CanvasGroup lets the pointer through. The trait bit is tested before the
// static_cast because it is what vouches for the component's type.
bool blocksNothing(const Node& n) {
    if (!n.hasTrait(kTraitCanvasGroup)) return false;
    for (auto& c : n.components()) {
        if ((c->traits() & kTraitCanvasGroup) && c->enabled() && !static_cast<CanvasGroup*>(c.get())->blocksRaycasts())
            return true;
    }
    return false;
}

bool clips(const Node& n) {
    if (!n.hasTrait(kTraitRectMask)) return false;
    for (auto& c : n.components())
        if ((c->traits() & kTraitRectMask) && c->enabled()) return true;
    return false;
}

bool isRaycastTarget(const Node& n) {
    if (!n.hasTrait(kTraitGraphic)) return false;
    for (auto& c : n.components()) {
        if ((c->traits() & kTraitGraphic) && c->enabled() && static_cast<Graphic*>(c.get())->raycastTarget())
            return true;
    }
    return false;
}

// A scroll view takes the pointer over its whole rectangle, gaps included.
bool isScrollView(const Node& n) {
    // The trait is shared by all behaviours and only narrows the search; the dynamic_cast decides.
    if (!n.hasTrait(kTraitBehaviour)) return false;
    for (auto& c : n.components()) {
        if ((c->traits() & kTraitBehaviour) && c->isLive() && dynamic_cast<const ScrollRect*>(c.get())) return true;
    }
    return false;
}

// Children are visited last to first, and before their parent: the reverse of drawing.
Node* raycast(const Node& n, Vec2 p, const WorldXf& parentXf, Vec2 parentSize) {
    // Returning here drops the whole subtree, so a child cannot take input under an inactive or
    // pass-through parent.
    if (!n.activeSelf() || blocksNothing(n)) return nullptr;
    const RectTransform& rt = n.rectTransform();
    Vec2 size = rt.resolvedSize(parentSize);
    WorldXf xf = parentXf.child(rt, parentSize, size);
    RectF rect = xf.rect(size);
    bool inside = rect.contains(p);
    // Only a clipping node ends the search here. Without a mask, children may lie outside their
    // parent's rectangle and still be hit.
    if (!inside && clips(n)) return nullptr;
    for (size_t i = n.childCount(); i-- > 0;) {
        if (Node* hit = raycast(*n.child(i), p, xf, size)) return hit;
    }
    return inside && (isRaycastTarget(n) || isScrollView(n)) ? const_cast<Node*>(&n) : nullptr;
}

// The nearest input field at or above n that takes the focus now.
std::pair<Node*, TextInputTarget*> textTargetOf(Node* n) {
    for (; n; n = n->parent()) {
        for (auto& c : n->components()) {
            if (auto* t = dynamic_cast<TextInputTarget*>(c.get())) {
                if (t->acceptsFocus()) return {n, t};
                // The nearest field settles the search: if it refuses the focus, no field further
                // up gets it.
                return {nullptr, nullptr};
            }
        }
    }
    return {nullptr, nullptr};
}

}  // namespace

Node* findPointerHandler(Node* from, uint32_t kinds) {
    for (Node* n = from; n; n = n->parent()) {
        // An inactive node or one without behaviours is passed over, but the walk goes on to its
        // parents.
        if (!n->hasTrait(kTraitBehaviour) || !n->activeInHierarchy()) continue;
        for (auto& c : n->components()) {
            if ((c->traits() & kTraitBehaviour) && c->isLive() && static_cast<Behaviour*>(c.get())->handlesAny(kinds))
                return n;
        }
    }
    return nullptr;
}

Node* EventSystem::hitTest(Vec2 p) const {
    const Node& holder = scene_.holder();
    Vec2 size = holder.rectSize();
    for (size_t i = holder.childCount(); i-- > 0;) {
        if (Node* hit = raycast(*holder.child(i), p, WorldXf{}, size)) return hit;
    }
    return nullptr;
}

PointerEvent EventSystem::event(Node* hit, Vec2 delta) const {
    PointerEvent e;
    e.position = position_;
    e.delta = delta;
    e.pressPosition = pressPosition_;
    e.hit = hit;
    e.pressed = pressHandler_.live();
    e.dragging = dragging_;
    return e;
}

void EventSystem::deliver(Node* target, PointerKind kind, const PointerEvent& e) {
    if (!target || target->destroyed() || !target->activeInHierarchy()) return;
    // Gathered before any call, because a handler may change the component list that is being
    // walked.
    std::vector<Behaviour*> handlers;
    for (auto& c : target->components()) {
        if ((c->traits() & kTraitBehaviour) && c->isLive() && static_cast<Behaviour*>(c.get())->handles(kind))
            handlers.push_back(static_cast<Behaviour*>(c.get()));
    }
    for (Behaviour* b : handlers) {
        if (!b->isLive()) continue;  // an earlier handler switched it off
        switch (kind) {
            case PointerKind::Down:
                b->onPointerDown(e);
                break;
            case PointerKind::Up:
                b->onPointerUp(e);
                break;
            case PointerKind::Click:
                b->onPointerClick(e);
                break;
            case PointerKind::Enter:
                b->onPointerEnter(e);
                break;
            case PointerKind::Exit:
                b->onPointerExit(e);
                break;
            case PointerKind::BeginDrag:
                b->onBeginDrag(e);
                break;
            case PointerKind::Drag:
                b->onDrag(e);
                break;
            case PointerKind::EndDrag:
                b->onEndDrag(e);
                break;
            case PointerKind::Drop:
                b->onDrop(e);
                break;
            case PointerKind::Scroll:
                b->onScroll(e);
                break;
        }
    }
}

void EventSystem::updateHover(Node* hit, Vec2 delta) {
    Node* old = hovered_.live();
    if (old == hit) return;
    // Updated before the events go out, so handlers that ask for hovered() get the new node.
    hovered_ = hit;
    // Exit what the pointer left and enter what it reached, below their common ancestor.
    std::vector<NodeRef> left, entered;
    // Moving between two buttons of one panel exits the first and enters the second; the panel
    // holds both and gets neither event. Both lists run from the innermost node outwards.
    for (Node* n = old; n && !(hit && hit->isSelfOrDescendantOf(*n)); n = n->parent()) left.emplace_back(n);
    for (Node* n = hit; n && !(old && old->isSelfOrDescendantOf(*n)); n = n->parent()) entered.emplace_back(n);
    PointerEvent e = event(hit, delta);
    // live() is asked per node, since an earlier handler may have destroyed one still waiting for
    // its event.
    for (auto& n : left) deliver(n.live(), PointerKind::Exit, e);
    for (auto& n : entered) deliver(n.live(), PointerKind::Enter, e);
}

void EventSystem::pointerMove(Vec2 p) {
    Vec2 delta = p - position_;
    position_ = p;
    Node* hit = hitTest(p);
    updateHover(hit, delta);
    if (!down_) return;
    PointerEvent e = event(hit, delta);
    // With the default threshold of 10, a press at (0, 0) moved to (6, 8) is exactly 10 away and
    // starts the drag.
    if (!dragging_ && dragHandler_.live() && (p - pressPosition_).length() >= dragThreshold) {
        dragging_ = true;
        e.dragging = true;
        deliver(dragHandler_.live(), PointerKind::BeginDrag, e);
        // A node that is both press and drag handler keeps its press, so it can still click when
        // released over the click handler.
        if (pressHandler_.get() != dragHandler_.get()) {
            deliver(pressHandler_.live(), PointerKind::Up, e);
            pressHandler_.reset();
            clickHandler_.reset();
            eligibleForClick_ = false;
            e.pressed = nullptr;
        }
    }
    // The move that starts a drag falls through to here, so BeginDrag is followed at once by a
    // Drag with the same delta.
    if (dragging_) deliver(dragHandler_.live(), PointerKind::Drag, e);
}

void EventSystem::pointerDown(Vec2 p) {
    if (down_) return;  // a second button while one is held
    Vec2 delta = p - position_;
    position_ = p;
    Node* hit = hitTest(p);
    // A finger can land without any move before it, so the hover is brought up to date before the
    // press.
    updateHover(hit, delta);
    auto [field, target] = textTargetOf(hit);
    // A press away from any input field yields null here, which takes the focus from the current
    // one.
    setFocus(field, target);
    down_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = p;
    Node* press = findPointerHandler(hit, uint32_t(PointerKind::Down));
    clickHandler_ = findPointerHandler(hit, uint32_t(PointerKind::Click));
    // With no Down handler above the hit, the click handler stands in, so pressHandler() and the
    // event's pressed field still name the held control.
    pressHandler_ = press ? press : clickHandler_.get();
    dragHandler_ = findPointerHandler(hit, kDragKinds);
    deliver(pressHandler_.live(), PointerKind::Down, event(hit, delta));
}

void EventSystem::pointerUp(Vec2 p) {
    // A release at a new place first counts as a move, which may still begin a drag and cancel the
    // press.
    if (p != position_) pointerMove(p);
    if (!down_) return;
    Node* hit = hitTest(p);
    // Built before the reset below, so the handlers still see which node was pressed and whether a
    // drag was on.
    PointerEvent e = event(hit, {});
    Node* press = pressHandler_.live();
    Node* click = clickHandler_.live();
    Node* drag = dragHandler_.live();
    bool dragged = dragging_;
    // The gesture is closed before any handler runs, so one that asks for isPointerDown() or sends
    // new input finds no half-finished state.
    down_ = false;
    dragging_ = false;
    pressHandler_.reset();
    clickHandler_.reset();
    dragHandler_.reset();
    // The Up handler may destroy these nodes, so they are held as references for the later events.
    NodeRef clickRef = click, dragRef = drag;
    deliver(press, PointerKind::Up, e);
    // The release need not hit the same node as the press: pressing a button's label and releasing
    // on its icon still clicks the button.
    if (eligibleForClick_ && clickRef.live() && hit && hit->isSelfOrDescendantOf(*clickRef.live()))
        deliver(clickRef.live(), PointerKind::Click, e);
    if (dragged) {
        // Handlers above may have changed what lies under the pointer.
        Node* under = hitTest(p);
        e.hit = under;
        deliver(findPointerHandler(under, uint32_t(PointerKind::Drop)), PointerKind::Drop, e);
        deliver(dragRef.live(), PointerKind::EndDrag, e);
    }
}

void EventSystem::pointerLeave() { updateHover(nullptr, {}); }

void EventSystem::wheel(Vec2 notches) {
    // The wheel brings no position of its own, so the last known pointer position is used.
    Node* hit = hitTest(position_);
    PointerEvent e = event(hit, {});
    e.scrollDelta = notches;
    deliver(findPointerHandler(hit, uint32_t(PointerKind::Scroll)), PointerKind::Scroll, e);
}

TextInputTarget* EventSystem::focusedTarget() const {
    // acceptsFocus() is asked each time, so a field that stops accepting after it got the focus
    // receives no more text, and keys go to onKey instead.
    return focused_.live() && focusedTarget_ && focusedTarget_->acceptsFocus() ? focusedTarget_ : nullptr;
}

void EventSystem::focus(Node* node) {
    auto [field, target] = textTargetOf(node);
    setFocus(field, target);
}

void EventSystem::setFocus(Node* node, TextInputTarget* target) {
    // The raw target pointer is used only while its node lives; a field whose node is gone gets no
    // focusLost().
    TextInputTarget* old = focused_.live() ? focusedTarget_ : nullptr;
    if (old == target) return;
    // Recorded before the callbacks, so focusLost() already finds the new owner in focused().
    focused_ = node;
    focusedTarget_ = target;
    if (old) old->focusLost();
    if (target) target->focusGained();
    // Moving from one field to another leaves both sides of the test true, so the platform's text
    // input stays open without a call.
    if (onTextInputActive && (old != nullptr) != (target != nullptr)) onTextInputActive(target != nullptr);
}

void EventSystem::textInput(std::string_view utf8) {
    if (TextInputTarget* t = focusedTarget()) t->textInput(utf8);
}

void EventSystem::key(Key k) {
    if (TextInputTarget* t = focusedTarget()) {
        // A true result means the field is done with the focus. Either way the key ends here and
        // does not reach onKey.
        if (t->keyInput(k)) setFocus(nullptr, nullptr);
        return;
    }
    onKey.invoke(k);
}

}  // namespace engine
