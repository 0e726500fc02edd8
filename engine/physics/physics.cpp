#include "engine/physics/physics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::atomic<uint32_t> lastColliderId{0};

uint64_t pairKey(uint32_t a, uint32_t b) { return a < b ? uint64_t(a) << 32 | b : uint64_t(b) << 32 | a; }

}  // namespace

Collider::Collider() : Component(kTraitCollider), id_(++lastColliderId) {}

RectF Collider::worldBox() const {
    Vec2 rectSize;
    WorldXf xf;
    node().worldFrame(rectSize, xf);
    return boxFor(rectSize, xf);
}

RectF Collider::boxFor(Vec2 rectSize, const WorldXf& xf) const {
    Vec2 local = rectSize * 0.5f + offset;
    Vec2 c = xf.apply(local);
    Vec2 s{size.x > 0 ? size.x : rectSize.x, size.y > 0 ? size.y : rectSize.y};
    s = s.scaled(xf.scale);
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

bool sweptOverlap(const RectF& aFrom, const RectF& aTo, const RectF& bFrom, const RectF& bTo) {
    if (aTo.overlaps(bTo)) return true;
    // In b's frame, a's centre moves along a ray; b grows by a's half size.
    Vec2 p = aFrom.center() - bFrom.center();
    Vec2 d = (aTo.center() - aFrom.center()) - (bTo.center() - bFrom.center());
    Vec2 half{(aTo.w + bTo.w) * 0.5f, (aTo.h + bTo.h) * 0.5f};
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 2; ++axis) {
        float start = axis == 0 ? p.x : p.y, move = axis == 0 ? d.x : d.y, h = axis == 0 ? half.x : half.y;
        if (std::fabs(move) < 1e-9f) {
            if (std::fabs(start) >= h) return false;
            continue;
        }
        float t1 = (-h - start) / move, t2 = (h - start) / move;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter >= leave) return false;
    }
    return true;
}

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The bodies in hierarchy order, as the scene lists its live colliders. While
// that list stays, the bodies are kept and only brought up to date: a node
// keeps its world frame while nothing above it moves, so a fighter that stands
// still costs a look at its frame's version here.
void Physics::gather(Scene& scene) {
    const std::vector<Component*>& live = scene.liveColliders();
    if (scene.liveCollidersVersion() != bodiesListed_) {
        bodiesListed_ = scene.liveCollidersVersion();
        grouped_ = false;
        bodies_.resize(live.size());
        for (size_t i = 0; i < live.size(); ++i) {
            Body& b = bodies_[i];
            auto* col = static_cast<Collider*>(live[i]);
            b.collider = col;
            b.id = col->id();
            b.layer = col->layer;
            b.mask = col->mask;
            b.moving = col->moving;
            measure(b);
        }
        return;
    }
    for (Body& b : bodies_)
        if (!refresh(b)) grouped_ = false;
}

bool Physics::refresh(Body& b) {
    const Collider& col = *b.collider;
    if (col.layer != b.layer || col.mask != b.mask || col.moving != b.moving) {
        b.layer = col.layer;
        b.mask = col.mask;
        b.moving = col.moving;
        measure(b);
        return false;
    }
    // A still body whose node has not moved and whose collider is as it was.
    if (!b.moving && b.frameVersion == col.node().frameVersion() && sameBits(b.size, col.size) &&
        sameBits(b.offset, col.offset))
        return true;
    const RectF reach = b.reach;
    measure(b);
    // A group sorted by the tops of its reaches is sorted again when one moved.
    if (grouped_ && !sameBits(reach, b.reach)) groups_[b.group].byTop = false;
    return true;
}

void Physics::measure(Body& b) {
    const Collider& col = *b.collider;
    Vec2 size;
    WorldXf xf;
    col.node().worldFrame(size, xf);
    b.frameVersion = col.node().frameVersion();
    b.size = col.size;
    b.offset = col.offset;
    b.box = col.boxFor(size, xf);
    const bool swept = col.moving && col.hasPrevious_ && col.lastStep_ + 1 == steps_;
    b.previous = swept ? col.previous_ : b.box;
    const RectF& from = b.previous;
    const RectF& box = b.box;
    const float l = std::min(from.x, box.x), t = std::min(from.y, box.y);
    b.reach = {l, t, std::max(from.right(), box.right()) - l, std::max(from.bottom(), box.bottom()) - t};
}

// Bodies by layer, so that a moving body meets only the groups its mask takes
// (a bullet only its targets) instead of every body on the field: a group a
// layer, in rising order, each in hierarchy order. The tree gives bodies in a
// few runs of one layer (the enemies, the heroes, each pool of bullets), so it
// is the runs that are put in order, equal layers keeping theirs. Kept while
// the bodies and their layers stay.
void Physics::group() {
    runs_.clear();
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        if (runs_.empty() || runs_.back().layer != bodies_[i].layer) runs_.push_back({bodies_[i].layer, i, i});
        runs_.back().end = i + 1;
    }
    for (size_t r = 1; r < runs_.size(); ++r)
        for (size_t at = r; at > 0 && runs_[at - 1].layer > runs_[at].layer; --at) std::swap(runs_[at - 1], runs_[at]);
    byLayer_.clear();
    groups_.clear();
    for (const Run& run : runs_) {
        if (groups_.empty() || groups_.back().layer != run.layer) {
            const auto k = uint32_t(byLayer_.size());
            groups_.push_back({run.layer, k, k});
        }
        for (uint32_t i = run.begin; i < run.end; ++i) {
            byLayer_.push_back(i);
            bodies_[i].group = uint32_t(groups_.size() - 1);
        }
        groups_.back().end = uint32_t(byLayer_.size());
    }
    order_.resize(byLayer_.size());
    grouped_ = true;
}

void Physics::step(Scene& scene) {
    ++steps_;
    gather(scene);
    if (!grouped_) group();
    // A group that a moving body searches is sorted by the top of the reach
    // the first time it is searched after one of its bodies moved, and
    // searched only in a's height.
    next_.clear();
    started_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const Body& a = bodies_[i];
        if (!a.moving) continue;
        for (Group& g : groups_) {
            if (!(g.layer & a.mask)) continue;
            if (!g.byTop) SortByTop(g);
            if (!(a.reach.x < g.right && g.left < a.reach.right() && a.reach.y < g.bottom && g.top < a.reach.bottom()))
                continue;
            // Only the bodies whose reach can meet a's in height: tops from a's top
            // less the group's tallest reach, to a's bottom.
            auto topAt = [this](uint32_t k) { return order_[k].top; };
            uint32_t from = g.begin, to = g.end;
            for (uint32_t lo = g.begin, hi = g.end; lo < hi;) {
                const uint32_t mid = (lo + hi) / 2;
                if (topAt(mid) <= a.reach.y - g.tallest)
                    lo = mid + 1;
                else
                    hi = mid;
                from = lo;
            }
            for (uint32_t lo = from, hi = g.end; lo < hi;) {
                const uint32_t mid = (lo + hi) / 2;
                if (topAt(mid) < a.reach.bottom())
                    lo = mid + 1;
                else
                    hi = mid;
                to = lo;
            }
            for (uint32_t k = from; k < to; ++k) {
                const size_t j = order_[k].body;
                const Body& b = bodies_[j];
                // Each moving pair once; still bodies only against moving ones.
                if (j == i || (b.moving && j < i) || !(a.layer & b.mask)) continue;
                if (!a.reach.overlaps(b.reach)) continue;
                uint64_t key = pairKey(a.id, b.id);
                if (contacts_.contains(key)) {
                    // A known contact lasts while the boxes still overlap.
                    if (a.box.overlaps(b.box)) next_.insert(key);
                } else if (sweptOverlap(a.previous, a.box, b.previous, b.box)) {
                    next_.insert(key);
                    started_.emplace_back(a.collider, b.collider);
                }
            }
        }
    }
    contacts_.swap(next_);
    for (const Body& b : bodies_) {
        b.collider->previous_ = b.box;
        b.collider->hasPrevious_ = true;
        b.collider->lastStep_ = steps_;
    }
    for (auto& [a, b] : started_) {
        if (!a->isLive() || !b->isLive()) continue;  // an earlier report switched one off
        report(*a, *b);
    }
}

void Physics::SortByTop(Group& g) {
    // From hierarchy order each time, so that bodies level with each other
    // stay in it. Fighters stand in rows: nearly in order already.
    for (uint32_t k = g.begin; k < g.end; ++k) order_[k] = {bodies_[byLayer_[k]].reach.y, byLayer_[k]};
    for (uint32_t k = g.begin + 1; k < g.end; ++k) {
        const Ranked body = order_[k];
        uint32_t at = k;
        for (; at > g.begin && order_[at - 1].top > body.top; --at) order_[at] = order_[at - 1];
        order_[at] = body;
    }
    g.tallest = 0;
    // By comparisons that a NaN fails, as in the pair test: a body that meets
    // nothing widens nothing.
    g.left = g.top = std::numeric_limits<float>::infinity();
    g.right = g.bottom = -std::numeric_limits<float>::infinity();
    for (uint32_t k = g.begin; k < g.end; ++k) {
        const RectF& r = bodies_[order_[k].body].reach;
        g.tallest = std::max(g.tallest, r.h);
        if (r.x < g.left) g.left = r.x;
        if (r.y < g.top) g.top = r.y;
        if (r.right() > g.right) g.right = r.right();
        if (r.bottom() > g.bottom) g.bottom = r.bottom();
    }
    g.byTop = true;
}

void Physics::report(Collider& a, Collider& b) {
    Node& na = a.node();
    Node& nb = b.node();
    for (Node* self : {&na, &nb}) {
        Node& other = self == &na ? nb : na;
        // By index: a handler may add components while we walk them.
        for (size_t i = 0; i < self->components().size(); ++i) {
            Component* c = self->components()[i].get();
            if ((c->traits() & kTraitBehaviour) && c->isLive()) static_cast<Behaviour*>(c)->onTriggerEnter(other);
        }
    }
}

}  // namespace engine
