#pragma once
// The role bag: the battle team bar (six team slots) over one page of the bag
// (eight slots). Cards are dragged between any two slots; the bag is compacted,
// sorted and paged here. AddRoleCardData is the only way a new hero enters the
// bag, and the dismissal of a hero (asked for by the hero detail panel) ends in
// the release action this panel hands out.
#include <functional>
#include <memory>
#include <string>

#include "frame/top_panel_base.h"
#include "heroes/card_script.h"
#include "heroes/role_card_compare.h"

namespace NsHeroes {

class RoleBagPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/角色背包Panel";
    static inline const std::string cardPath = "Prefabs/prefab/RoleBagItem";

    RoleBagPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;
    void OnResume(bool isSuspend) override;

    // Gives the team and the bag their fixed lengths when they are empty.
    static void InitStoreCardDatas();
    // Puts the hero into the first empty entry of the open bag pages; false,
    // changing nothing, when they are full. The caller saves.
    static bool AddRoleCardData(std::shared_ptr<NsBasic::CardData> cardData);

    // The dismissal button of the hero detail panel, which is on top. Refuses
    // a hero of the battle team, a roster below three heroes and an equipment
    // bag without room for what the hero wears; otherwise asks, and on
    // confirmation closes the asking panel and runs the release action.
    static void DismissRole(const std::shared_ptr<NsBasic::CardData>& cardData, bool isUse,
                            std::function<void()> releaseAction);

    // Swaps within the page on screen, between team and page, within the team,
    // and between any two bag entries (row = page).
    void SwapRoleCol(int a, int b);
    void SwapUseRole(int useIndex, int roleIndex);
    void SwapUseCol(int a, int b);
    void SwapCardData(int row1, int col1, int row2, int col2);

    // The tap on a card view.
    void ClickCardObject(const std::shared_ptr<NsBasic::CardData>& cardData, bool isUse, int index);
    // The release of the bag card in slot `index` of the page on screen: half
    // its price back, what it wears to the bags, its slot emptied, saved.
    std::function<void()> ReleaseRole(std::shared_ptr<NsBasic::CardData> cardData, int index);

    void ArrangementClick();
    void ArrangementByGradeClick();
    void ArrangementByLevelClick();
    void PrePageClick();
    void NextPageClick();

    void ShowUseCardObject();
    void ShowCurPageCardObject();
    void SetObjectByCardData(engine::Node& go, const NsBasic::CardData& data);
    void ShowLevOcc(engine::Node& go, const NsBasic::CardData& data);
    void UpdaterBagPageNum();

    int CurPageNum = 0;
    NsHeroes::RoleCardGradeCompare RoleCardGradeCompare;
    NsHeroes::RoleCardLevelCompare RoleCardLevelCompare;

  private:
    static constexpr int kUseSize = 6;
    static constexpr int kPageSize = 8;

    void InitCardViews(const char* areaPath, engine::Node** views, int count);
    void ShowCards(engine::Node* const* views, int count, bool isUse);
    void CardMoved(const CardSlot& from, const CardSlot& to);
    void BindButton(int child, void (RoleBagPanel::*handler)());
    int OpenPageNum() const;

    engine::Node* useViews_[kUseSize] = {};
    engine::Node* bagViews_[kPageSize] = {};
};

}  // namespace NsHeroes
