/*
 * Fills the shared gem views from gem data: a short list entry for a stack, or a detail side for
 * one gem or none.
 */
#include "heroes/gemstone_views.h"

#include "config/text_format.h"
#include "engine/scene/node.h"
#include "frame/view_helpers.h"
#include "state/gemstone_data.h"

namespace NsHeroes {

using NS_UF::SetSpriteAt;
using NS_UF::SetTextAt;

std::string GemLevelText(int level) { return NsBasic::Format("Lv{0}", level); }

void ShowGemEntry(engine::Node& view, const GemstoneData& gem) {
    SetSpriteAt(&view, "icon", gem.icon.str());
    SetTextAt(&view, "level", GemLevelText(gem.level));
    SetTextAt(&view, "num", std::to_string(gem.num));
}

// Each field is written in both cases, so a side that is used again keeps nothing of the gem
// before.
void ShowGemSide(engine::Node& side, const GemstoneData* gem) {
    SetTextAt(&side, "name", gem ? gem->name.str() : "");
    SetSpriteAt(&side, "宝石item/icon", gem ? gem->icon.str() : kEmptyGemPicture);
    SetTextAt(&side, "基础信息/Text", gem ? gem->GetEachInfo() : "");
}

}  // namespace NsHeroes
