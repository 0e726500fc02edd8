#pragma once
// The scene: its root nodes ("Canvas", "RootObject" ...) and the frame step.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

  private:
    std::unique_ptr<Node> holder_;
    std::vector<Behaviour*> updateList_;  // reused every frame
};

}  // namespace engine
