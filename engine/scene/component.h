#pragma once
// The base of everything attached to a node. A component lives exactly as long
// as its node: there is no removal, only enabling and disabling.
#include <cstdint>

namespace engine {

class Node;

// What a component is, so the frame passes can skip nodes without casting.
enum ComponentTrait : uint32_t {
    kTraitBehaviour = 1 << 0,
    kTraitGraphic = 1 << 1,
    kTraitRectMask = 1 << 2,
    kTraitCanvasGroup = 1 << 3,
    kTraitLayout = 1 << 4,
    kTraitCollider = 1 << 5,
};

class Component {
  public:
    explicit Component(uint32_t traits = 0) : traits_(traits) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool isLive() const { return live_; }
    uint32_t traits() const { return traits_; }
    // Its place in the hierarchy order of its scene, as last numbered (see HierarchyList).
    uint32_t hierarchyOrder() const { return hierarchyOrder_; }

    // Called once after the component is attached and configured (for a
    // template: after every node reference of the template is bound).
    virtual void awake() {}
    // Layout components: called each frame before drawing, parents first.
    virtual void rebuildLayout() {}

  protected:
    // The live state changed (Behaviour turns this into onEnable/onDisable).
    virtual void liveChanged(bool /*live*/) {}

  private:
    friend class Node;
    friend class Scene;
    void refreshLive();

    Node* node_ = nullptr;
    uint32_t traits_;
    uint32_t hierarchyOrder_ = 0;
    bool enabled_ = true;
    bool live_ = false;
};

}  // namespace engine
