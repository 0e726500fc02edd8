#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/pair_set.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "tests/support/fresh_frame.h"

namespace engine {
namespace {

struct Hits : Behaviour {
    std::vector<std::string> with;
    void onTriggerEnter(Node& other) override { with.push_back(other.name()); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        field = &scene.createRoot("field");
        field->setInsets(0, 0, 0, 0);
    }
    Node& body(const char* name, RectF r, bool moving) {
        Node& n = field->createChild(name);
        n.setAnchors({0, 0}, {0, 0});
        n.setPivot({0.5f, 0.5f});
        n.setPosition({r.x, r.y});
        n.setSize({r.w, r.h});
        n.addComponent<Collider>().moving = moving;
        n.addComponent<Hits>();
        return n;
    }
    std::vector<std::string>& hits(Node& n) { return n.getComponent<Hits>()->with; }

    Scene scene;
    Physics physics;
    Node* field;
};

TEST_F(PhysicsTest, FastBulletHitsAtAHalfSecondFrame) {
    Node& enemy = body("enemy", {500, 500, 100, 100}, false);
    Node& bullet = body("bullet", {100, 500, 20, 20}, true);
    physics.step(scene);
    // 2000 px/s at dt = 0.5: from well left of the enemy to well right of it.
    bullet.setPosition({1100, 500});
    physics.step(scene);
    EXPECT_EQ(hits(enemy), std::vector<std::string>{"bullet"});
    EXPECT_EQ(hits(bullet), std::vector<std::string>{"enemy"});
    bullet.setPosition({1100, 900});  // past and away: nothing more
    physics.step(scene);
    EXPECT_EQ(hits(enemy).size(), 1u);
}

TEST_F(PhysicsTest, ContactIsReportedOnceUntilThePairSeparates) {
    Node& enemy = body("enemy", {500, 500, 100, 100}, false);
    Node& bullet = body("bullet", {300, 500, 20, 20}, true);
    for (float x : {460.f, 480.f, 500.f, 520.f}) {  // stays inside for four steps
        bullet.setPosition({x, 500});
        physics.step(scene);
    }
    EXPECT_EQ(hits(enemy).size(), 1u);
    EXPECT_EQ(physics.contactCount(), 1u);
    bullet.setPosition({800, 500});
    physics.step(scene);
    EXPECT_EQ(physics.contactCount(), 0u);
    bullet.setPosition({820, 800});
    physics.step(scene);
    bullet.setPosition({500, 500});  // back in: a new contact
    physics.step(scene);
    EXPECT_EQ(hits(enemy).size(), 2u);
}

TEST_F(PhysicsTest, InactiveDisabledAndStillBodiesTakeNoPart) {
    Node& enemy = body("enemy", {500, 500, 100, 100}, false);
    Node& wall = body("wall", {500, 500, 100, 100}, false);  // still on still: never
    Node& bullet = body("bullet", {300, 500, 20, 20}, true);
    physics.step(scene);

    bullet.setActive(false);  // back to the pool...
    bullet.setPosition({700, 500});
    physics.step(scene);
    bullet.setActive(true);  // ...and fired again from the far side: no sweep across the enemy
    physics.step(scene);
    EXPECT_TRUE(hits(enemy).empty());
    EXPECT_TRUE(hits(wall).empty());

    enemy.getComponent<Collider>()->setEnabled(false);
    wall.getComponent<Collider>()->mask = 0;
    bullet.setPosition({500, 500});
    physics.step(scene);
    EXPECT_TRUE(hits(enemy).empty());
    EXPECT_TRUE(hits(wall).empty());
    EXPECT_TRUE(hits(bullet).empty());
}

// Bodies meet only when each one's mask takes the other's layer, whatever
// order their layers come in.
TEST_F(PhysicsTest, LayersAndMasksDecideWhoMeets) {
    auto layered = [this](const char* name, float x, bool moving, uint32_t layer, uint32_t mask) -> Node& {
        Node& n = body(name, {x, 500, 100, 100}, moving);
        n.getComponent<Collider>()->layer = layer;
        n.getComponent<Collider>()->mask = mask;
        return n;
    };
    Node& enemy = layered("enemy", 500, false, 2, 4);
    Node& hero = layered("hero", 500, false, 1, 8);
    Node& shot = layered("shot", 500, true, 4, 2);            // a hero's bullet: only enemies
    Node& enemyShot = layered("enemyShot", 500, true, 8, 1);  // an enemy's: only heroes
    Node& deaf = layered("deaf", 500, true, 16, 0);           // takes nobody
    physics.step(scene);
    EXPECT_EQ(hits(enemy), std::vector<std::string>{"shot"});
    EXPECT_EQ(hits(hero), std::vector<std::string>{"enemyShot"});
    EXPECT_EQ(hits(shot), std::vector<std::string>{"enemy"});
    EXPECT_EQ(hits(enemyShot), std::vector<std::string>{"hero"});
    EXPECT_TRUE(hits(deaf).empty());
}

// A moving body is tested only against the bodies that reach its height:
// rows above and below it are skipped, but a tall body reaching down from far
// above is not, nor a moving body of the same group.
TEST_F(PhysicsTest, OnlyBodiesAtTheRightHeightAreSkipped) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            std::string name = "e" + std::to_string(row) + std::to_string(col);
            body(name.c_str(), {100.f + 200 * col, 200.f + 300 * row, 100, 100}, false);
        }
    Node& pillar = body("pillar", {1100, 600, 60, 1000}, false);  // from 100 down to 1100
    Node& shot = body("shot", {1100, 1500, 20, 20}, true);
    Node& other = body("other", {700, 1500, 20, 20}, true);
    physics.step(scene);
    shot.setPosition({1100, 1000});  // into the pillar's lower end, level with row 2 and 3 only
    other.setPosition({700, 1000});  // meets the moving shot? no: 400 apart
    physics.step(scene);
    EXPECT_EQ(hits(pillar), std::vector<std::string>{"shot"});
    other.setPosition({1100, 1000});
    physics.step(scene);
    EXPECT_EQ(hits(shot), (std::vector<std::string>{"pillar", "other"}));
    // Up through column 2: rows 3 to 0, each once.
    Node& rising = body("rising", {500, 1400, 20, 20}, true);
    physics.step(scene);
    rising.setPosition({500, 100});
    physics.step(scene);
    EXPECT_EQ(hits(rising).size(), 4u);
}

TEST_F(PhysicsTest, BoxFollowsTheRectUnlessSized) {
    Node& n = body("hero", {300, 300, 200, 100}, false);
    auto* c = n.getComponent<Collider>();
    EXPECT_EQ(c->worldBox(), (RectF{200, 250, 200, 100}));
    c->size = {50, 50};
    c->offset = {0, -25};
    EXPECT_EQ(c->worldBox(), (RectF{275, 250, 50, 50}));
}

// Bodies are kept between steps and only brought up to date: whatever moves
// them (their own rect, a row above them, a new parent, a changed collider, a
// switch), the contacts started each step are those that every pair's boxes,
// worked out afresh, give.
TEST_F(PhysicsTest, KeptBodiesFollowEveryChange) {
    struct Started : Behaviour {
        std::set<std::pair<uint32_t, uint32_t>>* log = nullptr;
        void onTriggerEnter(Node& other) override {
            uint32_t a = node().getComponent<Collider>()->id(), b = other.getComponent<Collider>()->id();
            log->insert({std::min(a, b), std::max(a, b)});
        }
    };
    // The box from the rects alone, walking up the tree each time.
    auto freshBox = [](const Collider& c) {
        Vec2 size;
        WorldXf xf;
        test_support::FreshFrame(c.node(), size, xf);
        return c.boxFor(size, xf);
    };
    std::mt19937 random(7);
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto at = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::set<std::pair<uint32_t, uint32_t>> started;
    std::vector<Node*> rows, bodies;
    for (int r = 0; r < 3; ++r) {
        Node& row = field->createChild("row");
        row.setAnchors({0, 0}, {0, 0});
        row.setSize({1080, 300});
        row.setPosition({540, 300 + 500.f * r});
        rows.push_back(&row);
    }
    for (int i = 0; i < 24; ++i) {
        Node& n = rows[pick(rows.size())]->createChild("body");
        n.setAnchors({0, 0}, {0, 0});
        n.setSize({at(20, 120), at(20, 120)});
        n.setPosition({at(0, 1080), at(0, 300)});
        auto& c = n.addComponent<Collider>();
        c.moving = i % 3 == 0;
        c.layer = 1u << pick(3);
        c.mask = 1u << pick(3);
        n.addComponent<Started>().log = &started;
        bodies.push_back(&n);
    }
    std::map<uint32_t, std::pair<RectF, uint64_t>> last;  // box and step, by collider
    std::set<std::pair<uint32_t, uint32_t>> touching;
    for (uint64_t step = 1; step <= 1500; ++step) {
        Node& n = *bodies[pick(bodies.size())];
        auto& c = *n.getComponent<Collider>();
        switch (pick(16)) {  // most steps only let the bullets fly
            case 0: n.setPosition(n.position() + Vec2{at(-150, 150), at(-150, 150)}); break;
            case 1: rows[pick(rows.size())]->setPosition({at(400, 700), at(200, 1700)}); break;
            case 2: n.setParent(rows[pick(rows.size())]); break;
            case 3: c.size = {at(0, 300), at(0, 300)}, c.offset = {at(-100, 100), 0}; break;
            case 4: c.layer = 1u << pick(3), c.mask = 1u << pick(3); break;
            case 5: c.moving = !c.moving; break;
            case 6: n.setActive(!n.activeSelf()); break;
            case 7: c.setEnabled(!c.enabled()); break;
        }
        for (int k = 0; k < 4; ++k) {  // the bullets fly on
            Node& b = *bodies[pick(bodies.size())];
            if (b.getComponent<Collider>()->moving) b.setPosition(b.position() + Vec2{at(-60, 60), at(-60, 60)});
        }
        started.clear();
        physics.step(scene);

        std::set<std::pair<uint32_t, uint32_t>> want, nowTouching;
        std::vector<const Collider*> live;
        for (Node* b : bodies)
            if (auto* col = b->getComponent<Collider>(); col->isLive()) live.push_back(col);
        std::map<uint32_t, RectF> from, box;
        for (const Collider* col : live) {
            box[col->id()] = freshBox(*col);
            auto seen = last.find(col->id());
            const bool swept = col->moving && seen != last.end() && seen->second.second + 1 == step;
            from[col->id()] = swept ? seen->second.first : box[col->id()];
        }
        for (const Collider* a : live)
            for (const Collider* b : live) {
                if (a == b || !a->moving || !(a->mask & b->layer) || !(a->layer & b->mask)) continue;
                const uint32_t i = a->id(), j = b->id();
                const std::pair<uint32_t, uint32_t> key{std::min(i, j), std::max(i, j)};
                if (touching.count(key) ? box[i].overlaps(box[j]) : sweptOverlap(from[i], box[i], from[j], box[j])) {
                    nowTouching.insert(key);
                    if (!touching.count(key)) want.insert(key);
                }
            }
        touching = nowTouching;
        for (const Collider* col : live) last[col->id()] = {box[col->id()], step};
        ASSERT_EQ(started, want) << "step " << step;
        ASSERT_EQ(physics.contactCount(), touching.size()) << "step " << step;
    }
}

// Emptied and filled again every step, through growth: every key found,
// none that is not, and none left over from the step before.
TEST(PairSetTest, HoldsExactlyWhatWasAddedSinceItWasEmptied) {
    PairSet set;
    for (uint64_t round = 1; round <= 3; ++round) {
        const uint64_t count = 50 * round;  // past the first table's size
        for (uint64_t i = 1; i <= count; ++i) set.insert(i << 32 | (i * round));
        set.insert(1ull << 32 | round);  // again: still one
        EXPECT_EQ(set.size(), count);
        for (uint64_t i = 1; i <= count; ++i) {
            EXPECT_TRUE(set.contains(i << 32 | (i * round)));
            EXPECT_FALSE(set.contains(i << 32 | (i * round + 1)));
        }
        set.clear();
        EXPECT_FALSE(set.contains(1ull << 32 | round));
        EXPECT_EQ(set.size(), 0u);
    }
}

TEST(SweptOverlapTest, EdgesThatOnlyTouchDoNotCount) {
    RectF still{100, 0, 100, 100};
    EXPECT_FALSE(sweptOverlap({0, 0, 100, 100}, {0, 0, 100, 100}, still, still));
    EXPECT_TRUE(sweptOverlap({0, 0, 100, 100}, {1, 0, 100, 100}, still, still));
    EXPECT_FALSE(sweptOverlap({0, 200, 10, 10}, {500, 200, 10, 10}, still, still));  // passes below
    EXPECT_TRUE(sweptOverlap({0, 40, 10, 10}, {500, 40, 10, 10}, still, still));     // passes through
}

}  // namespace
}  // namespace engine
