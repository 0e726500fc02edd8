#pragma once
// The gem views the hero gem panel and the gem bag share: a list entry of a
// stack ("icon", "level", "num") and a detail side of one gem ("name",
// "宝石item/icon", "基础信息/Text").
#include <string>

class GemstoneData;
namespace engine {
class Node;
}

namespace NsHeroes {

// The picture of an empty socket or side.
inline const std::string kEmptyGemPicture = "Arts/bs/wu";

// "Lv{0}".
std::string GemLevelText(int level);
void ShowGemEntry(engine::Node& view, const GemstoneData& gem);
// Null: empty texts and the empty picture.
void ShowGemSide(engine::Node& side, const GemstoneData* gem);

}  // namespace NsHeroes
