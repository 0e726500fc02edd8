#include "engine/scene/scene.h"

#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"

namespace engine {
namespace {

void collectBehaviours(Node& node, std::vector<Behaviour*>& out) {
    if (!node.activeInHierarchy() || !node.subtreeHasTrait(kTraitBehaviour)) return;
    if (node.hasTrait(kTraitBehaviour)) {
        for (auto& c : node.components())
            if (c->isLive() && (c->traits() & kTraitBehaviour)) out.push_back(static_cast<Behaviour*>(c.get()));
    }
    for (Node* child : node.activeChildren()) collectBehaviours(*child, out);
}

void layoutTree(Node& node) {
    if (!node.activeInHierarchy() || !node.subtreeHasTrait(kTraitLayout)) return;
    if (node.hasTrait(kTraitLayout)) {
        for (auto& c : node.components())
            if (c->isLive() && (c->traits() & kTraitLayout)) c->rebuildLayout();
    }
    // By index: a layout may switch a child on or off.
    const auto& children = node.activeChildren();
    for (size_t i = 0; i < children.size(); ++i) layoutTree(*children[i]);
}

}  // namespace

Scene::Scene(Vec2 designSize) : holder_(std::make_unique<Node>("<scene>")) {
    holder_->holderOf_ = this;
    holder_->setAnchors({0, 0}, {0, 0});
    holder_->setPivot({0, 0});
    holder_->setSize(designSize);
}

Scene::~Scene() {
    clear();
    Node::freeDestroyed();
}

std::vector<Node*> Scene::roots() const {
    std::vector<Node*> out;
    for (size_t i = 0; i < holder_->childCount(); ++i) out.push_back(holder_->child(i));
    return out;
}

Node* Scene::findRoot(std::string_view name) const {
    for (size_t i = 0; i < holder_->childCount(); ++i)
        if (holder_->child(i)->name() == name) return holder_->child(i);
    return nullptr;
}

Node* Scene::find(std::string_view path) const { return path.empty() ? nullptr : holder_->find(path); }

void Scene::update(float dt, bool extraStep) {
    updateList_.clear();
    collectBehaviours(*holder_, updateList_);
    // Handlers may create, move or destroy nodes: each entry re-checks that it
    // is still live. Nodes destroyed this frame are only freed at its end.
    for (Behaviour* b : updateList_) {
        if (!b->isLive() || (extraStep && b->realTime_)) continue;
        if (!b->started_) {
            b->started_ = true;
            b->start();
            if (!b->isLive()) continue;
        }
        b->update(dt);
    }
}

void Scene::layout() { layoutTree(*holder_); }

void Scene::step(float dt, Physics* physics) {
    update(dt);
    layout();
    if (physics) physics->step(*this);
    Node::freeDestroyed();
}

void Scene::clear() {
    while (holder_->childCount() > 0) holder_->child(holder_->childCount() - 1)->destroy();
}

}  // namespace engine
