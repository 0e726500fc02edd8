#pragma once
// The skill library: active and passive skill offers (one per offer place of
// the view), bought with gold into the skill bag; all offers redrawn at once
// for gold or, from mercenary level 100, for badges, a limited number of times
// a day; a rewarded ad adds gold refreshes. Offers and counts are saved.
#include <memory>
#include <string>
#include <vector>

#include "config/skill_base_data.h"
#include "frame/top_panel_base.h"
#include "services/guan_gao.h"
#include "state/skill_data.h"

namespace NsHeroes {

class BookPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/藏书阁Panel";
    static constexpr int kDailyGoldFresh = 10;
    static constexpr int kDailyBadgeFresh = 5;
    static constexpr float kGoldFreshCost = 100;
    static constexpr float kBadgeFreshCost = 10;
    // The mercenary level from which badges refresh the offers.
    static constexpr int kBadgeFreshLevel = 100;

    BookPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;

    // On a new network day: the gold refreshes back to 10 unless more are
    // left, the badge refreshes to 5, the ads to 3; saved.
    static void UpdateBookFreshNum();
    static std::shared_ptr<SkillData> GenerateSkillData(const NsBasic::SkillBaseData& T);
    // Draws one list of offers afresh (not saved, not shown).
    static void ActivateFresh();
    static void UnActivateFresh();
    // Both lists afresh, then every place redrawn.
    void FreshBooks();

    void ShowOffer(bool active, int index);
    void ShowAllOffers();
    void ShowSellWindow(bool active, int index);
    void BuyClick(bool active, int index);
    void GoldFreshClick();
    void BadgeFreshClick();
    // The two refresh counts.
    void SetNumText();

    std::vector<engine::Node*> ActivePlaces;
    std::vector<engine::Node*> UnActivePlaces;
    engine::Node* SellTransform = nullptr;
    std::shared_ptr<NsHome::GuanGao> GuanGao;

  private:
    void PrepareOffers();
    // A refresh paid from `money` while `count` lasts.
    void PaidFresh(int& count, float& money, float cost, const char* notEnough);
    bool BadgeFreshOpen() const;
};

}  // namespace NsHeroes
