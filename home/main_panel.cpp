/*
 * Sets up the home screen from the saved state and opens the other screens by pushing panels over
 * it. OnEnter binds the buttons, sizes the bags, repairs hero data and registers WatchClock with
 * the Updater; OnResume refreshes what another panel may have changed, and OnExit takes WatchClock
 * off again. WatchClock feeds the device clock to returnWatch_, and ShowWelcomeBack takes a return
 * from it only while this panel is on top.
 */
#include "home/main_panel.h"

#include "battle/map_panel.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "heroes/gemstone_bag_panel.h"
#include "heroes/mercenary_panel.h"
#include "heroes/pub_panel.h"
#include "heroes/role_bag_panel.h"
#include "heroes/skill_bag_panel.h"
#include "home/welcome_back_panel.h"
#include "items/article_bag_panel.h"
#include "items/hook_place_panel.h"
#include "items/sell_panel.h"
#include "items/smithy_panel.h"
#include "services/achieve_panel.h"
#include "state/card_data.h"
#include "state/net/time_date_today.h"

namespace NS_Main {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

void ShowNode(engine::Node* node, bool show) {
    if (node) node->setActive(show);
}

}  // namespace

// The handler is a member function called on this panel; a path without a button is passed over.
void MainPanel::Bind(const char* at, void (MainPanel::*handler)()) {
    if (auto* b = GetUIComponent<engine::Button>(at)) b->onClick.add([this, handler] { (this->*handler)(); });
}

void MainPanel::OnEnter() {
    CloseBind();
    TopShow();
    MiddleShow();
    DownShow();
    CheckBagNum();
    // Both nodes are looked up before ShowSmith and ShowSell run: ShowNode ignores a null node, so
    // the buttons would otherwise keep whatever state the view came with.
    SmithTransform = GetObjectTransform("Middle/铁匠铺");
    SellTransform = GetObjectTransform("Middle/交易市场");
    ShowSmith();
    ShowSell();
    InitCardDatas();
    // Switching it off in the settings leaves the platform as it is until the next run.
    if (M().StoreData->IsNeverSleep) engine::Engine::current()->platform().setKeepAwake(true);
    // Must come before the first Seen, because StartFrom does nothing once the watch runs. Last
    // seen at 1000 and a first reading of 4600 make a return of 3600 seconds.
    if (LastSeenBeforeStart) returnWatch_.StartFrom(*LastSeenBeforeStart);
    LastSeenBeforeStart.reset();  // once a run
    returnWatch_.Seen(TimeDateToday::GetTimeStampSecond());
    M().Updater->Add(NS_UF::Action::Of<MainPanel>(this, &MainPanel::WatchClock));
}

void MainPanel::OnResume(bool isBool) {
    // Another panel may have changed the coins, the rank or the cleared maps, so all that depends
    // on them is worked out again.
    TopShowText();
    CheckBagNum();
    TopPanelBase::OnResume(isBool);
    ShowSmith();
    ShowSell();
    ShowWelcomeBack();
}

void MainPanel::OnExit() {
    // Names the same object and method as the Add in OnEnter; left registered, WatchClock would be
    // called on a panel that has gone.
    if (M().Updater) M().Updater->Remove(NS_UF::Action::Of<MainPanel>(this, &MainPanel::WatchClock));
    TopPanelBase::OnExit();
}

void MainPanel::WatchClock() {
    returnWatch_.Seen(TimeDateToday::GetTimeStampSecond());
    // Back on the pools' own screen, the player sees what they hold there.
    const NS_UF::PanelManager& panels = *M().PanelManager;
    // Searches the whole stack, since the pools' screen may have another panel over it. It runs
    // after Seen, so a jump noticed in this very frame is dropped too.
    for (size_t i = 0; i < panels.Count(); ++i)
        if (dynamic_cast<NsItems::HookPlacePanel*>(panels.At(i))) returnWatch_.Forget();
    ShowWelcomeBack();
}

void MainPanel::ShowWelcomeBack() {
    if (M().PanelManager->GetCurPanel() != this) return;  // kept for when the player is back on the home screen
    int64_t away = 0;
    // TakeReturn is asked first, so a return is used up even when no pool has been started and no
    // dialog follows.
    if (!returnWatch_.TakeReturn(away) || !WelcomeBackPanel::AnyPoolStarted()) return;
    M().PanelManager->Push(std::make_shared<WelcomeBackPanel>(away));
}

void MainPanel::MiddleShow() {
    Bind("Middle/酒馆", &MainPanel::PubClick);
    Bind("Middle/佣兵团", &MainPanel::MercenaryClick);
    Bind("Middle/成就栏", &MainPanel::AchieveClick);
    Bind("Middle/铁匠铺", &MainPanel::SmithyClick);
    Bind("Middle/交易市场", &MainPanel::SellClick);
    Bind("Middle/挂机池", &MainPanel::HookPlaceClick);
    Bind("Middle/出征", &MainPanel::MapClick);
    GuanGao = std::make_shared<NsHome::GuanGao>();
    GuanGao->ResetDay();
    GuanGaoHandler();
}

void MainPanel::GuanGaoHandler() {
    GuanGao->Bind(
        GetObjectTransform("Middle/广告"), [this] { UpdateGoldCoinText(); }, false);
}

void MainPanel::DownShow() {
    Bind("Down/角色", &MainPanel::RoleBagClick);
    Bind("Down/背包", &MainPanel::ArticleBagClick);
    Bind("Down/技能", &MainPanel::SkillBagClick);
    Bind("Down/宝石", &MainPanel::GemstoneBagClick);
}

void MainPanel::CheckBagNum() {
    StoreData& s = *M().StoreData;
    // Rank 2 gives 3 hero pages and 4 equipment pages, rank 3 gives 4 and 5. Below rank 2 the
    // stored numbers stay. Only the hero pages are compared, as the two numbers are set together.
    if (s.RankId >= 2 && s.RoleBagPageNum != s.RankId + 1) {
        s.RoleBagPageNum = s.RankId + 1;
        s.EquipBagPageNum = s.RankId + 2;
    }
}

// The smithy opens with map 4, the market and the skill and gem bags once map 1 is cleared.
void MainPanel::ShowSmith() { ShowNode(SmithTransform, M().StoreData->ChallengeMapId > 3); }

void MainPanel::ShowSell() {
    const bool open = M().StoreData->ChallengeMapId > 1;
    ShowNode(SellTransform, open);
    ShowNode(GetObjectTransform("Down/技能"), open);
    ShowNode(GetObjectTransform("Down/宝石"), open);
}

// Replaces a list only when it is missing or empty; a list with entries is kept whatever its
// length, so no worn skill is lost. The new lists have one active and three passive places.
bool MainPanel::InitCardSkills(NsBasic::CardData& card) {
    bool repaired = false;
    if (!card.ActiveSkillDataList || card.ActiveSkillDataList->empty()) {
        card.ActiveSkillDataList = MakeSaveList<SkillData>(1);
        repaired = true;
    }
    if (!card.UnActiveSkillDataList || card.UnActiveSkillDataList->empty()) {
        card.UnActiveSkillDataList = MakeSaveList<SkillData>(3);
        repaired = true;
    }
    return repaired;
}

void MainPanel::InitCardDatas() {
    StoreData& s = *M().StoreData;
    bool repaired = false;
    // Covers the heroes in use and those in the bag; the loop goes over pointers to the two lists,
    // so neither is copied.
    for (const auto* list : {&s.UseCardDatas, &s.BagCardData}) {
        if (!*list) continue;
        for (const auto& card : **list)
            if (card && InitCardSkills(*card)) repaired = true;
    }
    // The heroes are repaired by now, so whichever branch runs, a single save records everything,
    // and an intact record is not written at all.
    if (!s.GemstoneDatas) {
        s.GemstoneDatas = MakeSaveList<GemstoneData>();
        M().Save();
    } else if (repaired) {
        M().Save();
    }
}

// Like the handlers after it, pushes a newly made panel: the screen opened starts afresh, and the
// home screen stays beneath it and gets OnResume later.
void MainPanel::PubClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHeroes::PubPanel>());
}

void MainPanel::MercenaryClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHeroes::MercenaryPanel>());
}

void MainPanel::AchieveClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHome::AchievePanel>());
}

void MainPanel::SmithyClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsItems::SmithyPanel>());
}

void MainPanel::SellClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsItems::SellPanel>());
}

void MainPanel::HookPlaceClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsItems::HookPlacePanel>());
}

void MainPanel::MapClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsBattle::MapPanel>());
}

void MainPanel::RoleBagClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHeroes::RoleBagPanel>());
}

void MainPanel::ArticleBagClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsItems::ArticleBagPanel>());
}

void MainPanel::SkillBagClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHeroes::SkillBagPanel>());
}

void MainPanel::GemstoneBagClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NsHeroes::GemstoneBagPanel>());
}

}  // namespace NS_Main
