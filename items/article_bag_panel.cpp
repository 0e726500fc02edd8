/*
 * Shows the bag's equipment and materials in pages of fixed slots, under tabs that filter by type.
 * TypeListener picks the tab, SetCurArticleList sets CurArticleList from StoreData, and ShowEquips
 * draws the part for CurPageNum into the slots that InitArticleObjects made once. On tab 0
 * CurArticleList is the stored list itself; on the others it is a separate list that has to be
 * rebuilt after the bag changes. The detail and batch panels therefore get callbacks that end in
 * SellEquipRe.
 */
#include "items/article_bag_panel.h"

#include "config/base_data.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/rank_prompt_panel.h"
#include "frame/view_helpers.h"
#include "items/batch_panel.h"
#include "items/equip_detail_panel.h"
#include "items/metrial_detail_panel.h"
#include "items/sell_rules.h"

namespace NsItems {
namespace {

using NsBasic::ArticleData;
using NsBasic::BaseData;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

constexpr const char* kTips =
    "装备品质从低到高依次为：破旧、普通、精良、稀有、完美、究极。试炼塔产出的装备除主属性外，可能包含次属性和特殊属性。"
    "特殊属性为试炼塔究极装备特有，特殊属性中描述的力量、智力，均为角色原始属性（不包含装备加成）。"
    "比如描述为“力量专精：力量>400，血量增加2”，当角色原始属性力量超出400时生效，每超出一点提升2%的血量上限，"
    "因此角色的原始专属属性越高越好。";

// The equipment of the types from..to, in the order of the bag.
SaveList<ArticleData> EquipOfTypes(int from, int to) {
    // The list is new but the items are the bag's own objects, so a lock set through a filtered
    // tab holds in the bag too.
    auto list = MakeSaveList<ArticleData>();
    if (const auto& bag = M().StoreData->EquipDataList)
        for (const auto& item : *bag)
            if (item && item->type >= from && item->type <= to) list->push_back(item);
    return list;
}

}  // namespace

void ArticleBagPanel::OnEnter() {
    CloseBind();
    TopShow();
    // Comes before BindTabs, which already draws the first page and needs the slots to draw into.
    InitArticleObjects();
    BindTabs();
    Bind("Middle/底部按钮/整理", &ArticleBagPanel::ArrangeButtonClick);
    Bind("Middle/底部按钮/批量出售", &ArticleBagPanel::BatchClick);
    Bind("Middle/底部按钮/上一页", &ArticleBagPanel::PrePageClick);
    Bind("Middle/底部按钮/下一页", &ArticleBagPanel::NextPageClick);
    ShowPage();
    Bind("Middle/相关说明", &ArticleBagPanel::TipsClick);
}

void ArticleBagPanel::InitArticleObjects() {
    engine::Node* parent = GetObjectTransform("Middle/物品栏/物品栏");
    auto slot = M().ResourceDict->GetResTemplate(articlePath);
    // Without the parent or the template articleObjects stays empty, and ShowEquips then has
    // nothing to draw.
    if (!parent || !slot) return;
    for (int i = 0; i < BaseData::BagPageSize; ++i) {
        engine::Node& view = parent->addChild(engine::Engine::current()->resources().instantiate(*slot));
        view.setActive(false);
        // The node tree owns the slots; these pointers hold only as long as the parent keeps its
        // children.
        articleObjects.push_back(&view);
    }
}

void ArticleBagPanel::BindTabs() {
    engine::Node* tabs = GetObjectTransform("Middle/顶部按钮");
    engine::Toggle* first = nullptr;
    for (int tab = 0; tab < kTabCount; ++tab) {
        // The child's position is the tab number passed to SetCurArticleList, so the order of the
        // buttons in the view decides what each one shows.
        engine::Node* node = NS_UF::ChildAt(tabs, static_cast<size_t>(tab));
        auto* toggle = node ? node->getComponent<engine::Toggle>() : nullptr;
        if (!toggle) continue;
        toggle->onValueChanged.add([this, tab](bool on) { TypeListener(tab, on); });
        if (tab == 0) first = toggle;
    }
    // Switching tab 0 on may notify nothing when it is on already, so its handler also runs directly.
    if (first) first->setIsOn(true);
    TypeListener(0, true);
}

void ArticleBagPanel::Bind(const char* at, void (ArticleBagPanel::*handler)()) {
    if (auto* b = GetUIComponent<engine::Button>(at))
        b->onClick.add([this, handler] {
            // Played here for the buttons bound this way, which is why their handlers play no
            // click themselves.
            M().AudioHandler->ClickAudioSource();
            (this->*handler)();
        });
}

// --- tabs, pages and slots ---

void ArticleBagPanel::TypeListener(int type, bool isOn) {
    // The toggle being switched off reports as well; only the one switched on may choose the list.
    if (!isOn) return;
    CurType = type;
    // Back to the first page, since the new tab may have fewer items than the page left behind.
    CurPageNum = 0;
    SetCurArticleList(type);
    ShowEquips();
    ShowPage();
}

void ArticleBagPanel::SetCurArticleList(int type) {
    StoreData& s = *M().StoreData;
    switch (type) {
        case 0:
            // A missing list is created in the store first, so that the tab and the store share
            // one list instead of the tab holding a null.
            if (!s.EquipDataList) s.EquipDataList = MakeSaveList<ArticleData>();
            CurArticleList = s.EquipDataList;
            break;
        case 1:
            CurArticleList = EquipOfTypes(0, 0);
            break;
        case 2:
            CurArticleList = EquipOfTypes(1, 5);
            break;
        case 3:
            CurArticleList = EquipOfTypes(6, 8);
            break;
        case kMaterialTab:
            if (!s.MaterialDataList) s.MaterialDataList = MakeSaveList<ArticleData>();
            CurArticleList = MakeSaveList<ArticleData>();
            *CurArticleList = *s.MaterialDataList;
            break;
        default:
            CurArticleList = MakeSaveList<ArticleData>();
            break;
    }
}

void ArticleBagPanel::ShowPage() {
    // CurPageNum counts from 0: page 0 of a bag with 4 pages reads "1/4". The total is the bag's
    // size, not the pages this tab fills.
    SetText("Middle/底部按钮/页数/Text", NsBasic::Format("{0}/{1}", CurPageNum + 1, M().StoreData->EquipBagPageNum));
}

void ArticleBagPanel::ShowEquips() {
    const size_t count = CurArticleList ? CurArticleList->size() : 0;
    for (size_t i = 0; i < articleObjects.size(); ++i) {
        engine::Node& eo = *articleObjects[i];
        // With pages of 36, slot 5 on page 2 shows entry 77. Past the end of the list, or at a
        // null entry, the slot is hidden.
        const size_t k = static_cast<size_t>(BaseData::BagPageSize) * static_cast<size_t>(CurPageNum) + i;
        const auto item = k < count ? (*CurArticleList)[k] : nullptr;
        if (!item)
            eo.setActive(false);
        else if (CurType == kMaterialTab)
            ShowMeterialsItem(eo, item);
        else
            ShowEquipItem(eo, item);
    }
}

void ArticleBagPanel::ShowEquipItem(engine::Node& eo, const std::shared_ptr<ArticleData>& item) {
    if (auto* b = eo.getComponent<engine::Button>()) {
        // The slots are reused for every page and tab; without this a tap would also open the
        // items shown there before.
        b->onClick.removeAll();
        // Holds the item itself, not its index, so sorting the bag cannot make the slot open a
        // different item.
        b->onClick.add([this, item, view = &eo] {
            M().AudioHandler->ClickAudioSource();
            M().PanelManager->Push(std::make_shared<EquipDetailPanel>(
                item, [this] { SellEquipRe(); }, BackShowLock(item, view)));
        });
    }
    NS_UF::ShowEquipEntry(eo, *item);
    eo.setActive(true);
}

void ArticleBagPanel::ShowMeterialsItem(engine::Node& eo, const std::shared_ptr<ArticleData>& item) {
    if (auto* b = eo.getComponent<engine::Button>()) {
        b->onClick.removeAll();
        b->onClick.add([this, item, view = &eo] {
            M().AudioHandler->ClickAudioSource();
            M().PanelManager->Push(std::make_shared<MetrialDetailPanel>(
                item, [this] { SellEquipRe(); }, BackShowLock(item, view)));
        });
    }
    NS_UF::ShowEquipEntry(eo, *item);
    // Written after ShowEquipEntry, so that the blank and the number of pieces are what finally
    // stands in these two texts.
    NS_UF::SetTextAt(NS_UF::ChildAt(&eo, 3), "", "");
    NS_UF::SetTextAt(NS_UF::ChildAt(&eo, 4), "", NsBasic::FormatF0(static_cast<float>(item->num)));
    eo.setActive(true);
}

// The action reads IsLock when it runs, not when it is made, so the icon follows a change made in
// the detail panel. It keeps the item alive but not the slot, which must still exist by then.
std::function<void()> ArticleBagPanel::BackShowLock(std::shared_ptr<ArticleData> articleData, engine::Node* eo) {
    return [articleData = std::move(articleData), eo] {
        if (engine::Node* lock = eo ? eo->find("锁") : nullptr) lock->setActive(articleData->IsLock);
    };
}

void ArticleBagPanel::PrePageClick() {
    if (CurPageNum <= 0) return;
    --CurPageNum;
    ShowPage();
    ShowEquips();
}

void ArticleBagPanel::NextPageClick() {
    // The limit is the bag's page count, so with 4 pages CurPageNum stops at 3, and pages without
    // items can be opened too.
    if (CurPageNum >= M().StoreData->EquipBagPageNum - 1) return;
    ++CurPageNum;
    ShowPage();
    ShowEquips();
}

// --- arranging and selling ---

void ArticleBagPanel::ArrangeButtonClick() {
    StoreData& s = *M().StoreData;
    // Sorts the stored lists themselves, which changes the order for all tabs. The filtered tabs
    // hold lists of their own in the old order, so the current one is rebuilt afterwards.
    if (s.EquipDataList) SortArticles(*s.EquipDataList, BagSortComparer);
    if (s.MaterialDataList) SortArticles(*s.MaterialDataList, MetrialSortComparer);
    SetCurArticleList(CurType);
    ShowEquips();
}

void ArticleBagPanel::BatchClick() {
    M().PanelManager->Push(std::make_shared<BatchPanel>([this] { BatchSellMethod(); }));
}

void ArticleBagPanel::BatchSellMethod() {
    StoreData& s = *M().StoreData;
    // The gold and the changed bag are both in StoreData before Save, so one save records the
    // whole sale.
    s.GoldCoinNum += SellChosenGrades(s.EquipDataList, s.BatchSellBools);
    DelteNullEquip(s.EquipDataList);
    M().Save();
    SellEquipRe();
}

// Shared by the batch sale and both detail panels. The tab and the page stay as they are, so the
// player remains where the sale was made.
void ArticleBagPanel::SellEquipRe() {
    SetCurArticleList(CurType);
    ShowEquips();
    UpdateGoldCoinText();
}

void ArticleBagPanel::TipsClick() { M().PanelManager->Push(std::make_shared<NS_UF::RankPromptPanel>(kTips)); }

}  // namespace NsItems
