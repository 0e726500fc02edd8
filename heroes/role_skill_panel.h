#pragma once
// The hero's skill slots: the active slot and three passive slots above a list
// of the skill bag's skills that fit the slot being worked on, the chosen
// candidate ("可装备") and what the slot holds ("已装备"). Taking a skill off
// needs a free place in the skill bag, replacing one too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/top_panel_base.h"
#include "frame/wear_chooser.h"
#include "state/card_data.h"
#include "state/skill_data.h"

namespace NsHeroes {

class RoleSkillPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/角色技能Panel";
    static inline const std::string itemPath = "Prefabs/prefab/技能item";
    static constexpr int kSlotNum = 4;  // the active slot, then passive slots 0 to 2

    RoleSkillPanel(std::shared_ptr<NsBasic::CardData> cardData, std::function<void()> skillBackShow);
    void OnEnter() override;

    // The skill bag's capacity: EquipBagPageNum pages of 36.
    static bool IsSkillBagFull();

    // Moves the skill of slot CurIndex to the skill bag; false (with the
    // prompt) when the bag is full; true for an empty slot.
    bool _UnSkill();
    void UnSkill();
    // Tapping hero slot k (0 the active slot, 1 to 3 the passive ones).
    void SkillSlotClick(int k);
    void InitRoleSkill();
    void ShowSkillActive();
    // Saves, closes without a sound, then runs the return action.
    void BackClick();

    std::shared_ptr<NsBasic::CardData> CardData;
    std::function<void()> SkillBackShow;
    int CurIndex = 0;
    std::vector<engine::Node*> SkillTransforms;

  private:
    std::shared_ptr<SkillData>& Slot(int k);
    bool Fits(SkillData& skill) const;

    NS_UF::WearChooser<SkillData> chooser_;
};

}  // namespace NsHeroes
