/*
 * Connects the hero's gem sockets to the gem bag through a WearChooser. CurIndex names the socket
 * being worked on, and the chooser reaches that socket through Socket(), so changing CurIndex
 * moves the whole panel to another one. StowGem and TakeGem convert between a bag stack and the
 * single gem a socket holds, and after a change the `changed` rule saves and redraws the sockets.
 */
#include "heroes/role_gemstone_panel.h"

#include "config/base_data.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "heroes/gemstone_detail_panel.h"
#include "heroes/gemstone_views.h"

namespace NsHeroes {
namespace {

using GemPtr = std::shared_ptr<GemstoneData>;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }
StoreData& Store() { return *M().StoreData; }

std::vector<GemPtr>& Bag() {
    auto& bag = Store().GemstoneDatas;
    if (!bag) bag = MakeSaveList<GemstoneData>();
    return *bag;
}

// Puts a socketed gem back into the bag as one gem.
bool StowGem(const GemPtr& worn) {
    worn->num = 1;
    if (Store().AddGemstoneData(worn)) return true;
    NS_Main::ShowRefusal("宝石背包容量不足，无法卸下");
    return false;
}

// One gem off the stack; the stack leaves the bag when that was its last.
GemPtr TakeGem(const GemPtr& stack) {
    // The socket gets a gem object of its own, so later changes to the stack's count do not reach
    // it. A stack of 3 gives a gem with num 1 and keeps 2; a stack of 1 drops to 0 and the bag is
    // arranged.
    GemPtr gem = GemstoneDetailPanel::NewGem(stack->level, stack->id, 1);
    stack->num -= 1;
    if (stack->num == 0) GemstoneDetailPanel::ArrangeGemstoneBag();
    return gem;
}

// A stack that a damaged save left with no gems (or fewer) has none to give.
bool CanGiveGem(const GemstoneData& stack) { return stack.num > 0; }

}  // namespace

void RoleGemstonePanel::InitGemstoneList(NsBasic::CardData& cardData) {
    auto& sockets = cardData.GemstoneDataList;
    if (!sockets) sockets = MakeSaveList<GemstoneData>();
    // A shorter list from a damaged save keeps its gems and gets the missing sockets.
    if (sockets->size() < NsBasic::BaseData::RoleGemstoneMaxNum) sockets->resize(NsBasic::BaseData::RoleGemstoneMaxNum);
}

// Returns a reference into the hero's list, so what the chooser assigns is worn at once. It needs
// InitGemstoneList to have run and CurIndex to be within the list.
std::shared_ptr<GemstoneData>& RoleGemstonePanel::Socket() {
    return (*CardData->GemstoneDataList)[static_cast<size_t>(CurIndex)];
}

void RoleGemstonePanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>("Down/返回")) b->onClick.add([this] { BackClick(); });
    TopShow();
    CurIndex = 0;
    // Emptied first, so that entering again does not add the same sockets twice.
    BsTransforms.clear();
    if (engine::Node* area = GetObjectTransform("Middle/角色宝石区"))
        for (size_t i = 0; i < area->childCount() && i < NsBasic::BaseData::RoleGemstoneMaxNum; ++i) {
            engine::Node* socket = area->child(i);
            BsTransforms.push_back(socket);
            if (auto* b = socket->getComponent<engine::Button>())
                b->onClick.add([this, i] { ChooseSocket(static_cast<int>(i)); });
        }
    // Has to come before InitRoleBs, which reads one list entry for each view without a bounds
    // check. The loop above stops at RoleGemstoneMaxNum and the list is at least that long, so the
    // index stays in range.
    InitGemstoneList(*CardData);

    NS_UF::WearChooser<GemstoneData>::Rules rules;
    rules.bag = []() -> std::vector<GemPtr>& { return Bag(); };
    rules.fits = CanGiveGem;
    rules.place = [this]() -> GemPtr& { return Socket(); };
    rules.stow = StowGem;
    rules.take = TakeGem;
    rules.showEntry = ShowGemEntry;
    rules.showSide = ShowGemSide;
    rules.changed = [this] {
        M().Save();
        InitRoleBs();
    };
    rules.markChild = 0;
    Chooser.Open(*this, "Middle/宝石区/Scroll View/Viewport/Content", itemPath, "Middle/宝石详情区/可装备",
                 "Middle/宝石详情区/已装备", std::move(rules));
    InitRoleBs();
    Chooser.DrawList();
    Chooser.ShowWorn();
    Chooser.ClearCandidate();
}

void RoleGemstonePanel::InitRoleBs() {
    const auto& sockets = *CardData->GemstoneDataList;
    for (size_t i = 0; i < BsTransforms.size(); ++i) {
        const GemstoneData* gem = sockets[i].get();
        NS_UF::SetTextAt(BsTransforms[i], "level", gem ? GemLevelText(gem->level) : "");
        NS_UF::SetSpriteAt(BsTransforms[i], "icon", gem ? gem->icon.str() : kEmptyGemPicture);
        if (engine::Node* mark = BsTransforms[i]->find("选中")) mark->setActive(static_cast<int>(i) == CurIndex);
    }
}

void RoleGemstonePanel::ChooseSocket(int index) {
    M().AudioHandler->ClickAudioSource();
    // Set before the redraws, because the mark and the worn side both depend on it. The candidate
    // chosen for the previous socket is dropped at the end.
    CurIndex = index;
    InitRoleBs();
    Chooser.DrawList();
    Chooser.ShowWorn();
    Chooser.ClearCandidate();
}

bool RoleGemstonePanel::_UnBs() { return Chooser.TakeOff(); }

void RoleGemstonePanel::UnBs() { Chooser.Remove(); }

void RoleGemstonePanel::BackClick() {
    M().Save();
    // The panel is gone once popped: keep the return action first.
    std::function<void()> back = BsBackShow;
    M().PanelManager->Pop();
    if (back) back();
}

}  // namespace NsHeroes
