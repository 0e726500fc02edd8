/*
 * Shows a running battle's counts on an overlay and keeps them fresh. OnEnter binds the tabs,
 * fills both parts and registers UpdateInfo, which later refills them through the same ShowHeroes
 * and ShowEarnings. A tab click changes ShowingAttempt and redraws the heroes at once. The battle
 * is held by a plain pointer that the panel does not own, so the timed refresh first looks for it
 * among the open panels, and OnExit has to take the Updater entry back.
 */
#include "battle/battle_report_panel.h"

#include <algorithm>

#include "battle/battle_report_text.h"
#include "battle/field_battle.h"
#include "battle/gauge.h"
#include "config/card_data_gather.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsBattle {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// The four counts of a row, in the order of its columns.
struct Column {
    const char* node;
    double (*value)(const HeroTally&);
};
// Both the search for the best hero and the filling of cells walk this table, so a new column
// needs an entry here and a child node of that name in each row.
const Column kColumns[] = {
    {"输出", [](const HeroTally& t) { return t.dealt; }},
    {"治疗", [](const HeroTally& t) { return t.healed; }},
    {"承伤", [](const HeroTally& t) { return t.taken; }},
    {"击杀", [](const HeroTally& t) { return static_cast<double>(t.kills); }},
};

}  // namespace

void BattleReportPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/关闭")) b->onClick.add([this] { CloseClick(); });
    const auto tab = [this](const char* at, bool attempt) {
        if (auto* t = GetUIComponent<engine::Toggle>(at)) {
            // Set without notifying, so that opening the panel neither clicks nor redraws before
            // the first fill.
            t->setIsOnWithoutNotify(attempt == ShowingAttempt);
            t->onValueChanged.add([this, attempt](bool on) {
                // A tab also reports being switched off; acting on that would select the very tab
                // the player is leaving.
                if (!on) return;
                M().AudioHandler->ClickAudioSource();
                ShowingAttempt = attempt;
                ShowHeroes();
            });
        }
    };
    tab("ObjectImage/页签/本次挑战", true);
    tab("ObjectImage/页签/开战以来", false);
    ShowHeroes();
    ShowEarnings();
    shownAt_ = engine::Engine::current()->time();
    M().Updater->Add(NS_UF::Action::Of<BattleReportPanel>(this, &BattleReportPanel::UpdateInfo));
}

void BattleReportPanel::OnExit() {
    // The entry names this panel by address, so it has to go before the panel does. The Updater
    // itself may already be gone.
    if (M().Updater) M().Updater->Remove(NS_UF::Action::Of<BattleReportPanel>(this, &BattleReportPanel::UpdateInfo));
    BaseUIPanel::OnExit();
}

void BattleReportPanel::CloseClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Pop();
}

// Compares addresses only and never reads through Battle, so the test holds even for a pointer
// whose panel has closed.
bool BattleReportPanel::BattleOpen() const {
    const NS_UF::PanelManager& panels = *M().PanelManager;
    for (size_t i = 0; i < panels.Count(); ++i)
        if (panels.At(i) == Battle) return true;
    return false;
}

void BattleReportPanel::UpdateInfo() {
    // Twice a second of play, however many battle steps a frame runs.
    const double now = engine::Engine::current()->time();
    // The time is tested first, so the walk through the open panels happens only when a refresh is
    // due.
    if (now - shownAt_ < kRefreshSeconds || !BattleOpen()) return;
    shownAt_ = now;
    ShowHeroes();
    ShowEarnings();
}

void BattleReportPanel::ShowHeroes() {
    if (!Battle) return;
    const BattleTally::Heroes& heroes = ShowingAttempt ? Battle->Tally.Attempt() : Battle->Tally.Total();
    const auto& team = M().StoreData->UseCardDatas;
    // The best of each column is found before any row is drawn, since every bar is a share of it.
    // Starting from 0 leaves a column without counts at 0.
    double best[std::size(kColumns)] = {};
    for (size_t c = 0; c < std::size(kColumns); ++c)
        for (const HeroTally& h : heroes) best[c] = std::max(best[c], kColumns[c].value(h));
    engine::Node* list = GetObjectTransform("ObjectImage/列表");
    for (size_t i = 0; list && i < list->childCount(); ++i) {
        engine::Node* row = list->child(i);
        // Row, team list and tally share one index, the hero's slot. A row past the end of either
        // list, or whose slot is empty, is hidden, and one hidden earlier comes back once its slot
        // has a hero.
        const auto card = team && i < team->size() && i < heroes.size() ? (*team)[i] : nullptr;
        row->setActive(card != nullptr);
        if (!card) continue;
        const NsBasic::BaseCardData& base = *card->BaseCardData;
        if (engine::Node* name = row->find("名字"))
            if (auto* t = name->getComponent<engine::Text>()) {
                t->setText(base.name);
                const NsBasic::Color k = NsBasic::CardDataGather::GetColorByString(base.color);
                t->setColor({k.r, k.g, k.b, k.a});
            }
        NS_UF::SetTextAt(row, "等级", NsBasic::Format("Lv{0}", card->level));
        for (size_t c = 0; c < std::size(kColumns); ++c) {
            engine::Node* cell = row->find(kColumns[c].node);
            if (!cell) continue;
            const double v = kColumns[c].value(heroes[i]);
            // With a best of 1200, a hero with 300 gets a bar of 0.25 and the best hero 1. When
            // nobody has scored, the bar is empty and nothing is divided by 0.
            Gauge::At(*cell, "条").Set(best[c] > 0 ? static_cast<float>(v / best[c]) : 0);
            NS_UF::SetTextAt(cell, "数", ShortAmount(v));
        }
    }
}

void BattleReportPanel::ShowEarnings() {
    if (!Battle) return;
    const BattleTally& t = Battle->Tally;
    // Amounts and time both run from the battle's opening, whichever tab is shown, so the rate is
    // consistent: 500 gold in 600 seconds reads as 3000 an hour.
    const double seconds = Battle->OpenSeconds();
    const auto line = [&](const char* at, const char* what, double amount) {
        NS_UF::SetTextAt(PanelObject, at,
                         NsBasic::Format("{0}<color=#ffe39a>{1}</color>  <size=32>每小时 {2}</size>", what,
                                         ShortAmount(amount), ShortAmount(PerHour(amount, seconds))));
    };
    line("ObjectImage/收获/金币", "金币 ", t.Gold());
    line("ObjectImage/收获/声望", "声望 ", t.Renown());
    line("ObjectImage/收获/徽章", "徽章 ", t.Badges());
    NS_UF::SetTextAt(PanelObject, "ObjectImage/收获/时长", NsBasic::Format("已战斗 {0}", Duration(seconds)));
}

}  // namespace NsBattle
