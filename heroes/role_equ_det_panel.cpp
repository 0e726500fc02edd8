/*
 * Sets up a WearChooser for one equipment slot and leaves the list and the two sides to it. The
 * rules give the chooser references to the live bag and to the hero's slot, so its moves change
 * the stored data directly; Stow guards the way back into the bag, and `changed` saves.
 */
#include "heroes/role_equ_det_panel.h"

#include "config/equip_gather.h"
#include "config/read_config.h"
#include "engine/ui/button.h"
#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"

namespace NsHeroes {
namespace {

using NsBasic::ArticleData;
using ItemRef = std::shared_ptr<ArticleData>;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// An older save may lack the equipment bag or a hero's nine slots: they are
// made when the slot panel needs them.
std::vector<ItemRef>& Bag() {
    SaveList<ArticleData>& bag = M().StoreData->EquipDataList;
    if (!bag) bag = MakeSaveList<ArticleData>();
    return *bag;
}

constexpr const char* kCandidateSide = "Middle/装备详情区/可装备";
constexpr const char* kWornSide = "Middle/装备详情区/已装备";

}  // namespace

// EqType has to be a valid index below EquipSlotNum, as Slot() does not check it. The list is only
// ever lengthened here, so worn items keep their places and the added slots are null.
RoleEquDetPanel::RoleEquDetPanel(int eqType, std::shared_ptr<NsBasic::CardData> cardData, std::function<void()> action)
    : TopPanelBase(NS_UF::UIType(path)), EqType(eqType), CardData(std::move(cardData)), BackAction(std::move(action)) {
    SaveList<ArticleData>& slots = CardData->EquipDataList;
    if (!slots) slots = MakeSaveList<ArticleData>();
    if (slots->size() < size_t(NsBasic::CardData::EquipSlotNum)) slots->resize(NsBasic::CardData::EquipSlotNum);
}

void RoleEquDetPanel::OnEnter() {
    TopShow();
    if (auto* b = GetUIComponent<engine::Button>("Down/返回")) b->onClick.add([this] { BackClick(); });
    NS_UF::SetTextAt(PanelObject, "Middle/装备区/标题",
                     "背包中的" + M().ReadConfig->EquipGather().GetArticleTypeById(EqType));
    // Must be set before the chooser draws: showSide tells the two sides apart by comparing node
    // addresses with it.
    wornSide_ = GetObjectTransform(kWornSide);
    NS_UF::WearChooser<ArticleData>::Rules rules;
    rules.bag = []() -> std::vector<ItemRef>& { return Bag(); };
    rules.fits = [this](const ArticleData& item) { return item.type == EqType; };
    rules.place = [this]() -> ItemRef& { return Slot(); };
    rules.stow = [this](const ItemRef& worn) { return Stow(worn); };
    rules.showEntry = NS_UF::ShowEquipEntry;
    // The worn side lists the item's flat attributes in its base text; the candidate side does not.
    rules.showSide = [this](engine::Node& side, const ArticleData* item) {
        NS_UF::ShowEquipSide(side, item, &side == wornSide_);
    };
    rules.changed = [] { M().Save(); };
    rules.markChild = 0;
    // The rules are moved into the chooser here, so the three drawing calls have to follow. The
    // lambdas hold `this`, which fits because the chooser is a member of the panel.
    Chooser.Open(*this, "Middle/装备区/Scroll View/Viewport/Content", NS_UF::kEquipEntryPath, kCandidateSide, kWornSide,
                 std::move(rules));
    Chooser.DrawList();
    Chooser.ShowCandidate();
    Chooser.ShowWorn();
}

bool RoleEquDetPanel::Stow(const ItemRef& worn) {
    if (!M().StoreData->IsNeedEquipColNum(1)) {
        M().PanelManager->Push(std::make_shared<NS_Main::PromptPanel>("物品栏不足，无法操作"));
        return false;
    }
    Bag().push_back(worn);
    return true;
}

void RoleEquDetPanel::BackClick() {
    CloseClick();
    if (BackAction) BackAction();
}

}  // namespace NsHeroes
