/*
 * Fills equipment views from an item's data: list entries and worn items by child index, the
 * detail side by node path. ShowEquipEntry and ShowWornEquip share ShowEquipParts and differ just
 * in the index of the first part. ShowEquipSide writes its fields for a null item too, so that
 * nothing of an earlier item stays behind.
 */
#include "frame/equip_views.h"

#include "config/equip_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/scene/node.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"
#include "state/article_data.h"

namespace NS_UF {
namespace {

using NsBasic::Format;

// What the item's enhancement adds: attack for the attack type, defence for the others.
std::string EnhanceBonusText(const NsBasic::ArticleData& item) {
    // An item without enhancement gets empty text, and the table is not asked for a count of zero
    // or less.
    if (item.num <= 0) return "";
    const auto& table = Manager::Instance().ReadConfig->EquipGather().QiangHua;
    if (item.type == 0)
        return Format("强化攻击力\n+{0}", NsBasic::FormatFixed1(table.GetAttackByNum(item.num, item.level)));
    return Format("强化防御力\n+{0}", NsBasic::FormatFixed1(table.GetDefenseByNum(item.num, item.level)));
}

// The root tinted by grade; from child `first` on the icon, the name, "Lv{0}"
// and the enhancement count; "锁" shown while locked.
void ShowEquipParts(engine::Node& view, const NsBasic::ArticleData& item, size_t first) {
    TintAt(&view, "", NsBasic::EquipGather::GetColorByGrade(item.grade));
    // The four parts must be consecutive children: 1 to 4 when first is 1, 0 to 3 when it is 0.
    // Reordering a template's children puts the values on the wrong nodes.
    SetSpriteAt(ChildAt(&view, first), "", item.icon);
    SetTextAt(ChildAt(&view, first + 1), "", item.name.str());
    SetTextAt(ChildAt(&view, first + 2), "", Format("Lv{0}", item.level));
    SetTextAt(ChildAt(&view, first + 3), "", EnhanceText(item.num));
    // Set both ways, so that a view filled again with an unlocked item hides the lock.
    if (engine::Node* lock = view.find("锁")) lock->setActive(item.IsLock);
}

}  // namespace

std::string EnhanceText(int num) { return num > 0 ? Format("+{0}", num) : std::string(); }

void ShowEquipEntry(engine::Node& view, const NsBasic::ArticleData& item) { ShowEquipParts(view, item, 1); }

void ShowWornEquip(engine::Node& view, const NsBasic::ArticleData& item) { ShowEquipParts(view, item, 0); }

void ShowEquipSide(engine::Node& side, const NsBasic::ArticleData* item, bool withAttributes) {
    engine::Node* root = &side;
    const bool has = item != nullptr;
    SetTextAt(root, "name", has ? item->name.str() : "");
    // Without an item the frame turns opaque black.
    TintAt(root, "装备item", has ? NsBasic::EquipGather::GetColorByGrade(item->grade) : NsBasic::Color{0, 0, 0, 1});
    SetSpriteAt(root, "装备item/icon", has ? item->icon.str() : kEmptyPicture);
    SetTextAt(root, "基础信息/Text", !has ? "" : withAttributes ? item->GetEquipInfo() : item->GetEquipBaseInfo());
    SetTextAt(root, "描述", has ? item->describe.str() : "");
    // The has test comes first, as item may be null here; the line shows only for an item with
    // further attributes.
    if (engine::Node* line = side.find("主属性-线")) line->setActive(has && item->HasOtherInfo());
    SetTextAt(root, "主属性/Text", has ? item->GetEquipMetaInfo() : "");
    SetTextAt(root, "次属性/Text", has ? item->GetEquipOtherInfo() : "");
    SetTextAt(root, "特殊属性/Text", has ? item->GetEquipSpecInfo() : "");
    SetTextAt(root, "强化等级", has ? EnhanceText(item->num) : "");
    SetTextAt(root, "强化属性", has ? EnhanceBonusText(*item) : "");
}

}  // namespace NS_UF
