#pragma once
// The pub: three saved offers of heroes, recruited for their price, and four
// recruiting kinds that replace all three offers for gold, each with its own
// odds. A new game's first visit fills the offers free with the first kind.
#include <memory>
#include <string>

#include "config/recruit_data_gather.h"
#include "frame/top_panel_base.h"
#include "state/card_data.h"

namespace NsHeroes {

class PubPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/酒馆Panel";
    static inline const std::string itemPath = "Prefabs/prefab/PubCarditem";
    static constexpr int kOfferNum = 3;
    static constexpr int kKindNum = 4;

    PubPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    // A card id drawn with the kind's odds from 0 to 19999.
    static int GenerateCardId(const NsBasic::RecruitInfo& info);
    // A new level-0 hero of the card.
    static std::shared_ptr<NsBasic::CardData> GetCardBaseInfo(int cardId);
    // The refresh cost at the current rank, truncated to whole gold.
    static int GetConsumeCoin(const NsBasic::RecruitInfo& info);
    // True while an offer of the highest grade is still to be recruited.
    static bool CheckCardGrade();
    // Counts the recruit achievement of a grade 4, 5 or 6 hero.
    static void SaveAcheievement(int grade);

    void RecruitClick(int index);
    // A refresh button: `money` is the cost it was bound with.
    void RefreshClick(int kind, int money);
    void RoleClick();

  private:
    void ShowCardInfo(int index);
    void Refresh(int kind, int money);

    engine::Node* offerViews_[kOfferNum] = {};
};

}  // namespace NsHeroes
