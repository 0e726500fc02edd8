#pragma once
// A node's size and world transform from the rects alone, walking up the tree
// each time: what the engine keeps for a node must always equal this.
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace test_support {

inline void FreshFrame(const engine::Node& n, engine::Vec2& size, engine::WorldXf& xf) {
    engine::Vec2 parentSize = engine::Scene::kDesignSize;
    engine::WorldXf parentXf;
    if (const engine::Node* up = n.parent())
        FreshFrame(*up, parentSize, parentXf);
    else if (n.scene() && &n != &n.scene()->holder())
        FreshFrame(n.scene()->holder(), parentSize, parentXf);
    size = n.rectTransform().resolvedSize(parentSize);
    xf = parentXf.child(n.rectTransform(), parentSize, size);
}

}  // namespace test_support
