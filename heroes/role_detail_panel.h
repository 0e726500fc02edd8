#pragma once
// The hub of a hero's growth: the card, level, job, attributes and special
// attributes, the nine worn items, the skills and the gems. Levels are bought
// here with gold (a tap, or held for level after level); the job dialog, the
// equipment slot panel, the skill and gem panels open from here, each with a
// return action that redraws what that panel may have changed; the dismissal
// is asked for here and carried out by the role bag.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/top_panel_base.h"
#include "state/card_data.h"

namespace NsHeroes {

class RoleDetailPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/角色详情Panel";

    // `isUse`: the hero was opened from the battle team bar. `releaseAction`:
    // the role bag's release of a bag hero; null for a team hero.
    RoleDetailPanel(std::shared_ptr<NsBasic::CardData> cardData, bool isUse, std::function<void()> releaseAction)
        : TopPanelBase(NS_UF::UIType(path)),
          CardData(std::move(cardData)),
          IsUse(isUse),
          ReleaseAction(std::move(releaseAction)) {}
    void OnEnter() override;

    // Return actions, run after the panel they were given to has closed.
    void BackShowOcciInfo();   // the job dialog: job, attributes
    void SkillBackShow();      // the skill panel: skills, attributes, special attributes
    void BsBackShow();         // the gem panel: gems, attributes
    void BackShowAttribute();  // an equipment slot: attributes with the gains cleared, special attributes, equipment

    // One level for gold, or the refusal; run by a tap and by each repeat of a hold.
    void UpLevel();
    void DismissClick();
    void OccClick();
    void SkillClick();
    void GemstoneClick();
    // A tap on equipment slot `eqType` or its worn item.
    void EquipClick(int eqType);

    std::shared_ptr<NsBasic::CardData> CardData;
    bool IsUse;
    std::function<void()> ReleaseAction;
    std::vector<engine::Node*> EquipObjects;
    std::vector<engine::Node*> GemstoneTransforms;

  private:
    void ShowSkills();
    void ShowCard();
    void ShowOcc();
    void ShowLevel();
    void ShowAttribute();
    // The gains of the last level-up beside power, wisdom and blood; empty for none.
    void ShowIncrease(const NsBasic::LevelUpGains* gains);
    void ShowSpecAttribute();
    void ShowEquip();
    void ShowCost();
    void ShowGems();
    void BindButtons();
    void Bind(const char* path, void (RoleDetailPanel::*handler)());
    engine::Node* Card() const;
};

}  // namespace NsHeroes
