#pragma once
// A scene node: name, tag, active flag, a rect transform, ordered children and
// components. Nodes own their children; a scene owns its roots.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Scene;
class Node;

// A weak reference: becomes null when the node is freed. Systems and widgets
// that remember a node across frames hold one of these.
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(Node* node);  // NOLINT: a raw node converts freely
    Node* get() const { return handle_ ? handle_->node : nullptr; }
    // The node, unless it is freed or already destroyed.
    Node* live() const;
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const NodeRef& o) const { return get() == o.get(); }
    void reset() { handle_.reset(); }

    struct Handle {
        Node* node;
    };

  private:
    std::shared_ptr<Handle> handle_;
};

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // --- hierarchy ---
    // Null for a scene root and for a node outside any tree.
    Node* parent() const { return parent_ && !parent_->holderOf_ ? parent_ : nullptr; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // The children that are switched on, in sibling order. The frame passes walk
    // these, so that a pool of hundreds of parked nodes costs them nothing.
    const std::vector<Node*>& activeChildren() const { return activeChildren_; }
    // Appends the child (taking it from nowhere: it must not have a parent).
    Node& addChild(std::unique_ptr<Node> child);
    Node& createChild(std::string name);
    // Moves this node under newParent (last child). Null makes it a root of its
    // scene. keepWorldPosition keeps the pivot where it is on screen.
    void setParent(Node* newParent, bool keepWorldPosition = false);
    // Takes the node out of its parent without destroying it.
    std::unique_ptr<Node> detach();
    // "A/B/C": first child with each name, inactive children included. "" is this node.
    Node* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(-1); }
    // True for this node itself and for everything below it.
    bool isSelfOrDescendantOf(const Node& ancestor) const;
    Scene* scene() const;
    NodeRef ref() { return NodeRef(this); }

    // --- activity and destruction ---
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Detaches the node at once (no longer found, drawn, hit or stepped) and
    // frees it at the end of the frame, so a handler may destroy its own view.
    // A node outside any tree is only deactivated: its owner frees it.
    void destroy();
    bool destroyed() const { return destroyed_; }
    // Frees every destroyed node; the frame calls this at its end.
    static void freeDestroyed();
    static size_t pendingDestroyed();

    // --- rect transform ---
    // Every change of the rect goes through these, so that the world frame
    // kept below (see resolve) is forgotten for this node and those under it.
    const RectTransform& rectTransform() const { return rect_; }
    void setRectTransform(const RectTransform& rt) { changeRect(rect_, rt); }
    void setAnchors(Vec2 min, Vec2 max) { setAnchorMin(min), setAnchorMax(max); }
    void setAnchorMin(Vec2 v) { changeRect(rect_.anchorMin, v); }
    void setAnchorMax(Vec2 v) { changeRect(rect_.anchorMax, v); }
    void setPivot(Vec2 v) { changeRect(rect_.pivot, v); }
    void setPosition(Vec2 v) { changeRect(rect_.position, v); }
    void setSize(Vec2 v) { changeRect(rect_.size, v); }
    void setScale(Vec2 v) { changeRect(rect_.scale, v); }
    Vec2 position() const { return rect_.position; }
    Vec2 size() const { return rect_.size; }
    // Stretches over the parent rect leaving the given margins.
    void setInsets(float left, float top, float right, float bottom);
    // The resolved size of the rect (in the node's own, unscaled units).
    Vec2 rectSize() const;
    // Sets size (or size delta) so that rectSize() becomes the given size.
    void setRectSize(Vec2 size);
    RectF worldRect() const;
    WorldXf worldXf() const;
    // rectSize() and worldXf() in one walk up the tree.
    void worldFrame(Vec2& size, WorldXf& xf) const {
        if (!frameKnown_) return resolve(size, xf);
        size = frameSize_;
        xf = frameXf_;
    }
    // Moves on whenever the world frame is forgotten: while it stays, the frame
    // worldFrame() gave is still the node's.
    uint32_t frameVersion() const { return frameVersion_; }
    Vec2 worldPivot() const;
    // Moves the node so that its pivot lands on a design-space point.
    void setWorldPivot(Vec2 point);

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attachComponent(std::move(component));
        return result;
    }
    // Attaches and, unless wake is false, calls awake() and enables it.
    Component& attachComponent(std::unique_ptr<Component> component, bool wake = true);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This node and its descendants, depth first; inactive ones only on request.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This node and its ancestors, nearest first.
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent())
            if (T* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool hasTrait(uint32_t trait) const { return (traits_ & trait) != 0; }
    // This node or one below it has a component of the trait: the frame passes
    // skip whole subtrees that hold nothing for them.
    bool subtreeHasTrait(uint32_t trait) const { return (subtreeTraits_ & trait) != 0; }

    // Moves on whenever a node may have a different input group above it: a
    // group switched, enabled or added, or a node moved in the tree. Widgets
    // redraw their look only then instead of walking to the root every frame.
    static unsigned groupGeneration() { return groupGeneration_; }
    static void noteGroupChange() { ++groupGeneration_; }
    // Moves on whenever any node is switched on or off (activeSelf): what was
    // found by looking at nodes' own switches still holds while it stays.
    static unsigned switchGeneration() { return switchGeneration_; }

  private:
    friend class Scene;
    friend class NodeRef;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<Node> takeChild(Node* child);
    void insertChild(std::unique_ptr<Node> child, size_t index);
    void refreshActivity();
    // Renumbers the children and lists the active ones again, and tells the
    // scene its shape changed: after a child is added, taken or moved (rare);
    // switching one on or off only adds or drops it.
    void relistChildren();
    void listActiveChild(Node* child, bool active);
    void propagateActivity(bool parentActive, std::vector<Component*>& changed);
    void markDestroyed();
    void addSubtreeTraits(uint32_t traits);
    void recomputeSubtreeTraits();
    // The world frame, worked out from the top of the tree down once and kept
    // until this node's rect, an ancestor's rect or the node's place in the
    // tree changes: a fighter that stands still costs the frame passes nothing.
    // A node's frame is known only while its parent's is, so forgetting stops
    // at the first node already forgotten.
    void resolve(Vec2& size, WorldXf& xf) const;
    void forgetFrame();
    // Sets a part of rect_ and forgets the frame if a bit of it moved (a
    // layout setting the same values again keeps what is known).
    template <class T>
    void changeRect(T& part, const T& value) {
        if (std::memcmp(&part, &value, sizeof part) == 0) return;
        part = value;
        forgetFrame();
    }
    Vec2 parentRectSize() const;

    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    Scene* holderOf_ = nullptr;  // set only on a scene's hidden holder of the roots
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<Node*> activeChildren_;  // by indexInParent_
    size_t indexInParent_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<NodeRef::Handle> handle_;
    RectTransform rect_;
    mutable Vec2 frameSize_;
    mutable WorldXf frameXf_;
    mutable bool frameKnown_ = false;
    uint32_t frameVersion_ = 0;
    uint32_t traits_ = 0;
    uint32_t subtreeTraits_ = 0;  // traits_ and those of every descendant
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    static inline thread_local unsigned groupGeneration_ = 0;  // a scene lives on one thread
    static inline thread_local unsigned switchGeneration_ = 0;
};

}  // namespace engine
