/*
 * Stands up an engine, the tables, the Manager and its panels without a window, then opens battles
 * on them and measures what an attempt changed. The start record is held serialised. Opening a
 * battle first parks or closes the one before, then reads a fresh record and seeds the generator,
 * and last reopens the kept field or pushes a new panel. The Manager and StoreData::Current both
 * refer to the fresh record before the panel opens. Run() then drives frames and reports the
 * differences from the values it read at its start.
 */
#include "battle/headless_battle.h"

#include <stdexcept>

#include "battle/battle_panel.h"
#include "battle/battle_settings.h"
#include "battle/register_components.h"
#include "battle/tower_battle_panel.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "engine/engine.h"
#include "frame/manager.h"
#include "frame/register_components.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"

namespace NsBattle {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// Popped panels are freed before the step list runs. Frame() calls this for a frame's first step
// and the engine's hook for the extra ones, so the order is the same at any speed.
void RunFrameList() {
    M().PanelManager->FreePopped();
    M().Updater->Handler();
}

}  // namespace

HeadlessBattle::HeadlessBattle(const HeadlessConfig& config) : dt_(config.dt) {
    engine::EngineConfig ec;
    ec.headless = true;
    ec.resources = config.resources;
    ec.dataDir = std::filesystem::temp_directory_path() / "tornq-headless-battle";
    ec.fixedDt = config.dt;
    ec.fonts = false;
    engine_ = std::make_unique<engine::Engine>(ec);
    NS_UF::RegisterFrameComponents(engine_->resources().registry());
    RegisterBattleComponents(engine_->resources().registry());

    std::string text = config.configText;
    if (text.empty()) {
        std::optional<std::string> shipped = engine_->resources().text("config");
        if (!shipped) throw std::runtime_error(config.resources.string() + ": no configuration text (config.txt)");
        text = *shipped;
    }
    // The tables are installed before the Manager takes their address below.
    NsBasic::ReadConfig::Install(std::make_unique<NsBasic::ReadConfig>(text));

    NS_UF::Manager::Reset();
    NS_UF::Manager& m = M();
    m.ReadConfig = &NsBasic::ReadConfig::Instance();
    m.Updater = std::make_unique<NS_UF::Updater>();
    engine::Node& canvas = engine_->scene().createRoot("Canvas");
    canvas.setInsets(0, 0, 0, 0);
    m.PanelManager = std::make_unique<NS_UF::PanelManager>(&canvas);
    m.ResourceDict = std::make_unique<NS_UF::ResourceDict>();
    m.AudioHandler = std::make_unique<NS_UF::AudioHandler>();
    m.Persist = false;
    // The game's entry component runs the per-frame list inside the scene; here
    // Frame() runs it before the engine's frame, and the engine before each of
    // the frame's extra steps.
    engine_->setBeforeExtraStep(RunFrameList);
    BattleSettings::Speed = 1;
    BattleSettings::AutoContinue = false;
    BattleSettings::Persist = nullptr;
    // An empty new game is the start record until the caller sets one, so Begin() has something to
    // read.
    SetStart(*NewGame());
}

// The order matters: Close() still needs the engine and the PanelManager, and StoreData::Current
// is a plain pointer to the record the Manager owns, so it is cleared before the Manager lets go
// of it.
HeadlessBattle::~HeadlessBattle() {
    Close();
    StoreData::Current = nullptr;
    engine_.reset();
    NS_UF::Manager::Reset();
    NsBasic::ReadConfig::Reset();
}

std::shared_ptr<StoreData> HeadlessBattle::NewGame() { return std::make_shared<StoreData>(); }

// Serialising takes a snapshot: changes the caller makes to its record afterwards do not reach the
// attempts.
void HeadlessBattle::SetStart(const StoreData& start) { SetStartRecord(nrbf::WriteStoreData(start)); }

void HeadlessBattle::SetStartRecord(std::string record) {
    start_ = std::move(record);
    ++startGeneration_;  // a field built for another team is not reopened
}

StoreData& HeadlessBattle::Data() { return *M().StoreData; }
engine::Engine& HeadlessBattle::Engine() { return *engine_; }

// battle_ is a plain pointer that may outlive its panel, so the weak pointer is locked first. The
// battle must be the bottom panel; an end message lying above it does not prevent reopening.
bool HeadlessBattle::Reopens(int fight) const {
    const std::shared_ptr<FieldBattle> kept = kept_.lock();
    const NS_UF::PanelManager& panels = *M().PanelManager;
    return kept && kept.get() == battle_ && keptFight_ == fight && keptStart_ == startGeneration_ &&
           panels.Count() > 0 && panels.At(0) == battle_;
}

bool HeadlessBattle::Leave(int fight) {
    if (!Reopens(fight)) {
        Close();
        return false;
    }
    // What the attempt opened above the battle (its end message) closes, and
    // the field is taken out of play; the frame then frees the closed views and
    // forgets the contacts of the attempt, as closing the battle does.
    while (M().PanelManager->GetCurPanel() != battle_) M().PanelManager->Pop();
    M().PanelManager->FreePopped();
    battle_->Park();
    engine_->frame(0);
    return true;
}

// Reads the record anew from its serialised form, so nothing an attempt earned or spent carries
// over. A malformed record is reported here, not when it is set. The seed is set again too, which
// makes an attempt repeatable.
void HeadlessBattle::Begin(uint64_t seed) {
    nrbf::ReadResult copy = nrbf::ReadStoreData(start_);
    if (!copy.data) throw std::runtime_error("the start record does not read back: " + copy.error);
    M().StoreData = copy.data;
    StoreData::Current = copy.data.get();
    NsBasic::RandomNum::Seed(seed);
}

// Notes the panel before handing it over, because the pointer is empty after the move. kept_ is
// weak, so it does not keep a popped panel alive.
FieldBattle& HeadlessBattle::Push(int fight, std::shared_ptr<FieldBattle> panel) {
    panel->KeepLookForReopening();
    battle_ = panel.get();
    kept_ = panel;
    keptFight_ = fight;
    keptStart_ = startGeneration_;
    M().PanelManager->Push(std::move(panel));
    return *battle_;
}

// Leave() comes before Begin(), so the old battle is taken down while its own record is still in
// place. Only the map is compared: map 3 at difficulty 1 and then at difficulty 2 reuses the
// field, and the difficulty goes into the new record before it reopens.
FieldBattle& HeadlessBattle::OpenMap(int mapId, int difficulty, uint64_t seed) {
    const bool again = Leave(mapId);
    Begin(seed);
    Data().CurDiffcultId = difficulty;
    if (again) {
        battle_->Reopen();
        return *battle_;
    }
    return Push(mapId, std::make_shared<BattlePanel>(M().ReadConfig->MapDataGather().GetMapDataById(mapId)));
}

FieldBattle& HeadlessBattle::OpenTower(int layer, uint64_t seed) {
    const bool again = Leave(kTower);
    Begin(seed);
    StoreData& data = Data();
    // The frontier is raised when needed but never lowered: with a record at 5, asking for 8 makes
    // it 8, while asking for 3 leaves 5 and just chooses layer 3.
    data.CurTowerLayer = std::max(data.CurTowerLayer, layer);
    data.ChoiceTowerLayer = layer;
    if (again) {
        battle_->Reopen();
        return *battle_;
    }
    return Push(kTower, std::make_shared<TowerBattlePanel>());
}

void HeadlessBattle::Frame() {
    RunFrameList();
    engine_->frame(dt_);
}

// The setting is stored even with no battle open; an open one is told as well, so that it takes
// the speed over.
void HeadlessBattle::SetSpeed(int speed) {
    BattleSettings::Speed = BattleSettings::ValidSpeed(speed);
    if (battle_) battle_->ApplySpeed();
}

int HeadlessBattle::Speed() const { return BattleSettings::Speed; }

void HeadlessBattle::SetAutoContinue(bool on) { BattleSettings::AutoContinue = on; }

// May be called again when nothing is open: the loop then pops nothing. battle_ is cleared last,
// so later calls do not touch a freed panel.
void HeadlessBattle::Close() {
    if (!M().PanelManager) return;
    while (M().PanelManager->Count() > 0) M().PanelManager->Pop();
    M().PanelManager->FreePopped();
    engine_->frame(0);  // frees the destroyed views
    battle_ = nullptr;
    kept_.reset();
}

AttemptResult HeadlessBattle::Run(FieldBattle& battle, double maxSeconds, bool untilFirstClear) {
    const StoreData& data = Data();
    // Taken after opening, so the results count what changes while the frames run. The record
    // outlives the loop, since only Begin() replaces it.
    const float gold = data.GoldCoinNum, renown = data.RenownNum, badges = data.BadgeNum;
    const size_t held = data.EquipDataList ? data.EquipDataList->size() : 0;
    AttemptResult r;
    // The limit is in battle time, so a higher speed needs fewer frames: 10 seconds at a dt of
    // 0.25 are 40 frames at speed 1 and 10 at speed 4. A limit shorter than one frame runs none
    // and stays unfinished.
    const int frames = static_cast<int>(maxSeconds / (dt_ * BattleSettings::Speed));
    int frame = 0;
    for (; frame < frames; ++frame) {
        if (stop_ && stop_->load(std::memory_order_relaxed)) break;
        Frame();
        if (!battle.EndMessage.empty() || (untilFirstClear && battle.LayersCleared > 0)) {
            r.finished = true;
            // The break skips the loop's own increment, so the ending frame is counted here: an
            // attempt that ends in its first frame reports 1. A stop breaks before Frame() and
            // needs no such step.
            ++frame;
            break;
        }
    }
    r.frames = frame;
    r.seconds = frame * static_cast<double>(dt_) * BattleSettings::Speed;
    r.endMessage = battle.EndMessage;
    r.layersCleared = battle.LayersCleared;
    // A tower run breaks off at its first cleared layer, when there may be no end message yet, so
    // its win is read from the layer count.
    r.won = untilFirstClear ? battle.LayersCleared > 0 : battle.EndMessage == "挑战成功";
    r.kills = battle.Kills;
    r.drops = static_cast<int>((data.EquipDataList ? data.EquipDataList->size() : 0) - held);
    r.gold = data.GoldCoinNum - gold;
    r.renown = data.RenownNum - renown;
    r.badges = data.BadgeNum - badges;
    return r;
}

AttemptResult HeadlessBattle::RunMap(int mapId, int difficulty, uint64_t seed, double maxSeconds) {
    return Run(OpenMap(mapId, difficulty, seed), maxSeconds, false);
}

AttemptResult HeadlessBattle::RunTower(int layer, uint64_t seed, double maxSeconds) {
    return Run(OpenTower(layer, seed), maxSeconds, true);
}

}  // namespace NsBattle
