#pragma once
// Finds contacts that start between colliders each step and reports each once
// to the behaviours of both nodes (onTriggerEnter). A pair is reported again
// only after it has separated. Inactive nodes and disabled colliders take no
// part. Storage is reused from step to step: no allocation once warm.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/pair_set.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Collider;
class Node;
class Scene;

class Physics {
  public:
    void step(Scene& scene);
    // Pairs in contact after the last step.
    size_t contactCount() const { return contacts_.size(); }

  private:
    // What the pair tests read, copied from the collider so that the inner
    // loop does not chase pointers. Kept from step to step while the scene's
    // live colliders stay the same: a body whose node has not moved and whose
    // collider is unchanged keeps its box.
    struct Body {
        Collider* collider;
        uint32_t id, layer, mask;
        bool moving;
        RectF box;
        RectF previous;
        RectF reach;  // covers both: a cheap test before the sweep
        // What the box was worked out from.
        uint32_t frameVersion;
        Vec2 size, offset;
        uint32_t group;  // in groups_
    };
    void gather(Scene& scene);
    // Brings a kept body up to date; false when its layer, mask or motion changed.
    bool refresh(Body& b);
    void measure(Body& b);
    void group();
    void report(Collider& a, Collider& b);

    uint64_t steps_ = 0;
    // The bodies of one layer: a range of order_.
    struct Group {
        uint32_t layer;
        uint32_t begin, end;
        bool byTop = false;  // the range is sorted by the top of the reach
        float tallest = 0;   // the greatest reach height in the group, once sorted
        // What the group's reaches cover together, once sorted: a moving body
        // outside it meets none of them.
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    // Bodies one after another in the tree with the same layer.
    struct Run {
        uint32_t layer;
        uint32_t begin, end;  // a range of bodies_
    };
    // A body of a group, with the top of its reach at hand for the search.
    struct Ranked {
        float top;
        uint32_t body;
    };
    void SortByTop(Group& g);
    std::vector<Body> bodies_;
    uint64_t bodiesListed_ = ~uint64_t(0);  // the scene's live colliders version they were gathered at
    bool grouped_ = false;                  // runs_, order_ and groups_ hold for bodies_
    std::vector<Run> runs_;
    std::vector<uint32_t> byLayer_;  // bodies_ by layer, each group in hierarchy order
    std::vector<Ranked> order_;      // the same (a searched group sorted by its top)
    std::vector<Group> groups_;
    PairSet contacts_;  // the pairs in contact after the last step
    PairSet next_;      // those found in this one
    std::vector<std::pair<Collider*, Collider*>> started_;
};

// Whether box a, moving from aFrom to aTo, and box b, moving from bFrom to bTo,
// overlap at some moment of the step (edges that only touch do not count).
bool sweptOverlap(const RectF& aFrom, const RectF& aTo, const RectF& bFrom, const RectF& bTo);

}  // namespace engine
