/*
 * Flattens a view's tree into lists on Keep and writes them back on Restore. The image, text and
 * collider records name their node by its index in nodes_, and that node's reference tells whether
 * it still lives. Restore without an earlier Keep does nothing.
 */
#include "battle/view_look.h"

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace NsBattle {

void ViewLook::Keep(engine::Node& root) {
    nodes_.clear();
    images_.clear();
    texts_.clear();
    bodies_.clear();
    KeepNode(root);
}

// Parents are stored before their children. The index is taken before the push, so it names this
// node and stays right as the recursion lengthens the list.
void ViewLook::KeepNode(engine::Node& node) {
    const size_t at = nodes_.size();
    nodes_.push_back({node.ref(), node.activeSelf(), node.rectTransform()});
    for (const auto& c : node.components()) {
        if (auto* image = dynamic_cast<engine::Image*>(c.get()))
            images_.push_back({at, image, image->sprite(), image->color(), image->stateTint(), image->fillAmount(),
                               image->enabled()});
        else if (auto* text = dynamic_cast<engine::Text*>(c.get()))
            texts_.push_back({at, text, text->text(), text->color(), text->stateTint(), text->enabled()});
        else if (auto* body = dynamic_cast<engine::Collider*>(c.get()))
            bodies_.push_back({at, body});
    }
    for (size_t i = 0; i < node.childCount(); ++i) KeepNode(*node.child(i));
}

void ViewLook::Restore() const {
    for (const NodeLook& n : nodes_)
        if (engine::Node* node = n.node.live()) node->setActive(n.active);
    for (const NodeLook& n : nodes_)
        if (engine::Node* node = n.node.live()) node->setRectTransform(n.rect);
    // The raw component pointer is touched only once its node is known to live. Sprite, colour and
    // tint are set only where they differ.
    for (const ImageLook& i : images_) {
        if (!Live(i.node)) continue;
        if (i.image->sprite() != i.sprite) i.image->setSprite(i.sprite);
        if (i.image->color() != i.color) i.image->setColor(i.color);
        if (i.image->stateTint() != i.tint) i.image->setStateTint(i.tint);
        i.image->setFillAmount(i.fill);
        i.image->setEnabled(i.enabled);
    }
    for (const TextLook& t : texts_) {
        if (!Live(t.node)) continue;
        if (t.text->text() != t.words) t.text->setText(t.words);
        if (t.text->color() != t.color) t.text->setColor(t.color);
        if (t.text->stateTint() != t.tint) t.text->setStateTint(t.tint);
        t.text->setEnabled(t.enabled);
    }
    // Follows the rects, so the jump back to the kept place is not swept as a movement.
    for (const Body& b : bodies_)
        if (Live(b.node)) b.collider->resetSweep();
}

}  // namespace NsBattle
