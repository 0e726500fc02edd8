/*
 * Walks from a node up through its ancestors and stops at the first enabled group that is not
 * interactable; disabled groups have no say.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/node.h"

namespace engine {

bool CanvasGroup::interactableAt(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->hasTrait(kTraitCanvasGroup)) continue;
        for (auto& c : n->components()) {
            if (!(c->traits() & kTraitCanvasGroup) || !c->enabled()) continue;
            if (!static_cast<const CanvasGroup*>(c.get())->interactable()) return false;
        }
    }
    return true;
}

}  // namespace engine
