/*
 * Exercises the node tree and the scene that steps it, from plain nodes up to whole frames. The
 * node tests build small trees by hand and check lookup, sibling order, reparenting and rectangle
 * arithmetic with worked numbers. The scene tests hang logging behaviours on nodes and compare the
 * order of callbacks with an expected list. Two seeded random tests change a tree hundreds of
 * times and compare what the engine keeps between changes with a plain recomputation after each
 * step. Logs and flags are handed over as raw pointers, so they have to exist for as long as
 * callbacks can still arrive.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "tests/support/fresh_frame.h"

namespace engine {
namespace {

// Records its callbacks into a shared log, so order across nodes shows.
class Recorder : public Behaviour {
  public:
    // The log may be left out: the notes are then dropped, which suits tests that need a component
    // merely to be present.
    explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    std::function<void()> onUpdate;
    void start() override { note("start"); }
    void update(float) override {
        note("update");
        // Runs after the note, so "update" stands in the log ahead of anything the handler causes,
        // such as a "disable" from destroying its own node.
        if (onUpdate) onUpdate();
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }

  private:
    // An entry is the node's name, a colon and the callback, as in "b:start". The name is read at
    // the time of the call, so the node must still be reachable from the component then, even
    // while it is being destroyed.
    void note(const char* what) {
        if (log_) log_->push_back(node().name() + ":" + what);
    }
    std::vector<std::string>* log_;
};

// Sets a flag owned by the test when the component's memory is released. That tells real freeing
// apart from mere detaching, which leaves the flag false. The flag must still exist when the
// component goes.
struct Freed : Component {
    explicit Freed(bool* flag) : flag_(flag) {}
    ~Freed() override { *flag_ = true; }
    bool* flag_;
};

// Paths are walked one name at a time from the node asked, whether or not the nodes on the way are
// active: A is switched off before the lookups and is still found.
TEST(NodeTest, FindFollowsNamesIncludingInactiveChildren) {
    Node root("root");
    Node& a = root.createChild("A");
    a.createChild("B").createChild("C");
    Node& second = a.createChild("B");  // a later namesake is never chosen
    second.createChild("D");
    a.setActive(false);

    EXPECT_EQ(root.find("A/B/C")->name(), "C");
    // D exists, but under the second B. The search settles on the first B, which holds only C, and
    // does not back up to try the namesake.
    EXPECT_EQ(root.find("A/B/D"), nullptr);
    EXPECT_EQ(root.find("A/X"), nullptr);
    EXPECT_EQ(root.find(""), &root);
    // The namesake hidden from paths is still there and can be reached by its index.
    EXPECT_EQ(root.find("A")->child(1), &second);
}

TEST(NodeTest, SiblingOrderAndReparenting) {
    Node root("root");
    Node& a = root.createChild("a");
    Node& b = root.createChild("b");
    Node& c = root.createChild("c");
    // The order goes from a, b, c to b, c, a, which gives a the index 2.
    a.setAsLastSibling();
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(a.siblingIndex(), 2);
    // From b, c, a to c, b, a: the others close up behind the moved node and keep their own order.
    c.setSiblingIndex(0);
    EXPECT_EQ(root.child(0), &c);
    EXPECT_EQ(root.child(1), &b);

    // Leaves root with c and a; b now hangs below c, which sets up the cycle tried next.
    b.setParent(&c);
    EXPECT_EQ(b.parent(), &c);
    EXPECT_EQ(root.childCount(), 2u);
    c.setParent(&b);  // a cycle is refused
    // The refusal must leave the node where it was, not detached from its old parent.
    EXPECT_EQ(c.parent(), &root);
}

// The frame passes walk only the children that are switched on; the list must
// keep sibling order through every way a child comes, goes or moves.
TEST(NodeTest, ActiveChildrenKeepSiblingOrder) {
    Node root("root");
    std::vector<Node*> kids;
    for (const char* name : {"a", "b", "c", "d", "e"}) kids.push_back(&root.createChild(name));
    // Joins the one-letter names of the active children, so that a whole order can be compared as
    // one string.
    auto names = [&root] {
        std::string out;
        for (const Node* n : root.activeChildren()) out += n->name();
        return out;
    };
    EXPECT_EQ(names(), "abcde");
    kids[1]->setActive(false);
    kids[3]->setActive(false);
    EXPECT_EQ(names(), "ace");
    kids[3]->setActive(true);
    kids[1]->setActive(true);
    kids[1]->setActive(true);  // twice changes nothing
    EXPECT_EQ(names(), "abcde");
    // Moves a sibling while another is switched off. The full order becomes e, a, b, c, d, and
    // without a the active list reads "ebcd".
    kids[0]->setActive(false);
    kids[4]->setAsFirstSibling();
    EXPECT_EQ(names(), "ebcd");
    // a comes back between e and b, its place among all the siblings, and not at the end of the
    // active list.
    kids[0]->setActive(true);
    EXPECT_EQ(names(), "eabcd");
    Node& f = root.createChild("f");
    // Switched off as the last child, so f must stay out of the list until it is switched on below
    // and then follow b.
    f.setActive(false);
    kids[2]->destroy();
    // The returned pointer owns d from here on. Holding it in a local keeps the node alive, so its
    // absence from the list comes from detaching and not from being freed.
    auto detached = kids[3]->detach();
    EXPECT_EQ(names(), "eab");
    f.setActive(true);
    EXPECT_EQ(names(), "eabf");
    // Destroyed nodes wait until this call, so c is released here and does not linger into another
    // test.
    Node::freeDestroyed();
}

TEST(NodeTest, SetParentCanKeepTheWorldPosition) {
    Node root("root");
    root.setAnchors({0, 0}, {1, 1});
    root.setSize({0, 0});
    Node& left = root.createChild("left");
    left.setAnchors({0, 0}, {0, 0});
    left.setPosition({100, 100});
    Node& right = root.createChild("right");
    right.setAnchors({0, 0}, {0, 0});
    right.setPosition({600, 900});
    // A scale that differs from the old parent's makes the kept position harder: the local offset
    // has to be worked out through the scale of 2 as well as the shift to (600, 900).
    right.setScale({2, 2});
    Node& item = left.createChild("item");
    Vec2 before = item.worldPivot();

    // The second argument asks for the world position to be kept. The pivot is compared and not
    // the rectangle, since the new parent's scale may still change the size on screen.
    item.setParent(&right, true);
    Vec2 after = item.worldPivot();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

// One row of the table: a transform and the world rectangle it should give under the fixed parent.
// The transform lists the anchor minimum and maximum, pivot, position, size and scale, in that
// order.
struct RectCase {
    const char* name;
    RectTransform rt;
    RectF expected;
};

TEST(NodeTest, RectResolvesAnchorsPivotAndStretch) {
    // The parent covers (100, 200) .. (500, 1000): 400 x 800.
    const RectCase cases[] = {
        {"centre point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1}}, {250, 575, 100, 50}},
        {"top-left pivot offset", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {1, 1}}, {110, 220, 30, 40}},
        {"bottom-right", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {1, 1}}, {445, 945, 50, 50}},
        {"full stretch, delta -20", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1}}, {110, 210, 380, 780}},
        {"top strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {1, 1}}, {100, 200, 400, 100}},
        {"scaled about the pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 2}},
         {200, 500, 200, 200}},
    };
    // Size is added to the span between the anchors: a full stretch with -20 gives 400 - 20 = 380
    // by 800 - 20 = 780, centred on (300, 600), so it starts at (110, 210). With both anchors at
    // one point the span is zero and the size stands alone. Scale works about the pivot: 100 x 100
    // doubled around (300, 600) starts at (200, 500).
    for (const auto& c : cases) {
        Node parent("parent");
        // Anchors and pivot at zero make the position the top-left corner, which puts the parent
        // exactly where the table's numbers expect it.
        parent.setAnchors({0, 0}, {0, 0});
        parent.setPivot({0, 0});
        parent.setPosition({100, 200});
        parent.setSize({400, 800});
        Node& child = parent.createChild("child");
        child.setRectTransform(c.rt);
        RectF r = child.worldRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.name;
        EXPECT_NEAR(r.w, c.expected.w, 1e-3) << c.name;
        EXPECT_NEAR(r.h, c.expected.h, 1e-3) << c.name;
    }
}

// rectSize is in the node's own units, before the scale of the parents, while worldRect has that
// scale applied.
TEST(NodeTest, InsetsAndRectSizeThroughScaledParents) {
    Node parent("parent");
    parent.setAnchors({0, 0}, {0, 0});
    parent.setPivot({0, 0});
    parent.setSize({400, 300});
    parent.setScale({0.5f, 0.5f});
    Node& child = parent.createChild("child");
    // The insets are left, top, right and bottom: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240
    // high. The parent's half scale then turns them into an origin of (5, 10) and a width of 180.
    child.setInsets(10, 20, 30, 40);
    EXPECT_EQ(child.rectSize(), (Vec2{360, 240}));
    RectF r = child.worldRect();
    EXPECT_NEAR(r.x, 5, 1e-3);
    EXPECT_NEAR(r.y, 10, 1e-3);
    EXPECT_NEAR(r.w, 180, 1e-3);
    // The anchors are still those set by the insets, so the stored size has to make up for
    // whatever span they cover to reach 100 x 100.
    child.setRectSize({100, 100});
    EXPECT_EQ(child.rectSize(), (Vec2{100, 100}));
}

// A node keeps its world frame until something above it moves: after any
// change, every node's frame is what a fresh walk from the top gives, bit for bit.
TEST(NodeTest, KeptWorldFramesFollowEveryMove) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        // An index from 0 to n - 1. n must be at least 1, since n - 1 wraps around for an unsigned
        // zero; nodes never runs empty because top is never removed from it.
        auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
        auto some = [&random] { return std::uniform_real_distribution<float>(-3, 3)(random); };
        Node top("top");
        std::vector<Node*> nodes{&top};
        std::vector<std::unique_ptr<Node>> loose;  // taken out of the tree for a while
        for (int op = 0; op < 800; ++op) {
            Node& at = *nodes[pick(nodes.size())];
            switch (pick(9)) {
                case 0: at.setPosition({some() * 40, some() * 40}); break;
                case 1: at.setScale({1 + some() / 4, 1 + some() / 4}); break;
                case 2: at.setSize({100 + some() * 30, 80 + some() * 20}); break;
                case 3: at.setAnchors({0.1f * pick(5), 0.2f}, {0.5f + 0.1f * pick(5), 0.9f}); break;
                case 4: at.setInsets(some(), some(), some(), some()); break;
                case 5: at.setWorldPivot({some() * 100, some() * 100}); break;
                case 6: nodes.push_back(&at.createChild("n")); break;
                case 7:
                    // The tree grows only here, so the other operations meet deeper nesting as the
                    // run goes on.
                    if (&at != &top) at.setParent(nodes[pick(nodes.size())], pick(2) == 0);
                    // The target may be the node itself or one of its descendants. Such a move
                    // would close a cycle and relies on setParent refusing it.
                    break;
                case 8:
                    if (&at != &top && loose.empty()) {
                        // loose now owns the subtree, which keeps at valid for the next line. At
                        // most one subtree is out at a time: while loose holds one, this case puts
                        // it back instead.
                        loose.push_back(at.detach());
                        // The whole subtree leaves the list, so no later step picks a node outside
                        // the tree, and the one put back cannot be attached below itself.
                        std::erase_if(nodes, [&](Node* n) { return n->isSelfOrDescendantOf(at); });
                        // Looked at while outside the tree, then put back somewhere else.
                        loose.back()->worldRect();
                    } else if (!loose.empty()) {
                        Node& back = at.addChild(std::move(loose.back()));
                        loose.pop_back();
                        // Lists the returned subtree again with an explicit stack. The order does
                        // not matter, as nodes is only drawn from at random and checked in full.
                        std::vector<Node*> stack{&back};
                        while (!stack.empty()) {
                            Node* n = stack.back();
                            stack.pop_back();
                            nodes.push_back(n);
                            for (size_t i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
                        }
                    }
                    break;
            }
            nodes[pick(nodes.size())]->worldRect();  // some frames known, some not
            for (const Node* n : nodes) {
                Vec2 size, wantSize;
                WorldXf xf, want;
                n->worldFrame(size, xf);
                test_support::FreshFrame(*n, wantSize, want);
                // Compared as bytes and not within a tolerance: a kept frame must be the very
                // result of the same arithmetic, so even 0 against -0 counts as a difference.
                ASSERT_EQ(std::memcmp(&size, &wantSize, sizeof size), 0) << "seed " << seed << ", step " << op;
                ASSERT_EQ(std::memcmp(&xf, &want, sizeof xf), 0) << "seed " << seed << ", step " << op;
            }
        }
    }
}

TEST(SceneTest, StartOnceBeforeUpdateInHierarchyOrder) {
    std::vector<std::string> log;  // outlives the scene, which reports onDisable as it goes
    Scene scene;
    Node& a = scene.createRoot("a");
    Node& b = a.createChild("b");
    Node& c = scene.createRoot("c");
    // Added in the order c, b, a, the reverse of the tree, so the expected log can come only from
    // the hierarchy and not from the order of adding.
    c.addComponent<Recorder>(&log);
    b.addComponent<Recorder>(&log);
    a.addComponent<Recorder>(&log);
    // Drops the "enable" notes made when the components were added to active nodes.
    log.clear();

    scene.update(0.1f);
    scene.update(0.1f);
    // Start comes directly before a behaviour's own first update, not in a pass of its own: a has
    // already been updated when b starts. The second frame brings updates alone.
    std::vector<std::string> expected{"a:start",  "a:update", "b:start",  "b:update", "c:start",
                                      "c:update", "a:update", "b:update", "c:update"};
    EXPECT_EQ(log, expected);
}

TEST(SceneTest, EnableAndDisableFollowTheHierarchy) {
    std::vector<std::string> log;  // outlives the scene, which reports onDisable as it goes
    Scene scene;
    Node& panel = scene.createRoot("panel");
    Node& button = panel.createChild("button");
    auto& rec = button.addComponent<Recorder>(&log);
    // Adding a component to a node active in the hierarchy enables it at once, without waiting for
    // a frame.
    EXPECT_EQ(log, std::vector<std::string>{"button:enable"});

    log.clear();
    panel.setActive(false);
    EXPECT_FALSE(button.activeInHierarchy());
    button.setActive(false);  // already off below an inactive parent: no callback
    panel.setActive(true);    // still off itself
    // Both the node and its parent are on only from here, which gives the one "enable" of the
    // second half.
    button.setActive(true);
    rec.setEnabled(false);
    scene.update(0.1f);  // disabled: not stepped
    std::vector<std::string> expected{"button:disable", "button:enable", "button:disable"};
    EXPECT_EQ(log, expected);
}

// The frame skips subtrees that hold no behaviour: the marks must follow
// components added late, nodes attached with behaviours below them, and moves.
TEST(SceneTest, BehavioursDeepInTheTreeAreSteppedWhereverTheyCameFrom) {
    std::vector<std::string> log;
    Scene scene;
    Node& field = scene.createRoot("field");
    Node& place = field.createChild("place").createChild("slot");
    place.addComponent<Recorder>(&log);  // added after the node is in the tree

    auto pool = std::make_unique<Node>("pool");
    pool->createChild("bullet").createChild("trail").addComponent<Recorder>(&log);
    Node& attached = field.addChild(std::move(pool));  // a built subtree attached whole

    Node& other = scene.createRoot("other");
    other.createChild("empty");
    log.clear();
    scene.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"slot:start", "slot:update", "trail:start", "trail:update"}));

    // Moved under a root that had nothing to step, then away again.
    attached.setParent(&other);
    // place is the node named "slot", so its parent "place" is what gets detached, with the
    // behaviour inside it.
    std::unique_ptr<Node> away = place.parent()->detach();
    log.clear();
    scene.update(0.1f);
    // No second "trail:start": having started is remembered across a move to another root.
    EXPECT_EQ(log, std::vector<std::string>{"trail:update"});
    field.addChild(std::move(away));
    // Clears after the subtree is attached again, so that the notes of leaving and returning do
    // not mix with the frame's.
    log.clear();
    scene.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"slot:update", "trail:update"}));
}

// The scene keeps its lists of live behaviours and colliders up to date as
// nodes come, go, move and switch; whatever happened, they must hold what a
// walk of the tree finds, in the walk's order: the order of every frame pass.
TEST(SceneTest, LiveListsFollowEveryChangeOfTheTree) {
    struct Stepped : Behaviour {
        std::vector<const Component*>* log = nullptr;
        void update(float) override { log->push_back(this); }
    };
    // The reference answer: a node's own components first, in the order they are held, then its
    // children in sibling order. Components that are not live are left out, but their children's
    // nodes are still visited.
    struct Walk {
        std::vector<const Component*> behaviours, colliders;
        void visit(const Node& n) {
            for (auto& c : n.components()) {
                if (!c->isLive()) continue;
                if (c->traits() & kTraitBehaviour) behaviours.push_back(c.get());
                if (c->traits() & kTraitCollider) colliders.push_back(c.get());
            }
            for (size_t i = 0; i < n.childCount(); ++i) visit(*n.child(i));
        }
    };
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
        // Declared before the scene because each Stepped writes to it through a raw pointer.
        std::vector<const Component*> stepped;
        Scene scene;
        std::vector<Node*> nodes{&scene.createRoot("root")};
        std::vector<Component*> components;
        // Gives a node a collider half of the time and a behaviour two times in three. Called
        // again on the same node it adds more, so several of a kind on one node are covered too.
        auto equip = [&](Node& n) {
            if (pick(2)) components.push_back(&n.addComponent<Collider>());
            if (pick(3)) {
                auto& s = n.addComponent<Stepped>();
                s.log = &stepped;
                components.push_back(&s);
            }
        };
        for (int op = 0; op < 600; ++op) {
            Node& at = *nodes[pick(nodes.size())];
            switch (pick(7)) {
                case 0:
                case 1:
                    at.setActive(!at.activeSelf());
                    break;
                case 2:
                    // Guards pick against an empty list, as the root starts without components.
                    if (!components.empty()) {
                        Component& c = *components[pick(components.size())];
                        c.setEnabled(!c.enabled());
                    }
                    break;
                case 3: {
                    Node& child = at.createChild("n");
                    equip(child);
                    nodes.push_back(&child);
                    break;
                }
                case 4:
                    equip(at);
                    break;
                case 5:
                    // The index may lie past the last sibling, and the new parent may be the node
                    // itself or one below it, so out-of-range and refused moves are part of the
                    // mix.
                    at.setSiblingIndex(static_cast<int>(pick(4)));
                    at.setParent(nodes[pick(nodes.size())]);
                    break;
                case 6:
                    // The root is kept so that there is a node to pick at every step.
                    if (&at == nodes[0]) break;
                    at.destroy();
                    // Both lists must be purged before freeDestroyed, since asking a component or
                    // node whether it is destroyed needs it still in memory. This relies on a
                    // destroyed node's descendants answering true as well.
                    std::erase_if(components, [](Component* c) { return c->node().destroyed(); });
                    std::erase_if(nodes, [](Node* n) { return n->destroyed(); });
                    Node::freeDestroyed();
                    break;
            }
            Walk walk;
            walk.visit(scene.holder());
            // Copied into a vector of the walk's element type, so that the contents and order can
            // be compared directly.
            std::vector<const Component*> colliders(scene.liveColliders().begin(), scene.liveColliders().end());
            ASSERT_EQ(colliders, walk.colliders) << "seed " << seed << ", step " << op;
            stepped.clear();
            scene.update(0.1f);
            ASSERT_EQ(stepped, walk.behaviours) << "seed " << seed << ", step " << op;
        }
    }
}

TEST(SceneTest, SwitchingNodesFromAnEnableCallbackReachesEveryone) {
    std::vector<std::string> log;
    Scene scene;
    Node& a = scene.createRoot("a");
    Node& b = scene.createRoot("b");
    Node& c = scene.createRoot("c");
    // All three are off before they get components, so that adding these calls no onEnable and the
    // chain starts only when a is switched on.
    a.setActive(false);
    b.setActive(false);
    c.setActive(false);
    struct Chain : Behaviour {
        Node* next = nullptr;
        void onEnable() override {
            if (next) next->setActive(true);
        }
    };
    a.addComponent<Chain>().next = &b;
    b.addComponent<Chain>().next = &c;
    c.addComponent<Recorder>(&log);
    a.setActive(true);  // a's callback switches b on, whose callback switches c on
    EXPECT_EQ(log, std::vector<std::string>{"c:enable"});
    EXPECT_TRUE(c.activeInHierarchy());
}

TEST(SceneTest, DestroyDuringAnUpdateDetachesAtOnceAndFreesAtFrameEnd) {
    std::vector<std::string> log;  // outlives the scene, which reports onDisable as it goes
    Scene scene;
    Node& panel = scene.createRoot("panel");
    Node& self = panel.createChild("self");
    Node& later = panel.createChild("later");
    bool selfFreed = false, laterFreed = false;
    self.addComponent<Freed>(&selfFreed);
    later.addComponent<Freed>(&laterFreed);
    auto& killer = self.addComponent<Recorder>(&log);
    later.addComponent<Recorder>(&log);
    NodeRef laterRef = later.ref();
    killer.onUpdate = [&] {
        // This lambda lives inside the component being destroyed. It can go on running because the
        // memory is held until the end of the frame.
        self.destroy();  // a handler destroying its own view
        later.destroy();
        EXPECT_EQ(panel.find("self"), nullptr);
        EXPECT_EQ(panel.childCount(), 0u);
        EXPECT_FALSE(selfFreed);  // still safe to touch
        EXPECT_TRUE(self.destroyed());
    };
    log.clear();

    // step and not update: the frame end that releases destroyed nodes belongs to it.
    scene.step(0.1f);
    EXPECT_TRUE(selfFreed);
    EXPECT_TRUE(laterFreed);
    // The reference turns null once the node is freed, where a plain pointer would dangle.
    EXPECT_EQ(laterRef.get(), nullptr);
    // "later" was destroyed before its turn: it never started.
    std::vector<std::string> expected{"self:start", "self:update", "self:disable", "later:disable"};
    EXPECT_EQ(log, expected);
}

TEST(SceneTest, ComponentQueries) {
    Node root("root");
    Node& a = root.createChild("a");
    Node& b = a.createChild("b");
    a.addComponent<Recorder>();
    b.addComponent<Recorder>();
    b.addComponent<Recorder>();
    a.setActive(false);
    // Inactive nodes are passed over unless true is given; a is off, and that hides b below it as
    // well.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), a.getComponent<Recorder>());
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(b.getComponents<Recorder>().size(), 2u);
    // The search upwards begins at the node itself, so b's own component wins over the one on a.
    EXPECT_EQ(b.getComponentInParent<Recorder>(), b.getComponent<Recorder>());
}

TEST(SceneTest, RootsAndPathsFromTheScene) {
    Scene scene;
    scene.createRoot("Canvas").createChild("Panel");
    scene.createRoot("RootObject");
    EXPECT_EQ(scene.rootCount(), 2u);
    EXPECT_EQ(scene.findRoot("RootObject"), scene.root(1));
    EXPECT_EQ(scene.find("Canvas/Panel")->name(), "Panel");
    // A root reports no parent, although a walk from the scene's holder reaches it as a child.
    EXPECT_EQ(scene.root(0)->parent(), nullptr);
    EXPECT_EQ(scene.find("Canvas/Panel")->scene(), &scene);
    Node& panel = *scene.find("Canvas/Panel");
    // Canvas loses its child, and the scene counts three roots: Canvas, RootObject and Panel.
    panel.setParent(nullptr);  // becomes a root
    EXPECT_EQ(scene.rootCount(), 3u);
}

}  // namespace
}  // namespace engine
