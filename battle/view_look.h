#pragma once
// A view as it was built, kept so that it can be put back: every node's
// activity and rect, every picture's sprite, tint, fill and switch, every
// text's words and colour, and no collider remembering where it was. The
// headless battle fights attempt after attempt on one field and puts it back
// this way between them, so that each attempt starts on the field as built.
// Nodes made below the view after Keep() are not part of it; one destroyed
// since is passed over.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

namespace engine {
class Collider;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace NsBattle {

class ViewLook {
  public:
    void Keep(engine::Node& root);
    // Activity first, top down, so that what switching off puts right (a hit's
    // flash settling) is then overwritten by the kept look.
    void Restore() const;

  private:
    struct NodeLook {
        engine::NodeRef node;
        bool active;
        engine::RectTransform rect;
    };
    // A component's look, with the index of its node in nodes_.
    struct ImageLook {
        size_t node;
        engine::Image* image;
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color color, tint;
        float fill;
        bool enabled;
    };
    struct TextLook {
        size_t node;
        engine::Text* text;
        std::string words;
        engine::Color color, tint;
        bool enabled;
    };
    struct Body {
        size_t node;
        engine::Collider* collider;
    };
    void KeepNode(engine::Node& node);
    bool Live(size_t node) const { return nodes_[node].node.live() != nullptr; }

    std::vector<NodeLook> nodes_;
    std::vector<ImageLook> images_;
    std::vector<TextLook> texts_;
    std::vector<Body> bodies_;
};

}  // namespace NsBattle
