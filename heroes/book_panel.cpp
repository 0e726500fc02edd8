/*
 * Works on two offer lists and the refresh counts kept in the shared store; the places on screen
 * only mirror them. Entering the panel collects the places first, because their number sets the
 * length of the lists, then fills what is lacking and draws it. A tap on a place opens the sell
 * window, whose buy button moves the offer into the skill bag and leaves a null behind, drawn as
 * an empty place. A paid refresh rolls both lists anew, bought places included. Purchases and paid
 * refreshes save once their changes to the store are done.
 */
#include "heroes/book_panel.h"

#include "config/base_data.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "heroes/role_skill_panel.h"
#include "heroes/skill_views.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }
StoreData& Store() { return *M().StoreData; }

SaveList<SkillData>& Offers(bool active) {
    return active ? Store().BookActivateSkiList : Store().BookUnActivateSkiList;
}

// Overwrites the entries in place, so the list keeps its length and null entries left by purchases
// are filled again. A missing list is left missing.
void Fresh(bool active) {
    auto& offers = Offers(active);
    if (!offers) return;
    // The look-up takes the opposite flag, so active offers ask with false. It is asked for one
    // row per offer, and row i becomes offer i.
    const auto rows =
        M().ReadConfig->SkillDataGather().GetSkillBaseDataByType(!active, static_cast<int>(offers->size()));
    for (size_t i = 0; i < offers->size(); ++i) (*offers)[i] = BookPanel::GenerateSkillData(*rows[i]);
}

std::vector<engine::Node*> Places(engine::Node* parent) {
    std::vector<engine::Node*> places;
    for (size_t i = 0; parent && i < parent->childCount(); ++i) places.push_back(parent->child(i));
    return places;
}

// Old handlers go first, so binding a node again on a redraw leaves one action instead of two. An
// empty action leaves the button with none.
void BindButton(engine::Node* node, std::function<void()> action) {
    if (auto* b = node ? node->getComponent<engine::Button>() : nullptr) {
        b->onClick.removeAll();
        if (action) b->onClick.add(std::move(action));
    }
}

}  // namespace

void BookPanel::UpdateBookFreshNum() {
    StoreData& s = Store();
    if (!StoreData::DayCompare(s.BookFreshDay.str())) return;
    // Refreshes left from ads outlast the day.
    if (s.BookFreshGoldNum < kDailyGoldFresh) s.BookFreshGoldNum = kDailyGoldFresh;
    // Unlike the gold count, where 12 left stay 12 and 3 become 10, these two are set outright, so
    // what was not used does not carry over.
    s.BookFreshBadgeNum = kDailyBadgeFresh;
    s.BookFreshGuanGaoNum = NsBasic::BaseData::BookGuanGaoNum;
    s.BookFreshDay = StoreData::GetToday();
    M().Save();
}

std::shared_ptr<SkillData> BookPanel::GenerateSkillData(const NsBasic::SkillBaseData& T) {
    return SkillData::FromRolled(M().ReadConfig->SkillDataGather().GenerateSkillData(T));
}

void BookPanel::ActivateFresh() { Fresh(true); }
void BookPanel::UnActivateFresh() { Fresh(false); }

void BookPanel::OnEnter() {
    CloseBind();
    TopShow();
    UpdateBookFreshNum();
    SellTransform = GetObjectTransform("购买");
    if (SellTransform) SellTransform->setActive(false);
    BindButton(SellTransform, [this] { SellTransform->setActive(false); });
    if (SellTransform) BindButton(SellTransform->find("详情/关闭"), [this] { SellTransform->setActive(false); });
    ActivePlaces = Places(GetObjectTransform("Middle/主动技能Image"));
    UnActivePlaces = Places(GetObjectTransform("Middle/被动技能Image"));
    PrepareOffers();
    ShowAllOffers();
    BindButton(GetObjectTransform("Middle/buttons/金币刷新/Button"), [this] { GoldFreshClick(); });
    engine::Node* badge = GetObjectTransform("Middle/buttons/徽章刷新");
    if (badge) badge->setActive(BadgeFreshOpen());
    if (badge && BadgeFreshOpen()) BindButton(badge->find("Button"), [this] { BadgeFreshClick(); });
    SetNumText();
    GuanGao = std::make_shared<NsHome::GuanGao>();
    UpdateBookFreshNum();
    GuanGao->Bind(
        GetObjectTransform("Middle/buttons/广告刷新/广告"), [this] { SetNumText(); }, true);
}

// Without a mercenary group the level counts as too low.
bool BookPanel::BadgeFreshOpen() const {
    const auto& group = Store().CurMercenaryData;
    return group && group->level >= kBadgeFreshLevel;
}

void BookPanel::PrepareOffers() {
    // A new game, or a list an older or damaged save lacks: fresh offers for
    // every place. A list of another length is fitted to the places.
    bool fresh = false;
    for (bool active : {true, false}) {
        auto& offers = Offers(active);
        const size_t places = (active ? ActivePlaces : UnActivePlaces).size();
        if (!offers || offers->empty()) {
            offers = MakeSaveList<SkillData>(places);
            fresh = true;
        } else if (offers->size() != places) {
            // Cutting drops the offers past the last place; growing adds null entries, which show
            // as empty places until the next refresh.
            offers->resize(places);
        }
    }
    // One lacking list is enough to have both rolled anew.
    if (fresh) {
        ActivateFresh();
        UnActivateFresh();
        M().Save();
    }
    // BuyClick appends to this list without testing it, so it has to exist before an offer can be
    // tapped.
    if (!Store().SkillDataList) {
        Store().SkillDataList = MakeSaveList<SkillData>();
        M().Save();
    }
}

void BookPanel::ShowOffer(bool active, int index) {
    engine::Node* place = (active ? ActivePlaces : UnActivePlaces)[static_cast<size_t>(index)];
    if (!place) return;
    const auto& offers = Offers(active);
    SkillData* offer =
        offers && static_cast<size_t>(index) < offers->size() ? (*offers)[static_cast<size_t>(index)].get() : nullptr;
    ShowSkillPlace(*place, offer);
    // An empty place gets an empty action, which removes the handler of the offer that was shown
    // there before.
    BindButton(place, offer ? std::function<void()>([this, active, index] { ShowSellWindow(active, index); })
                            : std::function<void()>());
}

void BookPanel::ShowAllOffers() {
    for (bool active : {true, false})
        for (size_t i = 0; i < (active ? ActivePlaces : UnActivePlaces).size(); ++i)
            ShowOffer(active, static_cast<int>(i));
}

void BookPanel::FreshBooks() {
    ActivateFresh();
    UnActivateFresh();
    ShowAllOffers();
}

void BookPanel::ShowSellWindow(bool active, int index) {
    const auto& offer = (*Offers(active))[static_cast<size_t>(index)];
    if (!SellTransform || !offer) return;
    engine::Node* detail = SellTransform->find("详情");
    if (!detail) return;
    ShowSkillDetail(*detail, offer.get());
    NS_UF::SetTextAt(detail, "金币", NsBasic::Format("{0}金币", NsBasic::FormatF0(offer->goldNum)));
    // One window serves all places, so its buy button is bound again to the place just tapped. It
    // carries the list and index rather than the offer, and BuyClick looks the offer up anew.
    BindButton(detail->find("购买"), [this, active, index] { BuyClick(active, index); });
    SellTransform->setActive(true);
}

void BookPanel::BuyClick(bool active, int index) {
    auto& offers = Offers(active);
    if (!offers || static_cast<size_t>(index) >= offers->size()) return;
    auto& offer = (*offers)[static_cast<size_t>(index)];
    // After a purchase the entry is null, so a second tap on the buy button ends here and takes no
    // gold.
    if (!offer) return;
    StoreData& s = Store();
    // Both refusals come before any change, so a refused purchase costs nothing. Gold equal to the
    // price is enough.
    if (s.GoldCoinNum < offer->goldNum) return NS_Main::ShowRefusal("金币不足，无法购买");
    if (RoleSkillPanel::IsSkillBagFull()) return NS_Main::ShowRefusal("背包容量不足，无法购买");
    s.GoldCoinNum -= offer->goldNum;
    // The bag takes its share of the skill before the reset below gives up the list's own, which
    // keeps the skill alive.
    s.SkillDataList->push_back(offer);
    offer.reset();
    ShowOffer(active, index);
    M().Save();
    TopShowText();
    if (SellTransform) SellTransform->setActive(false);
}

void BookPanel::GoldFreshClick() {
    PaidFresh(Store().BookFreshGoldNum, Store().GoldCoinNum, kGoldFreshCost, "金币不足");
}

void BookPanel::BadgeFreshClick() {
    PaidFresh(Store().BookFreshBadgeNum, Store().BadgeNum, kBadgeFreshCost, "徽章不足");
}

// Count and money refer to the store's own fields, so the save below writes the lowered values.
// Both tests come before either is touched: 250 gold with 10 refreshes left becomes 150 and 9,
// while 99 gold changes nothing.
void BookPanel::PaidFresh(int& count, float& money, float cost, const char* notEnough) {
    if (count <= 0) return NS_Main::ShowRefusal("今日次数不足");
    if (money < cost) return NS_Main::ShowRefusal(notEnough);
    money -= cost;
    FreshBooks();
    count -= 1;
    M().Save();
    SetNumText();
    TopShowText();
}

void BookPanel::SetNumText() {
    NS_UF::SetTextAt(PanelObject, "Middle/buttons/金币刷新/num",
                     NsBasic::Format("100金币({0})", Store().BookFreshGoldNum));
    NS_UF::SetTextAt(PanelObject, "Middle/buttons/徽章刷新/num",
                     NsBasic::Format("10徽章({0}))", Store().BookFreshBadgeNum));
}

}  // namespace NsHeroes
