#include "heroes/card_script.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "frame/manager.h"

namespace NsHeroes {
namespace {

// How the lifted card looks while it follows the pointer.
constexpr float kLiftScale = 1.08f;
constexpr float kLiftAlpha = 0.8f;
// The glowing frame laid over the slot the card would land in.
const char* const kTargetFrame = "Arts/ui/select";
constexpr float kMarkOutset = 20;  // the frame shows round a card lying over the slot

bool IsSlot(const engine::Node* node) { return node && (node->tag() == kBagSlotTag || node->tag() == kUseSlotTag); }

// The slot a drop on this node means: a slot itself, or a part of a card in a slot.
engine::Node* DropSlot(engine::Node* hit) {
    if (!hit) return nullptr;
    if (IsSlot(hit)) return hit;
    engine::Node* card = hit->parent();
    engine::Node* slot = card ? card->parent() : nullptr;
    return card && card->tag() == kCardTag && IsSlot(slot) ? slot : nullptr;
}

}  // namespace

void CardScript::Init() {
    engine::Node* slot = node().parent();
    oldParentTransform = slot;
    oldTag = slot ? slot->tag() : std::string();
    oldIndex = slot ? slot->siblingIndex() : -1;
    engine::Node* area = slot ? slot->parent() : nullptr;
    moveTransform = area ? area->parent() : nullptr;
    if (!node().getComponent<engine::CanvasGroup>()) node().addComponent<engine::CanvasGroup>();
}

void CardScript::SetCatchesPointer(bool on) {
    if (auto* group = node().getComponent<engine::CanvasGroup>()) {
        group->setBlocksRaycasts(on);
        group->setAlpha(on ? 1.0f : kLiftAlpha);
    }
}

void CardScript::OnBeginDrag(const engine::PointerEvent& e) {
    if (!oldParentTransform.live() || !moveTransform.live()) return;
    dragging_ = true;
    SetCatchesPointer(false);
    // Lifted out of the slot with a fixed size, drawn last in the area.
    slotRect_ = node().rectTransform();
    engine::RectTransform lifted;
    lifted.size = node().rectSize();
    lifted.scale = {kLiftScale, kLiftScale};
    node().setRectTransform(lifted);
    node().setParent(moveTransform.live());
    node().setWorldPivot(e.position);
}

void CardScript::OnDrag(const engine::PointerEvent& e) {
    if (!dragging_) return;
    node().setWorldPivot(e.position);
    MarkTarget(DropSlot(e.hit));
}

void CardScript::MarkTarget(engine::Node* slot) {
    engine::Node* area = moveTransform.live();
    if (!area) return;
    if (!marker_.live()) {
        engine::Node& marker = area->createChild("落点");
        auto& image = marker.addComponent<engine::Image>();
        image.setSprite(NS_UF::Manager::Instance().ResourceDict->GetResSprite(kTargetFrame));
        image.setBorder({32, 32, 32, 32});
        image.setRaycastTarget(false);
        marker_ = &marker;
        node().setAsLastSibling();  // the card stays above the mark
    }
    engine::Node& marker = *marker_.live();
    marker.setActive(slot != nullptr);
    if (!slot) return;
    const engine::RectF r = slot->worldRect();
    marker.setSize(slot->rectSize() + engine::Vec2{kMarkOutset, kMarkOutset});
    marker.setWorldPivot({r.x + r.w / 2, r.y + r.h / 2});
}

void CardScript::BackToSlot() {
    if (engine::Node* slot = oldParentTransform.live()) node().setParent(slot);
    node().setRectTransform(slotRect_);
}

void CardScript::OnEndDrag(const engine::PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    MarkTarget(nullptr);
    BackToSlot();
    SetCatchesPointer(true);
    if (std::optional<CardSlot> to = DropTarget(e.hit); to && onMoved) onMoved(CardSlot{oldTag, oldIndex}, *to);
}

std::optional<CardSlot> CardScript::DropTarget(engine::Node* hit) {
    engine::Node* slot = DropSlot(hit);
    if (!slot) return std::nullopt;
    return CardSlot{slot->tag(), slot->siblingIndex()};
}

}  // namespace NsHeroes
