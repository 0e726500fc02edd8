/*
 * Lets the player fill one active and several passive skill slots from the skill bag. The slots
 * share a single numbering, 0 for the active one and 1 upwards for the passive ones, and CurIndex
 * holds the number being worked on. Slot() and Fits() turn that number into a list entry and a
 * filter, and the WearChooser calls both through its rules, so the list and the worn side follow
 * CurIndex.
 */
#include "heroes/role_skill_panel.h"

#include <algorithm>

#include "config/base_data.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "heroes/skill_views.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

std::vector<std::shared_ptr<SkillData>>& SkillBag() {
    auto& bag = M().StoreData->SkillDataList;
    if (!bag) bag = MakeSaveList<SkillData>();
    return *bag;
}

// A hero of an older or damaged save may lack its slots; they are given here
// and saved with the first move.
std::vector<std::shared_ptr<SkillData>>& Slots(SaveList<SkillData>& list, size_t count) {
    if (!list) list = MakeSaveList<SkillData>(count);
    if (list->size() < count) list->resize(count);
    return *list;
}

}  // namespace

RoleSkillPanel::RoleSkillPanel(std::shared_ptr<NsBasic::CardData> cardData, std::function<void()> skillBackShow)
    : TopPanelBase(NS_UF::UIType(path)), CardData(std::move(cardData)), SkillBackShow(std::move(skillBackShow)) {}

bool RoleSkillPanel::IsSkillBagFull() {
    const StoreData& s = *M().StoreData;
    // The room for skills is counted from the equipment bag's pages. A negative product is raised
    // to 0 before the cast; cast directly it would become a huge size and the bag would never
    // count as full. If a page held 10 skills, 2 pages would be full at 20.
    return SkillBag().size() >= static_cast<size_t>(std::max(0, s.EquipBagPageNum * NsBasic::BaseData::BagPageSize));
}

// The passive list starts at number 1, so k = 3 is its entry 2. The reference points into the
// hero's own list, which Slots() has made long enough, so assigning to it changes the hero.
std::shared_ptr<SkillData>& RoleSkillPanel::Slot(int k) {
    if (k <= 0) return Slots(CardData->ActiveSkillDataList, NsBasic::CardData::ActiveSkillSlotNum)[0];
    return Slots(CardData->UnActiveSkillDataList, NsBasic::CardData::UnActiveSkillSlotNum)[static_cast<size_t>(k - 1)];
}

bool RoleSkillPanel::Fits(SkillData& skill) const {
    // A nonzero type counts as active; such skills are offered for slot 0 alone.
    const bool active = skill.GetBaseData().type != 0;
    return CurIndex == 0 ? active : !active;
}

void RoleSkillPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>("Down/返回")) b->onClick.add([this] { BackClick(); });
    TopShow();
    CurIndex = 0;

    NS_UF::WearChooser<SkillData>::Rules rules;
    rules.bag = []() -> std::vector<std::shared_ptr<SkillData>>& { return SkillBag(); };
    rules.fits = [this](SkillData& skill) { return Fits(skill); };
    rules.place = [this]() -> std::shared_ptr<SkillData>& { return Slot(CurIndex); };
    rules.stow = [](const std::shared_ptr<SkillData>& worn) {
        // Checked before the push, so a refusal leaves the bag unchanged.
        if (IsSkillBagFull()) {
            NS_Main::ShowRefusal("背包容量不足，无法卸下");
            return false;
        }
        SkillBag().push_back(worn);
        return true;
    };
    rules.showEntry = [](engine::Node& view, SkillData& skill) { ShowSkillPlace(view, &skill); };
    rules.showSide = [](engine::Node& side, SkillData* skill) { ShowSkillDetail(side, skill); };
    rules.changed = [this] {
        M().Save();
        InitRoleSkill();
    };
    rules.markChild = 0;
    chooser_.Open(*this, "Middle/技能区/Scroll View/Viewport/Content", itemPath, "Middle/技能详情区/可装备",
                  "Middle/技能详情区/已装备", std::move(rules));

    SkillTransforms.clear();
    engine::Node* area = GetObjectTransform("Middle/角色技能区");
    for (int k = 0; k < kSlotNum; ++k) {
        // Slot k is child k + 1, as the first child of the area is not a slot. A missing node is
        // still pushed as null, which keeps SkillTransforms[k] in step with slot k; InitRoleSkill
        // skips the null.
        engine::Node* slot = area ? area->child(static_cast<size_t>(k + 1)) : nullptr;
        SkillTransforms.push_back(slot);
        if (auto* b = slot ? slot->getComponent<engine::Button>() : nullptr)
            b->onClick.add([this, k] { SkillSlotClick(k); });
    }
    InitRoleSkill();
    // The list stays empty until a slot is tapped.
    chooser_.ShowWorn();
    chooser_.ClearCandidate();
}

void RoleSkillPanel::InitRoleSkill() {
    for (int k = 0; k < kSlotNum; ++k) {
        engine::Node* slot = SkillTransforms[static_cast<size_t>(k)];
        if (!slot) continue;
        ShowSkillPlace(*slot, Slot(k).get());
        // The slot worked on carries the selection mark.
        if (engine::Node* mark = slot->find("选中")) mark->setActive(k == CurIndex);
    }
}

void RoleSkillPanel::ShowSkillActive() { chooser_.DrawList(); }

void RoleSkillPanel::SkillSlotClick(int k) {
    // Comes first, since the selection mark and the chooser's rules read it.
    CurIndex = k;
    InitRoleSkill();
    chooser_.PlaceChanged();
}

bool RoleSkillPanel::_UnSkill() { return chooser_.TakeOff(); }

void RoleSkillPanel::UnSkill() { chooser_.Remove(); }

void RoleSkillPanel::BackClick() {
    // The stack may hold the last reference to this panel.
    const std::function<void()> back = SkillBackShow;
    M().Save();
    M().PanelManager->Pop();
    if (back) back();
}

}  // namespace NsHeroes
