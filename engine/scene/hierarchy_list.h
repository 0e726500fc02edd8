#pragma once
// The components of one trait that are live in a scene, in hierarchy order:
// a node's components in the order they were attached, then its children's,
// depth first, in sibling order. It is the order in which the frame steps
// behaviours and gathers bodies, so it decides which handler runs first and
// which contact is reported first; the game's results depend on it.
//
// The scene numbers every component in that order whenever the tree changes
// shape and lists the live ones again (Scene::relist). In between, a component
// that goes live or stops is put in or taken out by its number, so that a pool
// of bullets switched on and off every frame never makes the scene walk its tree.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class HierarchyList {
  public:
    explicit HierarchyList(uint32_t trait) : trait_(trait) {}

    uint32_t trait() const { return trait_; }
    const std::vector<Component*>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    // Moves on with every change of the list: while it stays, so do the items.
    uint64_t version() const { return version_; }

    // While the scene numbers its components: appended in the walk's order.
    void clear() { items_.clear(), ++version_; }
    void append(Component& c) { items_.push_back(&c), ++version_; }
    void reserve(size_t n) { items_.reserve(n); }

    // Between shape changes: in or out by the component's number.
    void insert(Component& c) {
        auto at = find(c);
        if (at == items_.end() || *at != &c) items_.insert(at, &c), ++version_;
    }
    void erase(Component& c) {
        auto at = find(c);
        if (at != items_.end() && *at == &c) items_.erase(at), ++version_;
    }

  private:
    std::vector<Component*>::iterator find(const Component& c) {
        return std::lower_bound(items_.begin(), items_.end(), c.hierarchyOrder(),
                                [](const Component* x, uint32_t order) { return x->hierarchyOrder() < order; });
    }

    uint32_t trait_;
    std::vector<Component*> items_;
    uint64_t version_ = 0;
};

}  // namespace engine
