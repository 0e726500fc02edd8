/*
 * Keeps a tree of owned nodes together with the values cached from its shape: sibling indices,
 * active lists, trait masks, activity flags and world frames. insertChild and takeChild carry out
 * moves between parents and repair the caches that such a move upsets. Activity flows down from a
 * parent, first as flags over the subtree and then as component callbacks, while trait bits flow
 * up to the ancestors. World frames are worked out on demand and dropped when a rect or a parent
 * changes. A destroyed node is switched off, taken from its parent and held until freeDestroyed
 * runs.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Destroyed nodes wait here until the end of the frame (of this thread's engine).
std::vector<std::unique_ptr<Node>>& graveyard() {
    static thread_local std::vector<std::unique_ptr<Node>> nodes;
    return nodes;
}

}  // namespace

NodeRef::NodeRef(Node* node) {
    if (!node) return;
    // References to one node share a single handle, made on first demand, so the node's destructor
    // can clear them together with one write.
    if (!node->handle_) node->handle_ = std::make_shared<Handle>(Handle{node});
    handle_ = node->handle_;
}

Node* NodeRef::live() const {
    Node* n = get();
    return n && !n->destroyed() ? n : nullptr;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (traits() & kTraitCanvasGroup) Node::noteGroupChange();
    if (node_) refreshLive();
}

void Component::refreshLive() {
    bool live = enabled_ && node_ && node_->activeInHierarchy();
    if (live == live_) return;
    // Stored before the callbacks, so a handler that leads back here with the same state returns
    // at the comparison above instead of reporting the change twice.
    live_ = live;
    if (node_ && (traits_ & Scene::kListedTraits))
        if (Scene* s = node_->scene()) s->noteLiveChange(*this, live);
    liveChanged(live);
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // References go null before the children and components are torn down, so their destructors
    // get null from a NodeRef rather than a half-freed node.
    if (handle_) handle_->node = nullptr;
    // Children go first: their components may still talk to ours (a toggle to its group).
    children_.clear();
    components_.clear();
}

Node& Node::addChild(std::unique_ptr<Node> child) {
    assert(child && !child->parent_);
    Node& ref = *child;
    insertChild(std::move(child), children_.size());
    return ref;
}

Node& Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

void Node::insertChild(std::unique_ptr<Node> child, size_t index) {
    child->parent_ = this;
    // A frame worked out while the child had no parent was based on the design size, so it no
    // longer holds here.
    child->forgetFrame();
    Node* raw = child.get();
    children_.insert(children_.begin() + std::min(index, children_.size()), std::move(child));
    relistChildren();
    addSubtreeTraits(raw->subtreeTraits_);
    // Comes last because it can run component code, which then finds the child linked, numbered
    // and counted in the trait masks.
    raw->refreshActivity();
}

// Leaves the activity flags as they were; detach and insertChild refresh them afterwards. A move
// between two active parents thus ends with the same flags and does not switch components off and
// on again.
std::unique_ptr<Node> Node::takeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    assert(it != children_.end());
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    relistChildren();
    owned->parent_ = nullptr;
    owned->forgetFrame();
    // Must follow the erase, or the bits of the departing child would still be counted.
    recomputeSubtreeTraits();
    return owned;
}

std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    auto owned = parent_->takeChild(this);
    // Without a parent the node counts as being under an active one, so a node that was off only
    // because of its old parent becomes active here.
    refreshActivity();
    return owned;
}

void Node::setParent(Node* newParent, bool keepWorldPosition) {
    // A node outside any tree belongs to whoever holds it: use addChild instead.
    if (!parent_) return;
    if (!newParent) {
        Scene* s = scene();
        if (!s) return;
        newParent = &s->holder();
    }
    // Moving a node below itself would cut a closed loop off from the tree, so that request is
    // ignored. So is a move to the present parent, which leaves the sibling order alone.
    if (newParent == parent_ || newParent->isSelfOrDescendantOf(*this)) return;
    // Measured before the move, since afterwards the same rect resolves against a different
    // parent.
    Vec2 pivot = worldPivot();
    auto owned = parent_->takeChild(this);
    newParent->insertChild(std::move(owned), newParent->children_.size());
    if (keepWorldPosition) setWorldPivot(pivot);
}

Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        // For "A/B" the segment is "A" and "B" remains. Only the first child with a matching name
        // is followed, without trying later namesakes, and a missing segment ends the loop with
        // null.
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (auto& c : at->children_) {
            if (c->name_ == segment) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<Node*>(at);
}

int Node::siblingIndex() const { return parent_ ? int(indexInParent_) : 0; }

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = siblingIndex();
    // A negative or too large index means last. The index is the final place after removal: in A B
    // C D, moving 1 to 3 leaves A C D and then gives A C D B.
    int to = index < 0 || index >= int(siblings.size()) ? int(siblings.size()) - 1 : index;
    if (from == to) return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
    parent_->relistChildren();
}

void Node::relistChildren() {
    noteGroupChange();
    if (Scene* s = scene()) s->noteShapeChange();
    activeChildren_.clear();
    activeChildren_.reserve(children_.size());  // so that switching children on never allocates
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->indexInParent_ = i;
        if (children_[i]->activeSelf_) activeChildren_.push_back(children_[i].get());
    }
}

void Node::listActiveChild(Node* child, bool active) {
    // The list is sorted by indexInParent_, so a binary search finds the place: with 0, 2 and 5
    // listed, child 3 goes in before 5. This relies on relistChildren having renumbered the
    // siblings after the last change of order.
    auto at = std::lower_bound(activeChildren_.begin(), activeChildren_.end(), child->indexInParent_,
                               [](const Node* n, size_t index) { return n->indexInParent_ < index; });
    const bool listed = at != activeChildren_.end() && *at == child;
    if (active && !listed)
        activeChildren_.insert(at, child);
    else if (!active && listed)
        activeChildren_.erase(at);
}

bool Node::isSelfOrDescendantOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

Scene* Node::scene() const {
    // Follows parent_ and not parent(), which hides the holder that knows the scene. Outside a
    // scene the topmost node has no holderOf_, so the result is null.
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    return top->holderOf_;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ++switchGeneration_;
    if (parent_) parent_->listActiveChild(this, active);
    refreshActivity();
}

void Node::refreshActivity() {
    // The lists of changed components are kept from call to call (one per
    // nesting level, as a callback may switch other nodes), so that pooled
    // nodes switched on and off every frame make nothing new.
    static thread_local std::vector<std::vector<Component*>> lists;
    static thread_local size_t depth = 0;
    struct Level {
        size_t& d;
        explicit Level(size_t& depth) : d(depth) { ++d; }
        ~Level() { --d; }
    };
    // Read before the level is raised: the outermost call uses list 0 and a call made from one of
    // its callbacks uses list 1, so clearing the inner list leaves the outer walk intact.
    const size_t at = depth;
    if (lists.size() <= at) lists.resize(at + 1);
    lists[at].clear();
    Level level(depth);
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    propagateActivity(parentActive, lists[at]);
    // Callbacks run after every flag is right, and each re-checks its own state.
    // By index: a nested call may grow the outer list of lists.
    for (size_t i = 0; i < lists[at].size(); ++i) lists[at][i]->refreshLive();
}

void Node::propagateActivity(bool parentActive, std::vector<Component*>& changed) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    // Flags below depend on this one, so an unchanged value lets the whole branch be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_)
        if (c->isLive() != (c->enabled() && now)) changed.push_back(c.get());
    for (auto& ch : children_) ch->propagateActivity(now, changed);
}

// Marks the descendants too, so NodeRef::live() gives null for them at once although they are
// freed later.
void Node::markDestroyed() {
    destroyed_ = true;
    for (auto& ch : children_) ch->markDestroyed();
}

void Node::destroy() {
    if (destroyed_) return;
    // Marking comes first so that the refresh works out "inactive", and so that a handler calling
    // destroy() again returns at the check above.
    markDestroyed();
    refreshActivity();
    // An onDisable handler may already have moved or destroyed us.
    if (parent_) graveyard().push_back(parent_->takeChild(this));
}

void Node::freeDestroyed() {
    // Freeing may destroy more nodes (a component's destructor); loop until quiet.
    while (!graveyard().empty()) {
        // The batch is moved out so that nodes destroyed by these destructors land in a separate
        // list, not in the one being cleared.
        auto batch = std::move(graveyard());
        graveyard().clear();
        batch.clear();
    }
}

size_t Node::pendingDestroyed() { return graveyard().size(); }

Component& Node::attachComponent(std::unique_ptr<Component> component, bool wake) {
    Component& c = *component;
    c.node_ = this;
    traits_ |= c.traits();
    addSubtreeTraits(c.traits());
    if (c.traits() & kTraitCanvasGroup) noteGroupChange();
    if (c.traits() & Scene::kListedTraits)
        if (Scene* s = scene()) s->noteShapeChange();
    // Stored before awake(), which can then find the component on its node. The reference c stays
    // valid when the vector grows, as the vector holds pointers.
    components_.push_back(std::move(component));
    if (wake) {
        c.awake();
        c.refreshLive();
    }
    return c;
}

void Node::addSubtreeTraits(uint32_t traits) {
    // An ancestor's mask includes the masks below it, so the climb can stop at the first node that
    // already has all the bits.
    for (Node* n = this; n && (n->subtreeTraits_ | traits) != n->subtreeTraits_; n = n->parent_)
        n->subtreeTraits_ |= traits;
}

void Node::recomputeSubtreeTraits() {
    // Bits may have to disappear, so each mask is rebuilt from the node's own traits and its
    // children. Once a mask comes out unchanged, the ancestors' masks are still right.
    for (Node* n = this; n; n = n->parent_) {
        uint32_t traits = n->traits_;
        for (auto& c : n->children_) traits |= c->subtreeTraits_;
        if (traits == n->subtreeTraits_) return;
        n->subtreeTraits_ = traits;
    }
}

Vec2 Node::parentRectSize() const { return parent_ ? parent_->rectSize() : Scene::kDesignSize; }

void Node::resolve(Vec2& size, WorldXf& xf) const {
    if (!frameKnown_) {
        // These defaults serve the top of the tree; otherwise the parent's frame overwrites them,
        // and gets cached on the way.
        Vec2 parentSize = Scene::kDesignSize;
        WorldXf parentXf;
        if (parent_) parent_->resolve(parentSize, parentXf);
        frameSize_ = rect_.resolvedSize(parentSize);
        frameXf_ = parentXf.child(rect_, parentSize, frameSize_);
        frameKnown_ = true;
    }
    size = frameSize_;
    xf = frameXf_;
}

void Node::forgetFrame() {
    if (!frameKnown_) return;
    frameKnown_ = false;
    ++frameVersion_;
    for (auto& c : children_) c->forgetFrame();
}

Vec2 Node::rectSize() const { return rect_.resolvedSize(parentRectSize()); }

void Node::setRectSize(Vec2 size) {
    // The span is the part of the size that the anchors supply. With a parent 200 wide and anchors
    // 0 and 1 it is 200, so asking for 150 stores -50.
    Vec2 span = (rect_.anchorMax - rect_.anchorMin).scaled(parentRectSize());
    setSize(size - span);
}

void Node::setInsets(float left, float top, float right, float bottom) {
    setAnchors({0, 0}, {1, 1});
    setSize({-(left + right), -(top + bottom)});
    // Uses the size set just above. With left 10, right 30 and pivot 0.5, the width is -40 and x
    // becomes 10 - 20 = -10.
    setPosition({left + rect_.size.x * rect_.pivot.x, top + rect_.size.y * rect_.pivot.y});
}

WorldXf Node::worldXf() const {
    Vec2 size;
    WorldXf xf;
    resolve(size, xf);
    return xf;
}

RectF Node::worldRect() const {
    Vec2 size;
    WorldXf xf;
    resolve(size, xf);
    return xf.rect(size);
}

Vec2 Node::worldPivot() const {
    Vec2 size;
    WorldXf xf;
    resolve(size, xf);
    return xf.apply(size.scaled(rect_.pivot));
}

void Node::setWorldPivot(Vec2 point) {
    Vec2 now = worldPivot();
    // The distance is in world units but the position is in the parent's: at a parent scale of 2,
    // a point 10 to the right moves the position by 5.
    Vec2 parentScale = parent_ ? parent_->worldXf().scale : Vec2{1, 1};
    setPosition(rect_.position + Vec2{(point.x - now.x) / parentScale.x, (point.y - now.y) / parentScale.y});
}

}  // namespace engine
