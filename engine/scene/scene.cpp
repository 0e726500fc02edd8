#include "engine/scene/scene.h"

#include <array>

#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"

namespace engine {
namespace {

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
    // The behaviours live as the pass begins. Handlers may create, move or
    // destroy nodes and switch others on or off: each entry re-checks that it
    // is still live, and one that comes alive during the pass waits for the
    // next frame. Nodes destroyed this frame are only freed at its end.
    const std::vector<Component*>& live = listed(behaviours_);
    if (behaviours_.version() != updateListVersion_) {  // else it holds them already
        updateList_.assign(live.begin(), live.end());
        updateListVersion_ = behaviours_.version();
    }
    for (Component* c : updateList_) {
        auto* b = static_cast<Behaviour*>(c);
        if (!b->isLive() || (extraStep && b->realTime_)) continue;
        if (!b->started_) {
            b->started_ = true;
            b->start();
            if (!b->isLive()) continue;
        }
        b->update(dt);
    }
}

// With no live layout the walk would call nothing: a battle field has none.
void Scene::layout() {
    if (!listed(layouts_).empty()) layoutTree(*holder_);
}

void Scene::step(float dt, Physics* physics) {
    update(dt);
    layout();
    if (physics) physics->step(*this);
    Node::freeDestroyed();
}

void Scene::clear() {
    while (holder_->childCount() > 0) holder_->child(holder_->childCount() - 1)->destroy();
}

void Scene::noteLiveChange(Component& c, bool live) {
    if (shapeChanged_) return;  // relist() will find it as it is
    for (HierarchyList* list : lists()) {
        if (!(c.traits() & list->trait())) continue;
        if (live)
            list->insert(c);
        else
            list->erase(c);
    }
}

const std::vector<Component*>& Scene::listed(HierarchyList& list) {
    if (shapeChanged_) relist();
    return list.items();
}

void Scene::relist() {
    shapeChanged_ = false;
    for (HierarchyList* list : lists()) list->clear();
    std::array<size_t, kLists> totals{};
    uint32_t next = 0;
    number(*holder_, next, totals);
    // Room for every one of them to come alive: switching nodes on until the
    // next change of shape makes nothing new.
    for (size_t k = 0; k < kLists; ++k) lists()[k]->reserve(totals[k]);
    updateList_.reserve(totals[0]);
}

void Scene::number(Node& node, uint32_t& next, std::array<size_t, kLists>& totals) {
    if (!node.subtreeHasTrait(kListedTraits)) return;
    if (node.hasTrait(kListedTraits)) {
        for (auto& c : node.components()) {
            c->hierarchyOrder_ = next++;
            for (size_t k = 0; k < kLists; ++k) {
                if (!(c->traits() & lists()[k]->trait())) continue;
                ++totals[k];
                if (c->isLive()) lists()[k]->append(*c);
            }
        }
    }
    for (size_t i = 0; i < node.childCount(); ++i) number(*node.child(i), next, totals);
}

}  // namespace engine
