/*
 * Changes texts, pictures, tints and stars on nodes found by path. A null root, a path without a
 * node or a node without the component is passed over silently, so a mistyped path shows up only
 * as an unchanged view. SetSpriteAt takes its pictures from the Manager's cache, so it needs the
 * Manager started.
 */
#include "frame/view_helpers.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/manager.h"
#include "state/skill_data.h"

namespace NS_UF {
namespace {

engine::Node* At(engine::Node* root, std::string_view path) { return root ? root->find(path) : nullptr; }

}  // namespace

void SetTextAt(engine::Node* root, std::string_view path, std::string_view text) {
    if (engine::Node* n = At(root, path))
        if (auto* t = n->getComponent<engine::Text>()) t->setText(text);
}

void SetSpriteAt(engine::Node* root, std::string_view path, const std::string& sprite) {
    // A picture that cannot be loaded comes back null and is still set, so the previous one does
    // not linger.
    if (engine::Node* n = At(root, path))
        if (auto* image = n->getComponent<engine::Image>())
            image->setSprite(NS_UF::Manager::Instance().ResourceDict->GetResSprite(sprite));
}

void TintAt(engine::Node* root, std::string_view path, NsBasic::Color c) {
    if (engine::Node* n = At(root, path))
        if (auto* image = n->getComponent<engine::Image>()) image->setColor({c.r, c.g, c.b, c.a});
}

void ShowStars(engine::Node* stars, int grade) {
    if (!stars) return;
    // The number of child nodes sets how many stars there are to switch on or off.
    SkillData::SetXinNum(static_cast<int>(stars->childCount()), grade,
                         [stars](int i, bool shown) { stars->child(static_cast<size_t>(i))->setActive(shown); });
}

engine::Node* ChildAt(engine::Node* node, size_t i) { return node ? node->child(i) : nullptr; }

}  // namespace NS_UF
