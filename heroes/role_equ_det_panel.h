#pragma once
// One equipment slot of a hero: the bag items of the slot's type, the chosen
// candidate ("可装备") beside the item worn in the slot ("已装备"), and equip,
// replace and remove. Whatever is worn goes back to the bag first, so a full
// bag refuses both a removal and a swap. Closing runs the return action of the
// hero detail panel.
#include <functional>
#include <memory>
#include <string>

#include "frame/top_panel_base.h"
#include "frame/wear_chooser.h"
#include "state/card_data.h"

namespace NsHeroes {

class RoleEquDetPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/角色装备区Panel";

    RoleEquDetPanel(int eqType, std::shared_ptr<NsBasic::CardData> cardData, std::function<void()> action);
    void OnEnter() override;

    // Saves, closes, then runs the return action.
    void BackClick();

    // The item worn in the slot, or null; the candidate chosen in the list, or null.
    const std::shared_ptr<NsBasic::ArticleData>& EquipArticleData() const { return Slot(); }
    const std::shared_ptr<NsBasic::ArticleData>& CurArticleData() const { return Chooser.Candidate(); }

    int EqType;
    std::shared_ptr<NsBasic::CardData> CardData;
    std::function<void()> BackAction;
    NS_UF::WearChooser<NsBasic::ArticleData> Chooser;

  private:
    // The hero's slot of the panel's type.
    std::shared_ptr<NsBasic::ArticleData>& Slot() const { return (*CardData->EquipDataList)[size_t(EqType)]; }
    // Puts the worn item at the end of the bag when the bag has a free place;
    // otherwise tells the player and changes nothing.
    bool Stow(const std::shared_ptr<NsBasic::ArticleData>& worn);

    engine::Node* wornSide_ = nullptr;
};

}  // namespace NsHeroes
