/*
 * Manages the player's heroes: the team, the paged bag, moving and sorting them, and dismissal.
 * The save holds both as flat lists in which null is an empty slot; bag slot i of the shown page
 * is entry CurPageNum * kPageSize + i. Card views are built once on entering and only refilled
 * later, so a change to the lists has to be followed by a redraw. Drags arrive through CardMoved,
 * while taps open the detail panel, which is handed a ready release action for a bag hero.
 */
#include "heroes/role_bag_panel.h"

#include <algorithm>

#include "config/base_data.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/hero_views.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/sure_panel.h"
#include "heroes/role_detail_panel.h"

namespace NsHeroes {
namespace {

using NsBasic::BaseData;
using NsBasic::CardData;
using CardList = SaveList<CardData>;

StoreData& Store() { return *NS_UF::Manager::Instance().StoreData; }

// Indexes are checked so that a save whose lists have other lengths than the
// game gives them cannot reach outside them.
bool Holds(const CardList& list, int i) { return list && i >= 0 && i < static_cast<int>(list->size()); }

// Null means either an empty slot or an index outside the list; callers treat both as no hero.
CardRef EntryAt(const CardList& list, int i) { return Holds(list, i) ? (*list)[static_cast<size_t>(i)] : nullptr; }

void SwapEntries(const CardList& a, int i, const CardList& b, int j) {
    // Swaps the pointers, so moving a hero onto an empty slot works too: the null goes back to
    // where the hero came from. If either index is outside its list, nothing changes.
    if (Holds(a, i) && Holds(b, j)) std::swap((*a)[static_cast<size_t>(i)], (*b)[static_cast<size_t>(j)]);
}

engine::Color Tint(const NsBasic::Color& c) { return {c.r, c.g, c.b, c.a}; }

// An older save may lack a bag list: it is made when something goes into it.
template <class T>
void AppendPresent(const SaveList<T>& from, SaveList<T>& to) {
    if (!from) return;
    // The target is taken by reference, so a list made here becomes the save's own.
    if (!to) to = MakeSaveList<T>();
    for (const auto& item : *from)
        if (item) to->push_back(item);
}

}  // namespace

// --- the record ---

void RoleBagPanel::InitStoreCardDatas() {
    StoreData& s = Store();
    if (!s.UseCardDatas) s.UseCardDatas = MakeSaveList<CardData>();
    if (!s.BagCardData) s.BagCardData = MakeSaveList<CardData>();
    // Only an empty list is given its size, so lists that already hold entries keep their length.
    // The new entries are null, and the bag gets room for the maximum number of pages, opened or
    // not.
    if (s.UseCardDatas->empty()) s.UseCardDatas->resize(BaseData::UseRoleSize);
    if (s.BagCardData->empty()) s.BagCardData->resize(BaseData::RoleBagPageSize * BaseData::MaxRolePageNum);
}

bool RoleBagPanel::AddRoleCardData(std::shared_ptr<CardData> cardData) {
    InitStoreCardDatas();
    StoreData& s = Store();
    // Only opened pages take heroes: with 2 pages of 10 open, entries 0 to 19 are tried and the
    // first empty one is used. On false the bag has not changed.
    const int open = BaseData::RoleBagPageSize * s.RoleBagPageNum;
    for (int i = 0; i < open && Holds(s.BagCardData, i); ++i) {
        auto& entry = (*s.BagCardData)[static_cast<size_t>(i)];
        if (!entry) {
            entry = std::move(cardData);
            return true;
        }
    }
    return false;
}

int RoleBagPanel::OpenPageNum() const {
    // Keeps page loops and paging within the possible pages even if the save holds a bad number: 0
    // counts as 1.
    return std::clamp(Store().RoleBagPageNum, 1, static_cast<int>(BaseData::MaxRolePageNum));
}

void RoleBagPanel::SwapRoleCol(int a, int b) {
    // Both arguments are slots of the shown page, turned into list entries here; on the second
    // page, slot 3 is entry kPageSize + 3.
    if (a != b)
        SwapEntries(Store().BagCardData, CurPageNum * kPageSize + a, Store().BagCardData, CurPageNum * kPageSize + b);
}

void RoleBagPanel::SwapUseRole(int useIndex, int roleIndex) {
    // The team index is absolute, while the bag index is a slot of the shown page.
    SwapEntries(Store().UseCardDatas, useIndex, Store().BagCardData, CurPageNum * kPageSize + roleIndex);
}

void RoleBagPanel::SwapUseCol(int a, int b) {
    if (a != b) SwapEntries(Store().UseCardDatas, a, Store().UseCardDatas, b);
}

void RoleBagPanel::SwapCardData(int row1, int col1, int row2, int col2) {
    // Takes page and slot for both places and does not depend on the page shown, unlike
    // SwapRoleCol.
    SwapEntries(Store().BagCardData, row1 * kPageSize + col1, Store().BagCardData, row2 * kPageSize + col2);
}

// --- opening and resuming ---

void RoleBagPanel::OnEnter() {
    CloseBind();
    TopShow();
    // The views come first because drawing only fills views that exist, and the lists are prepared
    // before they are drawn.
    InitCardViews("Middle/角色上阵区", useViews_, kUseSize);
    InitCardViews("Middle/角色背包区", bagViews_, kPageSize);
    InitStoreCardDatas();
    ShowUseCardObject();
    ShowCurPageCardObject();
    BindButton(0, &RoleBagPanel::ArrangementClick);
    BindButton(1, &RoleBagPanel::ArrangementByGradeClick);
    BindButton(2, &RoleBagPanel::ArrangementByLevelClick);
    BindButton(3, &RoleBagPanel::PrePageClick);
    // Child 4 of the row is the page display, so the button numbers skip it.
    BindButton(5, &RoleBagPanel::NextPageClick);
    UpdaterBagPageNum();
}

void RoleBagPanel::InitCardViews(const char* areaPath, engine::Node** views, int count) {
    engine::Node* area = GetObjectTransform(areaPath);
    auto card = NS_UF::Manager::Instance().ResourceDict->GetResTemplate(cardPath);
    if (!area || !card) return;
    for (int i = 0; i < count; ++i) {
        engine::Node* slot = area->child(static_cast<size_t>(i));
        // Views after a missing slot stay null; the drawing and resuming code skips those.
        if (!slot) return;
        engine::Node& view = slot->addChild(engine::Engine::current()->resources().instantiate(*card));
        // Starts hidden so that an empty slot shows no card; ShowCards turns it on once it has a
        // hero.
        view.setActive(false);
        if (auto* script = view.getComponent<CardScript>()) {
            script->Init();
            script->onMoved = [this](const CardSlot& from, const CardSlot& to) { CardMoved(from, to); };
        }
        views[i] = &view;
    }
}

void RoleBagPanel::BindButton(int child, void (RoleBagPanel::*handler)()) {
    engine::Node* row = GetObjectTransform("Middle/背包按钮");
    engine::Node* node = row ? row->child(static_cast<size_t>(child)) : nullptr;
    if (auto* b = node ? node->getComponent<engine::Button>() : nullptr)
        b->onClick.add([this, handler] {
            // The click sound is played here for the whole row, so the handlers do not play it
            // themselves.
            NS_UF::Manager::Instance().AudioHandler->ClickAudioSource();
            (this->*handler)();
        });
}

void RoleBagPanel::OnResume(bool isSuspend) {
    TopPanelBase::OnResume(isSuspend);
    TopShowText();
    // Only level and job can change in the panels above.
    for (int i = 0; i < kUseSize; ++i)
        if (useViews_[i] && useViews_[i]->activeSelf())
            if (CardRef card = EntryAt(Store().UseCardDatas, i)) ShowLevOcc(*useViews_[i], *card);
    for (int i = 0; i < kPageSize; ++i)
        if (bagViews_[i] && bagViews_[i]->activeSelf())
            if (CardRef card = EntryAt(Store().BagCardData, CurPageNum * kPageSize + i))
                ShowLevOcc(*bagViews_[i], *card);
}

// --- drawing ---

void RoleBagPanel::ShowUseCardObject() { ShowCards(useViews_, kUseSize, true); }

void RoleBagPanel::ShowCurPageCardObject() { ShowCards(bagViews_, kPageSize, false); }

void RoleBagPanel::ShowCards(engine::Node* const* views, int count, bool isUse) {
    for (int i = 0; i < count; ++i) {
        engine::Node* view = views[i];
        if (!view) continue;
        CardRef card =
            isUse ? EntryAt(Store().UseCardDatas, i) : EntryAt(Store().BagCardData, CurPageNum * kPageSize + i);
        // An entry without base data is hidden like an empty slot, because SetObjectByCardData
        // dereferences that data.
        if (!card || !card->BaseCardData) {
            view->setActive(false);
            continue;
        }
        SetObjectByCardData(*view, *card);
        if (auto* b = view->getComponent<engine::Button>()) {
            // The handler remembers the hero and slot of this drawing. Without the removal, a tap
            // after a swap would also open the hero that was here before.
            b->onClick.removeAll();
            b->onClick.add([this, card, isUse, i] { ClickCardObject(card, isUse, i); });
        }
        view->setActive(true);
    }
}

void RoleBagPanel::SetObjectByCardData(engine::Node& go, const CardData& data) {
    // The caller must have checked that the base data is present. Children 0 to 3 of the view are
    // name, level, job and icon.
    const NsBasic::BaseCardData& base = *data.BaseCardData;
    if (auto* image = go.getComponent<engine::Image>())
        image->setColor(Tint(NsBasic::CardDataGather::GetColorByString(base.color)));
    if (engine::Node* name = go.child(0))
        if (auto* t = name->getComponent<engine::Text>()) t->setText(base.name);
    ShowLevOcc(go, data);
    if (engine::Node* icon = go.child(3))
        if (auto* image = icon->getComponent<engine::Image>()) image->setSprite(NS_UF::CardIcon(base.cardIcon));
}

void RoleBagPanel::ShowLevOcc(engine::Node& go, const CardData& data) {
    if (engine::Node* level = go.child(1))
        if (auto* t = level->getComponent<engine::Text>()) t->setText(NsBasic::Format("Lv.{0}", data.level));
    if (engine::Node* job = go.child(2))
        if (auto* t = job->getComponent<engine::Text>())
            t->setText(
                NS_UF::Manager::Instance().ReadConfig->OccupationGather().GetOccupationNameById(data.OccupationId));
}

void RoleBagPanel::UpdaterBagPageNum() {
    engine::Node* row = GetObjectTransform("Middle/背包按钮");
    engine::Node* display = row ? row->child(4) : nullptr;
    engine::Node* text = display ? display->child(0) : nullptr;
    // Pages count from 0 inside and from 1 on screen: CurPageNum 0 with 3 open pages shows 1/3.
    if (auto* t = text ? text->getComponent<engine::Text>() : nullptr)
        t->setText(NsBasic::Format("{0}/{1}", CurPageNum + 1, Store().RoleBagPageNum));
}

// --- taps and drags ---

void RoleBagPanel::ClickCardObject(const std::shared_ptr<CardData>& cardData, bool isUse, int index) {
    NS_UF::Manager::Instance().AudioHandler->ClickAudioSource();
    // A team hero cannot be dismissed, so it gets no release action.
    NS_UF::Manager::Instance().PanelManager->Push(
        std::make_shared<RoleDetailPanel>(cardData, isUse, isUse ? nullptr : ReleaseRole(cardData, index)));
}

void RoleBagPanel::CardMoved(const CardSlot& from, const CardSlot& to) {
    // A slot without the bag tag counts as a team slot.
    const bool fromBag = from.tag == kBagSlotTag;
    const bool toBag = to.tag == kBagSlotTag;
    if (fromBag && toBag) {
        SwapRoleCol(from.index, to.index);
        ShowCurPageCardObject();
    } else if (fromBag != toBag) {
        // SwapUseRole wants the team index first, so the order depends on the direction: bag slot
        // 4 to team slot 1 and team slot 1 to bag slot 4 both call SwapUseRole(1, 4).
        SwapUseRole(fromBag ? to.index : from.index, fromBag ? from.index : to.index);
        ShowUseCardObject();
        ShowCurPageCardObject();
    } else {
        SwapUseCol(from.index, to.index);
        ShowUseCardObject();
    }
    // One save covers all three kinds of move.
    NS_UF::Manager::Instance().Save();
}

// --- the button row ---

void RoleBagPanel::ArrangementClick() {
    StoreData& s = Store();
    // The write position is the next place to fill and never runs ahead of the reading loops, so
    // heroes close up over the gaps in their present order. For A, empty, B, C, B swaps into place
    // 1 and C into place 2, leaving A, B, C, empty.
    int writeRow = 0, writeCol = 0;
    for (int row = 0; row < OpenPageNum(); ++row) {
        for (int col = 0; col < kPageSize; ++col) {
            if (!EntryAt(s.BagCardData, row * kPageSize + col)) continue;
            // A hero already in its place needs no swap; in the other case the target is an empty
            // slot.
            if (row != writeRow || col != writeCol) SwapCardData(row, col, writeRow, writeCol);
            if (++writeCol == kPageSize) writeCol = 0, ++writeRow;
        }
    }
    NS_UF::Manager::Instance().Save();
    ShowCurPageCardObject();
}

void RoleBagPanel::ArrangementByGradeClick() {
    // Sorts the whole bag, not just the shown page, so heroes can change pages. Heroes that
    // compare equal may change places, since this sort is not stable.
    if (auto& bag = Store().BagCardData) std::sort(bag->begin(), bag->end(), RoleCardGradeCompare);
    ShowCurPageCardObject();
}

void RoleBagPanel::ArrangementByLevelClick() {
    // Works across all pages like the sort by grade, with the level comparison deciding.
    if (auto& bag = Store().BagCardData) std::sort(bag->begin(), bag->end(), RoleCardLevelCompare);
    ShowCurPageCardObject();
}

void RoleBagPanel::PrePageClick() {
    if (CurPageNum <= 0) return;
    --CurPageNum;
    ShowCurPageCardObject();
    UpdaterBagPageNum();
}

void RoleBagPanel::NextPageClick() {
    // The last open page has index OpenPageNum() - 1: with 3 pages, CurPageNum stops at 2.
    if (CurPageNum >= OpenPageNum() - 1) return;
    ++CurPageNum;
    ShowCurPageCardObject();
    UpdaterBagPageNum();
}

// --- dismissal ---

void RoleBagPanel::DismissRole(const std::shared_ptr<CardData>& cardData, bool isUse,
                               std::function<void()> releaseAction) {
    StoreData& s = Store();
    if (isUse) return NS_Main::ShowRefusal("上阵栏角色，无法进行解雇");
    // A count of 3 is the lowest that may dismiss, which leaves 2.
    if (s.GetRoleNum() < 3) return NS_Main::ShowRefusal("角色数量少于3个，无法进行解雇");
    // Room for the hero's equipment is checked before asking, because the release action appends
    // it without a check of its own.
    if (!s.IsNeedEquipColNum(cardData->GetEquipNum())) return NS_Main::ShowRefusal("装备栏不足，无法进行解雇");
    const float refund = cardData->GetAllCoin() * 0.5f;
    const std::string question =
        NsBasic::Format("将解雇 {0} ，返还{1}金币。", cardData->BaseCardData->name, NsBasic::FormatF0(refund));
    NS_UF::Manager::Instance().PanelManager->Push(
        std::make_shared<NS_Main::SurePanel>(question, [action = std::move(releaseAction)] {
            // The dialog is gone; the asking panel is on top again and closes first.
            NS_UF::Manager::Instance().PanelManager->Pop();
            if (action) action();
        }));
}

std::function<void()> RoleBagPanel::ReleaseRole(std::shared_ptr<CardData> cardData, int index) {
    // The action runs only after the player confirms. It shares ownership of the hero, so the
    // hero's lists are still there when they are emptied into the bags, and it uses this panel,
    // which must still exist then.
    return [this, cardData = std::move(cardData), index] {
        StoreData& s = Store();
        if (index >= 0 && index < kPageSize && bagViews_[index]) bagViews_[index]->setActive(false);
        // Half of the coins recorded on the hero plus its price: 300 and 100 give back 200.
        s.GoldCoinNum += (cardData->useCoin + cardData->BaseCardData->price) * 0.5f;
        AppendPresent(cardData->EquipDataList, s.EquipDataList);
        // Active and inactive skills go into the same skill bag; empty places are left out.
        AppendPresent(cardData->ActiveSkillDataList, s.SkillDataList);
        AppendPresent(cardData->UnActiveSkillDataList, s.SkillDataList);
        // Gems are not returned: they leave the game with the hero.
        if (Holds(s.BagCardData, CurPageNum * kPageSize + index))
            (*s.BagCardData)[static_cast<size_t>(CurPageNum * kPageSize + index)] = nullptr;
        // Saved after the refund, the returned items and the removal, so the three are stored
        // together.
        NS_UF::Manager::Instance().Save();
        TopShowText();
    };
}

}  // namespace NsHeroes
