#pragma once
// A hero's six gem sockets: the gem bag's stacks on one side, the socket being
// worked on on the other. Socketing takes one gem off a stack; taking a gem
// out puts it back into the bag, which refuses a new stack when it is full.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/top_panel_base.h"
#include "frame/wear_chooser.h"
#include "state/card_data.h"

namespace NsHeroes {

class RoleGemstonePanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/角色宝石Panel";
    static inline const std::string itemPath = "Prefabs/prefab/宝石item";

    // bsBackShow: the caller's redraw of the hero's gems and attributes, run
    // after this panel has closed.
    RoleGemstonePanel(std::shared_ptr<NsBasic::CardData> cardData, std::function<void()> bsBackShow)
        : TopPanelBase(NS_UF::UIType(path)), CardData(std::move(cardData)), BsBackShow(std::move(bsBackShow)) {}
    void OnEnter() override;

    // Gives the hero six empty sockets when it has none.
    static void InitGemstoneList(NsBasic::CardData& cardData);

    // Takes the gem out of socket CurIndex into the bag; false, with the
    // refusal shown, when the bag has no room for it.
    bool _UnBs();
    // "卸下". ("装备" is the chooser's: the socketed gem goes back first, then
    // one gem of the chosen stack goes in.)
    void UnBs();
    void InitRoleBs();
    void ChooseSocket(int index);
    void BackClick();

    std::shared_ptr<NsBasic::CardData> CardData;
    std::function<void()> BsBackShow;
    int CurIndex = 0;
    std::vector<engine::Node*> BsTransforms;
    // The bag list (CurBsObjects) and the two sides.
    NS_UF::WearChooser<GemstoneData> Chooser;

  private:
    std::shared_ptr<GemstoneData>& Socket();
};

}  // namespace NsHeroes
