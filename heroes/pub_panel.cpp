/*
 * Runs the pub: draws hero offers, sells them and replaces them for gold. A draw goes from a
 * random number through the kind's odds to a card id and then to a new hero, which is stored in
 * the save's offer list and shown in a view that is built once and then refilled. The offer list
 * is the shared state: OnEnter fills its gaps, RecruitClick marks an entry as taken, and Refresh
 * overwrites all three. Refresh checks no gold itself and relies on RefreshClick having done so.
 */
#include "heroes/pub_panel.h"

#include "config/config_error.h"
#include "config/random_num.h"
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
#include "heroes/role_bag_panel.h"

namespace NsHeroes {
namespace {

using NsBasic::RecruitInfo;

// Refreshes from this cost on ask before they spend.
constexpr int kAskFromCost = 10002;
constexpr int kDraws = 20000;
// An offer of this grade or above that is not yet recruited makes a refresh ask first.
constexpr int kTopGrade = 6;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }
StoreData& Store() { return *M().StoreData; }

// The order matters: a kind's index is also its button row, and the first kind fills empty offers.
const std::vector<RecruitInfo>& Kinds() { return M().ReadConfig->RecruitDataGather().RecruitInfoList; }

// The offers as a list of three, whatever an older or damaged save held.
std::vector<std::shared_ptr<RecruitCardData>>& Offers() {
    auto& offers = Store().RecruitCardDatas;
    if (!offers) offers = MakeSaveList<RecruitCardData>(PubPanel::kOfferNum);
    // Added entries are null until OnEnter draws a hero for them; a longer list is not cut.
    if (offers->size() < PubPanel::kOfferNum) offers->resize(PubPanel::kOfferNum);
    return *offers;
}


void SetNodeText(engine::Node* node, const std::string& text) {
    if (auto* t = node ? node->getComponent<engine::Text>() : nullptr) t->setText(text);
}

std::shared_ptr<RecruitCardData> Draw(const RecruitInfo& kind) {
    return std::make_shared<RecruitCardData>(PubPanel::GetCardBaseInfo(PubPanel::GenerateCardId(kind)));
}

}  // namespace

int PubPanel::GenerateCardId(const RecruitInfo& info) {
    // The upper bound is exclusive, so the roll is one of 20000 values, 0 to 19999.
    return info.GetCardId(NsBasic::RandomNum::GenerateInt(0, kDraws));
}

std::shared_ptr<NsBasic::CardData> PubPanel::GetCardBaseInfo(int cardId) {
    const auto& cards = M().ReadConfig->CardDataGather().BaseCardDic;
    auto it = cards.find(cardId);
    // The start-up checks make every draw land on a card; a miss is a fault of the text.
    if (it == cards.end())
        NsBasic::ThrowConfigError({"RecruitInfoList"}, "a recruit draw gave card " + std::to_string(cardId) +
                                                           ", which is not in BaseCardDataList");
    // Each draw gets its own object, so two offers of the same card do not share one hero.
    return std::make_shared<NsBasic::CardData>(it->second);
}

int PubPanel::GetConsumeCoin(const RecruitInfo& info) {
    const float factor = M().ReadConfig->RankDataGather().GetReductionNum(Store().RankId);
    // The cast drops the fraction: a factor of 0.5 on a base cost of 1001 gives 500.5, charged as
    // 500.
    return static_cast<int>(factor * (info.GoldNum * info.ratio));
}

bool PubPanel::CheckCardGrade() {
    // Empty, recruited and incomplete offers are passed over, so a top hero already taken no
    // longer causes a question.
    for (const auto& offer : Offers())
        if (offer && !offer->IsRecruited && offer->CardData && offer->CardData->BaseCardData &&
            offer->CardData->BaseCardData->grade >= kTopGrade)
            return true;
    return false;
}

void PubPanel::SaveAcheievement(int grade) {
    switch (grade) {
        case 4:
            return M().UpdateAcheievementNote("招募精英角色");
        case 5:
            return M().UpdateAcheievementNote("招募完美角色");
        case 6:
            return M().UpdateAcheievementNote("招募究极角色");
        default:
            return;
    }
}

void PubPanel::OnEnter() {
    CloseBind();
    TopShow();
    auto& offers = Offers();
    for (int i = 0; i < kOfferNum; ++i) {
        // Only missing offers are drawn, free of charge. Saving at once keeps the draw, so leaving
        // and coming back does not give new heroes.
        if (!offers[static_cast<size_t>(i)]) {
            offers[static_cast<size_t>(i)] = Draw(Kinds().front());
            M().Save();
        }
        ShowCardInfo(i);
    }
    engine::Node* buttons = GetObjectTransform("Middle/招募按钮区");
    for (int k = 0; k < kKindNum && buttons; ++k) {
        engine::Node* row = buttons->child(static_cast<size_t>(k));
        // Ends at the first missing row or kind, so a shorter table leaves the remaining buttons
        // unbound.
        if (!row || k >= static_cast<int>(Kinds().size())) break;
        // Worked out once on entering; the label, the check and the charge then use this same
        // number.
        const int money = GetConsumeCoin(Kinds()[static_cast<size_t>(k)]);
        engine::Node* button = row->child(0);
        if (auto* b = button ? button->getComponent<engine::Button>() : nullptr)
            b->onClick.add([this, k, money] { RefreshClick(k, money); });
        SetNodeText(button ? button->find("Text") : nullptr, Kinds()[static_cast<size_t>(k)].name);
        SetNodeText(row->child(1), NsBasic::Format("{0}金币", money));
    }
    if (auto* b = GetUIComponent<engine::Button>("Down/角色")) b->onClick.add([this] { RoleClick(); });
}

void PubPanel::ShowCardInfo(int index) {
    // A reference to the array slot, so the view made below is remembered and later calls refill
    // it.
    engine::Node*& view = offerViews_[index];
    if (!view) {
        engine::Node* parent = GetObjectTransform("Middle/卡片生产区");
        auto item = M().ResourceDict->GetResTemplate(itemPath);
        if (!parent || !item) return;
        view = &parent->addChild(engine::Engine::current()->resources().instantiate(*item));
    }
    // The entry must not be null here; OnEnter and Refresh both draw the offer before they call
    // this.
    const RecruitCardData& offer = *Offers()[static_cast<size_t>(index)];
    engine::Node* info = view->child(1);
    if (!info) return;
    if (offer.IsRecruited || !offer.CardData || !offer.CardData->BaseCardData) {
        info->setActive(false);
        return;
    }
    info->setActive(true);
    const NsBasic::BaseCardData& card = *offer.CardData->BaseCardData;
    SetNodeText(info->child(0), NsBasic::Format("<color={0}>{1}</color>", card.color, card.name));
    if (engine::Node* icon = info->child(1))
        if (auto* image = icon->getComponent<engine::Image>()) image->setSprite(NS_UF::CardIcon(card.cardIcon));
    if (engine::Node* button = info->child(2))
        if (auto* b = button->getComponent<engine::Button>()) {
            // The view is filled again after each refresh; without this, one tap would run
            // RecruitClick several times.
            b->onClick.removeAll();
            b->onClick.add([this, index] { RecruitClick(index); });
        }
    SetNodeText(info->child(3), NsBasic::Format("花费：{0}金币", card.price));
}

void PubPanel::RecruitClick(int index) {
    // A copy of the pointer, so the offer stays alive for the whole method whatever happens to the
    // list.
    const auto offer = Offers()[static_cast<size_t>(index)];
    if (!offer || offer->IsRecruited || !offer->CardData || !offer->CardData->BaseCardData) return;
    StoreData& s = Store();
    const float price = offer->CardData->BaseCardData->price;
    if (s.GoldCoinNum < price) return NS_Main::ShowRefusal("金币不足，无法招募");
    // Adding comes before paying, so a full bag costs nothing and leaves the offer open. The bag
    // receives the same hero object the offer holds, and the mark set below stops it from being
    // added twice.
    if (!RoleBagPanel::AddRoleCardData(offer->CardData)) return NS_Main::ShowRefusal("角色背包已满，无法招募");
    if (engine::Node* info = offerViews_[index] ? offerViews_[index]->child(1) : nullptr) info->setActive(false);
    offer->IsRecruited = true;
    s.GoldCoinNum -= price;
    UpdateGoldCoinText();
    SaveAcheievement(offer->CardData->BaseCardData->grade);
    // Saved last, so the hero, the mark and the payment are stored together.
    M().Save();
}

void PubPanel::RefreshClick(int kind, int money) {
    const RecruitInfo& info = Kinds()[static_cast<size_t>(kind)];
    if (Store().GoldCoinNum < static_cast<float>(money))
        return NS_Main::ShowRefusal(NsBasic::Format("金币不足，无法进行{0}", info.name));
    std::string question;
    // A waiting top hero takes precedence over the cost question, whatever the price. Otherwise a
    // cost of 10001 refreshes at once and 10002 asks.
    if (CheckCardGrade())
        question = NsBasic::Format("存在最高品级的角色未招募，您确认花费{1}金币， 进行{0}吗？", info.name, money);
    else if (money >= kAskFromCost)
        question = NsBasic::Format("{0}一次，消耗{1}金币", info.name, money);
    if (question.empty()) return Refresh(kind, money);
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(
        std::make_shared<NS_Main::SurePanel>(question, [this, kind, money] { Refresh(kind, money); }));
}

void PubPanel::Refresh(int kind, int money) {
    const RecruitInfo& info = Kinds()[static_cast<size_t>(kind)];
    M().AudioHandler->SureClickAudioSource();
    // All three offers are replaced, recruited or not, which also makes taken places available
    // again.
    for (int i = 0; i < kOfferNum; ++i) {
        Offers()[static_cast<size_t>(i)] = Draw(info);
        ShowCardInfo(i);
    }
    Store().GoldCoinNum -= static_cast<float>(money);
    // The kind's own name is the achievement key, so each kind is counted separately.
    M().UpdateAcheievementNote(info.name);
    M().Save();
    UpdateGoldCoinText();
}

void PubPanel::RoleClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<RoleBagPanel>());
}

}  // namespace NsHeroes
