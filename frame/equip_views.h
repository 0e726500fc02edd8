#pragma once
// The equipment views that the hero's equipment slot, the enhancement chooser
// and the reroll chooser share: one entry of a list of items (template
// "Prefabs/prefab/装备item"), one detail side of an item, and the view of an
// item a hero wears.
#include <string>

namespace engine {
class Node;
}
namespace NsBasic {
class ArticleData;
}

namespace NS_UF {

inline const std::string kEquipEntryPath = "Prefabs/prefab/装备item";
// The picture of an empty place.
inline const std::string kEmptyPicture = "Arts/backgrounds/bk-bk";

// "+{0}" with the enhancement count; empty for none.
std::string EnhanceText(int num);

// An entry: the root tinted by grade; child 1 the icon, 2 the name, 3
// "Lv{0}", 4 the enhancement count; "锁" shown while locked. Child 0, the
// selection mark, is the list's to show.
void ShowEquipEntry(engine::Node& view, const NsBasic::ArticleData& item);
// A worn item (template "Prefabs/prefab/身上装备item"): the same parts from
// child 0 on, as it has no selection mark.
void ShowWornEquip(engine::Node& view, const NsBasic::ArticleData& item);

// A detail side ("name", "装备item", "装备item/icon", "基础信息/Text", "描述",
// "主属性-线", "主属性/Text", "次属性/Text", "特殊属性/Text", "强化等级",
// "强化属性"); empty for null. The base text lists the flat attributes too
// when `withAttributes`, as the worn side does.
void ShowEquipSide(engine::Node& side, const NsBasic::ArticleData* item, bool withAttributes);

}  // namespace NS_UF
