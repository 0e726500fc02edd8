#pragma once
// The achievements: one row per achievement with its count against the tier
// in reach, a claim button once the count has reached it and a seal once every
// tier is claimed. Tiers are claimed one click at a time and in order; each
// pays GoldBase for every event between the previous threshold and its own.
#include <memory>
#include <string>
#include <vector>

#include "config/achievement_gather.h"
#include "frame/top_panel_base.h"
#include "frame/view_list.h"
#include "state/achievement_note.h"

namespace NsHome {

class AchievePanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/成就栏Panel";
    static inline const std::string achievePath = "Prefabs/prefab/成就item";

    AchievePanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    // The saved note of the achievement. One the record lacks is stored new
    // (nothing claimed, nothing counted) and `created` is set; the caller saves.
    static AchievementNote& GetAchievementNoteInfo(int id, bool& created);
    // Tiers claimed so far; a damaged negative index counts as none.
    static int ClaimedTiers(const AchievementNote& note);
    // The gold of claiming tier `tier` (from 0) of the row.
    static float TierReward(const NsBasic::AchievementData& row, int tier);

    void InitAcheieveItem(engine::Node& view, const NsBasic::AchievementData& row, const AchievementNote& note);
    // The claim button of the row drawn in `view`.
    void ClaimClick(engine::Node& view, const NsBasic::AchievementData& row);

    std::vector<engine::Node*> AcheievementItemObjectList;

  private:
    NS_UF::ViewList rows_;
};

}  // namespace NsHome
