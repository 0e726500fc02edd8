/*
 * Writes a hero's data into views: card face, job, level, special attributes, worn equipment and
 * skills. Worn equipment takes two steps: AddWornEquipViews puts one hidden view into each slot,
 * then ShowWornEquips fills those views by the same index from the hero's equipment list. Run the
 * first step once per set of slots, since each call adds another child to every slot.
 */
#include "frame/hero_views.h"

#include "config/card_data_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"
#include "state/card_data.h"

namespace NS_UF {
namespace {

using NsBasic::Format;
using NsBasic::FormatFixed1;

// Skill slot k: the single active skill, then the three passive ones.
SkillData* SkillAt(const NsBasic::CardData& hero, size_t k) {
    // Slot 0 reads entry 0 of the active list; slot 3 reads entry 2 of the passive one. A null
    // list or an index past its end gives null.
    const SaveList<SkillData>& list = k == 0 ? hero.ActiveSkillDataList : hero.UnActiveSkillDataList;
    const size_t index = k == 0 ? 0 : k - 1;
    return list && index < list->size() ? (*list)[index].get() : nullptr;
}

}  // namespace

std::shared_ptr<engine::Sprite> CardIcon(const std::string& path) {
    auto& sprites = *Manager::Instance().ResourceDict;
    if (auto sprite = sprites.GetResSprite(path)) return sprite;
    // A card whose own picture is not found shows the empty one.
    return sprites.GetResSprite(kEmptyPicture);
}

void ShowHeroCard(engine::Node* root, const NsBasic::CardData& hero) {
    // The hero must have its base card set, as it is dereferenced without a test.
    const NsBasic::BaseCardData& card = *hero.BaseCardData;
    SetTextAt(root, "name", card.name);
    SetTextAt(root, "品级", card.gradeName);
    TintAt(root, "角色icon", NsBasic::CardDataGather::GetColorByString(card.color));
    if (engine::Node* icon = root ? root->find("角色icon/icon") : nullptr)
        if (auto* image = icon->getComponent<engine::Image>()) image->setSprite(CardIcon(card.cardIcon));
}

void ShowHeroJob(engine::Node* root, const NsBasic::CardData& hero) {
    SetTextAt(root, "职业",
              Manager::Instance().ReadConfig->OccupationGather().GetOccupationNameById(hero.OccupationId));
}

void ShowHeroLevel(engine::Node* root, const NsBasic::CardData& hero) {
    SetTextAt(root, "等级", std::to_string(hero.level));
}

void ShowHeroSpecAttributes(engine::Node* root, const NsBasic::CardData& hero) {
    // The values are printed with a percent sign and nothing here multiplies by 100, so the
    // getters must return percentages already.
    SetTextAt(root, "特殊属性区/伤害增益/Text", Format("攻击增益：{0}%", FormatFixed1(hero.GetHurtBatter())));
    SetTextAt(root, "特殊属性区/血量加成/Text", Format("血量加成：{0}%", FormatFixed1(hero.GetBloodBatter())));
    SetTextAt(root, "特殊属性区/受到治疗/Text", Format("受到治疗：{0}%", FormatFixed1(hero.GetBeTreatedBatter())));
    SetTextAt(root, "特殊属性区/治疗增益/Text", Format("治疗增益：{0}%", FormatFixed1(hero.GetTreatBatter())));
    SetTextAt(root, "特殊属性区/减少受伤/Text", Format("减少受伤：{0}%", FormatFixed1(hero.GetUnhurtBatter())));
    SetTextAt(root, "特殊属性区/能量/Text",
              Format("能量：{0}/{1}", NsBasic::FormatF0(hero.GetEnergyNum()), FormatFixed1(hero.GetEnemryRatio())));
}

std::vector<engine::Node*> AddWornEquipViews(engine::Node* slots) {
    std::vector<engine::Node*> views;
    auto item = slots ? Manager::Instance().ResourceDict->GetResTemplate(kWornEquipPath) : nullptr;
    // Null slots or a missing template give an empty list, for which ShowWornEquips does nothing.
    if (!item) return views;
    for (size_t i = 0; i < slots->childCount(); ++i) {
        engine::Node& view = slots->child(i)->addChild(engine::Engine::current()->resources().instantiate(*item));
        view.setActive(false);
        // The list holds plain pointers in slot order; use them only while the slots keep these
        // children.
        views.push_back(&view);
    }
    return views;
}

void ShowWornEquips(const std::vector<engine::Node*>& views, const NsBasic::CardData& hero) {
    for (size_t i = 0; i < views.size(); ++i) {
        // A null list, a list shorter than the views and a null entry all count as an empty slot.
        const NsBasic::ArticleData* item =
            hero.EquipDataList && i < hero.EquipDataList->size() ? (*hero.EquipDataList)[i].get() : nullptr;
        if (item) ShowWornEquip(*views[i], *item);
        // An empty slot is only hidden: its view keeps the old contents until an item fills it
        // again.
        views[i]->setActive(item != nullptr);
    }
}

void ShowHeroSkills(engine::Node* slots, const NsBasic::CardData& hero) {
    if (!slots) return;
    for (size_t k = 0; k < slots->childCount(); ++k) {
        SkillData* skill = SkillAt(hero, k);
        engine::Node* slot = slots->child(k);
        // Without a skill the slot gets zero stars and the empty picture, which replaces what the
        // previous hero showed there.
        ShowStars(slot->find("xin"), skill ? skill->grade : 0);
        SetSpriteAt(slot, "icon", skill ? skill->GetBaseData().icon : kEmptyPicture);
    }
}

}  // namespace NS_UF
