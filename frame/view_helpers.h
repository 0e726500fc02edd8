#pragma once
// Small view helpers every panel shares: texts, pictures and tints by
// path, and the grade stars of a skill view.
#include <string>
#include <string_view>

#include "config/color.h"

namespace engine {
class Node;
}

namespace NS_UF {

void SetTextAt(engine::Node* root, std::string_view path, std::string_view text);
void SetSpriteAt(engine::Node* root, std::string_view path, const std::string& sprite);
void TintAt(engine::Node* root, std::string_view path, NsBasic::Color color);
// Shows the first grade - 1 stars below `stars` and hides the rest.
void ShowStars(engine::Node* stars, int grade);
// The node's child i, or null.
engine::Node* ChildAt(engine::Node* node, size_t i);

}  // namespace NS_UF
