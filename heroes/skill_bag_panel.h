#pragma once
// The skill bag: the skills no hero wears, active or passive by a toggle, each
// with its stars, coloured name and description and a button to forget it.
// Forgetting refunds nothing; the record is saved when the panel closes.
#include <memory>
#include <string>

#include "frame/top_panel_base.h"
#include "frame/view_list.h"
#include "state/skill_data.h"

namespace NsHeroes {

class SkillBagPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/技能背包Panel";
    static inline const std::string itemPath = "Prefabs/prefab/技能展示item";
    // Grades from here on ask before they are forgotten.
    static constexpr int kAskFromGrade = 5;

    SkillBagPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    void ActListener(bool isOn);
    void UnActListener(bool isOn);
    void ShowSkills();
    void ForgetClick(const std::shared_ptr<SkillData>& skill);

    bool IsAct = true;

  private:
    void Forget(const std::shared_ptr<SkillData>& skill);

    NS_UF::ViewList contentObjects_;
};

}  // namespace NsHeroes
