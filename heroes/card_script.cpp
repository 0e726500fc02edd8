#include "heroes/card_script.h"

#include "engine/ui/canvas_group.h"

namespace NsHeroes {
namespace {

// How the lifted card looks while it follows the pointer.
constexpr float kLiftScale = 1.08f;
constexpr float kLiftAlpha = 0.9f;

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
    if (dragging_) node().setWorldPivot(e.position);
}

void CardScript::BackToSlot() {
    if (engine::Node* slot = oldParentTransform.live()) node().setParent(slot);
    node().setRectTransform(slotRect_);
}

void CardScript::OnEndDrag(const engine::PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    BackToSlot();
    SetCatchesPointer(true);
    if (std::optional<CardSlot> to = DropTarget(e.hit); to && onMoved) onMoved(CardSlot{oldTag, oldIndex}, *to);
}

std::optional<CardSlot> CardScript::DropTarget(const engine::Node* hit) {
    if (!hit) return std::nullopt;
    if (hit->tag() == kBagSlotTag || hit->tag() == kUseSlotTag) return CardSlot{hit->tag(), hit->siblingIndex()};
    const engine::Node* card = hit->parent();
    const engine::Node* slot = card ? card->parent() : nullptr;
    if (card && slot && card->tag() == kCardTag && (slot->tag() == kBagSlotTag || slot->tag() == kUseSlotTag))
        return CardSlot{slot->tag(), slot->siblingIndex()};
    return std::nullopt;
}

}  // namespace NsHeroes
