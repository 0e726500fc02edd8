#pragma once
// The scene: its root nodes ("Canvas", "RootObject" ...) and the frame step.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/hierarchy_list.h"
#include "engine/scene/node.h"

namespace engine {

class Behaviour;
class Physics;

class Scene {
  public:
    // The portrait design resolution every template is laid out for.
    static constexpr Vec2 kDesignSize{1080, 1920};

    explicit Scene(Vec2 designSize = kDesignSize);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Vec2 designSize() const { return holder_->size(); }
    Node& addRoot(std::unique_ptr<Node> node) { return holder_->addChild(std::move(node)); }
    Node& createRoot(std::string name) { return holder_->createChild(std::move(name)); }
    size_t rootCount() const { return holder_->childCount(); }
    Node* root(size_t index) const { return holder_->child(index); }
    std::vector<Node*> roots() const;
    Node* findRoot(std::string_view name) const;
    // "Canvas/Panel/Button": the first segment names a root.
    Node* find(std::string_view path) const;
    // The hidden parent of the roots; its rect is the design area.
    Node& holder() { return *holder_; }
    const Node& holder() const { return *holder_; }

    // start() then update() on every live behaviour, in hierarchy order. An
    // extra step of a frame leaves out the behaviours that run in real time.
    void update(float dt, bool extraStep = false);
    // Lets layout groups place their children, parents before children.
    void layout();
    // One frame: update, layout, physics, then deferred destruction.
    void step(float dt, Physics* physics = nullptr);
    // Destroys every root.
    void clear();

    // The live colliders of the scene, in hierarchy order (every entry is a Collider).
    const std::vector<Component*>& liveColliders() { return listed(colliders_); }
    // Moves on whenever liveColliders() may hold something else (ask after it).
    uint64_t liveCollidersVersion() const { return colliders_.version(); }

    // Kept up to date by nodes and components (see HierarchyList): the tree or
    // a node's components changed, or a component went live or stopped.
    void noteShapeChange() { shapeChanged_ = true; }
    void noteLiveChange(Component& c, bool live);
    // The traits whose live components the scene keeps lists of.
    static constexpr uint32_t kListedTraits = kTraitBehaviour | kTraitCollider | kTraitLayout;

  private:
    static constexpr size_t kLists = 3;
    // The first is the behaviours': relist() sizes the update list by it.
    std::array<HierarchyList*, kLists> lists() { return {&behaviours_, &colliders_, &layouts_}; }
    const std::vector<Component*>& listed(HierarchyList& list);
    // Numbers every component in hierarchy order and lists the live ones again.
    void relist();
    void number(Node& node, uint32_t& next, std::array<size_t, kLists>& totals);

    // Declared before the holder, so that they outlive the nodes it frees.
    HierarchyList behaviours_{kTraitBehaviour};
    HierarchyList colliders_{kTraitCollider};
    HierarchyList layouts_{kTraitLayout};
    bool shapeChanged_ = true;
    std::vector<Component*> updateList_;  // this frame's behaviours, reused every frame
    uint64_t updateListVersion_ = ~uint64_t(0);  // behaviours_'s version it was copied at
    std::unique_ptr<Node> holder_;
};

}  // namespace engine
