// The battle controls both battles share: speed, auto-continue and the report.
#include "battle/battle_report_panel.h"
#include "battle/battle_settings.h"
#include "battle/field_battle.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frame/manager.h"

namespace NsBattle {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

void FieldBattle::BindControls() {
    if (auto* b = GetUIComponent<engine::Button>("战斗控制/倍速")) b->onClick.add([this] { SpeedClick(); });
    speedText_ = GetUIComponent<engine::Text>("战斗控制/倍速/Text");
    autoContinue_ = GetUIComponent<engine::Toggle>("战斗控制/自动挑战");
    if (autoContinue_) autoContinue_->onValueChanged.add([this](bool on) { AutoContinueListener(on); });
    if (auto* b = GetUIComponent<engine::Button>("战斗控制/战斗统计")) b->onClick.add([this] { ReportClick(); });
}

// The toggle is set without notifying, because AutoContinueListener would otherwise play a click,
// write the settings and touch the countdown merely for showing the controls. The time taken here
// is the zero point of OpenSeconds, and so of the report's hourly rates.
void FieldBattle::ShowControls() {
    openedAt_ = engine::Engine::current()->time();
    if (autoContinue_) autoContinue_->setIsOnWithoutNotify(BattleSettings::AutoContinue);
    ApplySpeed();
}

// The stored speed is checked before it reaches the engine, since it is a plain int that can hold
// other values: a stored 3 becomes 1, and the label then reads ×1.
void FieldBattle::ApplySpeed() {
    BattleSettings::Speed = BattleSettings::ValidSpeed(BattleSettings::Speed);
    engine::Engine::current()->setStepsPerFrame(BattleSettings::Speed);
    if (speedText_) speedText_->setText(NsBasic::Format("×{0}", BattleSettings::Speed));
}

void FieldBattle::SpeedClick() {
    M().AudioHandler->ClickAudioSource();
    BattleSettings::Speed = BattleSettings::NextSpeed(BattleSettings::Speed);
    BattleSettings::Save();
    ApplySpeed();
}

void FieldBattle::AutoContinueListener(bool isOn) {
    M().AudioHandler->ClickAudioSource();
    BattleSettings::AutoContinue = isOn;
    BattleSettings::Save();
    // Switched on after an attempt has ended: the next one follows as if it had just ended.
    if (isOn && !EndMessage.empty())
        StartCountdown();
    else if (!isOn)
        StopCountdown();
}

void FieldBattle::ReportClick() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<BattleReportPanel>(this));
}

double FieldBattle::OpenSeconds() const { return engine::Engine::current()->time() - openedAt_; }

// Calling this during a countdown restarts the wait from 0 but adds no second entry to the
// Updater; with two entries the time would run twice as fast.
void FieldBattle::StartCountdown() {
    countdown_ = 0;
    if (counting_) return;
    counting_ = true;
    M().Updater->Add(NS_UF::Action::Of<FieldBattle>(this, &FieldBattle::CountdownStep));
}

void FieldBattle::StopCountdown() {
    if (!counting_) return;
    counting_ = false;
    // The Updater may already be gone when this runs. The Action must name the same object and
    // method as in StartCountdown to match the entry added there.
    if (M().Updater) M().Updater->Remove(NS_UF::Action::Of<FieldBattle>(this, &FieldBattle::CountdownStep));
}

void FieldBattle::CountdownStep() {
    if (!counting_) return;  // stopped earlier in this step's list
    countdown_ += FrameTime();
    // The wait is over once the summed frame times reach kAutoContinueWait; until then each step
    // only adds to the sum.
    if (countdown_ < kAutoContinueWait) return;
    // The end message goes as the next attempt starts; anything the player opened above it stays.
    const std::shared_ptr<NS_UF::BaseUIPanel> prompt = endPrompt_.lock();
    if (prompt && M().PanelManager->GetCurPanel() == prompt.get()) M().PanelManager->Pop();
    endPrompt_.reset();
    StartAgain();
}

}  // namespace NsBattle
