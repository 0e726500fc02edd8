#pragma once
// The drag handler on a role card view. While dragged, the card is drawn
// above both card areas and follows the pointer; it lets the pointer through
// so that what lies under it can be found. On release it goes back into its
// own slot, and when the pointer was over a slot, or over a part of another
// card, it tells the panel where from and where to.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

namespace NsHeroes {

inline const std::string kCardTag = "user_card";
inline const std::string kUseSlotTag = "useRole";
inline const std::string kBagSlotTag = "BagRole";

// A slot by its kind (kUseSlotTag or kBagSlotTag) and its index among its siblings.
struct CardSlot {
    std::string tag;
    int index = -1;
    friend bool operator==(const CardSlot&, const CardSlot&) = default;
};

class CardScript : public engine::Behaviour {
  public:
    CardScript() { handlePointer(engine::kDragKinds); }

    // Captures the slot the card sits in (its parent) and the area it is drawn
    // in while dragged (the slot's grandparent). Called once the view is placed.
    void Init();

    void OnBeginDrag(const engine::PointerEvent& e);
    void OnDrag(const engine::PointerEvent& e);
    void OnEndDrag(const engine::PointerEvent& e);

    // The slot a drop on this node means: a slot itself, or a part of a card
    // lying in a slot (not the card's root). Nothing for anything else.
    static std::optional<CardSlot> DropTarget(engine::Node* hit);

    engine::NodeRef oldParentTransform;
    std::string oldTag;
    int oldIndex = -1;
    engine::NodeRef moveTransform;
    // A drop on a slot: from the card's own slot to the target slot.
    std::function<void(const CardSlot& from, const CardSlot& to)> onMoved;

    void onBeginDrag(const engine::PointerEvent& e) override { OnBeginDrag(e); }
    void onDrag(const engine::PointerEvent& e) override { OnDrag(e); }
    void onEndDrag(const engine::PointerEvent& e) override { OnEndDrag(e); }

  private:
    void SetCatchesPointer(bool on);
    void BackToSlot();
    // Marks the slot the card is over (null: none).
    void MarkTarget(engine::Node* slot);

    engine::RectTransform slotRect_;
    bool dragging_ = false;
    engine::NodeRef marker_;
};

}  // namespace NsHeroes
