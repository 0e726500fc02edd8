/*
 * Builds the list of map and tower entries, fills one of two detail boxes when an entry is
 * clicked, and pushes a battle panel from that box's start button. A new difficulty or start layer
 * rewrites the box's text and goes on to Predict, which compares a key of the fight and the record
 * before it starts the predictor. PredictStep is then called through the Updater until a result
 * arrives, and ShowPrediction writes it into the box. Closing a box, starting a fight and leaving
 * the panel all go through CancelPrediction. The chosen difficulty and layer are kept in
 * StoreData, not in the panel.
 */
#include "battle/map_panel.h"

#include "battle/battle_panel.h"
#include "battle/tower_battle_panel.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "state/nrbf/save_format.h"

namespace NsBattle {
using NS_UF::ChildAt;
using NS_UF::SetSpriteAt;
using NS_UF::SetTextAt;
namespace {

using NsBasic::Format;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// Null both for a missing node and for a node without a button, so BindOnly passes over either
// without an error.
engine::Button* ButtonAt(engine::Node* root, std::string_view path) {
    engine::Node* n = root ? root->find(path) : nullptr;
    return n ? n->getComponent<engine::Button>() : nullptr;
}

// Binds a button to one handler only, dropping what it had.
template <class F>
void BindOnly(engine::Node* root, std::string_view path, F handler) {
    if (auto* b = ButtonAt(root, path)) {
        // The start button is bound again at each opening of a box, with that map in its handler.
        // Without the removal, one click would also start the maps looked at before.
        b->onClick.removeAll();
        b->onClick.add(handler);
    }
}

// The box's name text and detail text: the first two children of its first child.
void ShowBoxTitle(engine::Node* box, const std::string& name, const std::string& detail) {
    engine::Node* frame = ChildAt(box, 0);
    if (engine::Node* n = ChildAt(frame, 0)) SetTextAt(n, "", name);
    if (engine::Node* n = ChildAt(frame, 1)) SetTextAt(n, "", detail);
}

}  // namespace

// The order matters: the boxes are looked up before their buttons are bound, and IsInitTower is
// cleared before MiddleShow, which sets it again if it adds the tower entry.
void MapPanel::OnEnter() {
    CloseBind();
    TopShow();
    ParentTransform = GetObjectTransform("Middle/地图区域");
    allTransform = GetObjectTransform("all");
    towerTransform = GetObjectTransform("tower");
    BindAllButton();
    BindTowerButton();
    IsInitTower = false;
    if (allTransform) allTransform->setActive(false);
    if (towerTransform) towerTransform->setActive(false);
    MiddleShow();
}

void MapPanel::BindAllButton() {
    BindOnly(allTransform, "", [this] { CloseAllClick(); });
    // Besides a tap beside the box, its own close button.
    BindOnly(allTransform, "ObjectImage/关闭", [this] {
        M().AudioHandler->ClickAudioSource();
        CloseAllClick();
    });
    BindOnly(allTransform, "ObjectImage/减", [this] { ReduceClick(); });
    BindOnly(allTransform, "ObjectImage/加", [this] { AddClick(); });
}

void MapPanel::BindTowerButton() {
    BindOnly(towerTransform, "", [this] { CloseTowerClick(); });
    BindOnly(towerTransform, "ObjectImage/关闭", [this] {
        M().AudioHandler->ClickAudioSource();
        CloseTowerClick();
    });
    BindOnly(towerTransform, "ObjectImage/减", [this] { ReduceTowerLayerClick(); });
    BindOnly(towerTransform, "ObjectImage/加", [this] { AddTowerLayerClick(); });
    BindOnly(towerTransform, "ObjectImage/减10", [this] { ReduceTenTowerLayerClick(); });
    BindOnly(towerTransform, "ObjectImage/加10", [this] { AddTenTowerLayerClick(); });
}

void MapPanel::MiddleShow() {
    ShowMap();
    // With no tower layer reached the entry is left out and IsInitTower stays false, which lets
    // OnResume add it later.
    if (M().StoreData->CurTowerLayer > 0) {
        InitTowerMap();
        IsInitTower = true;
    }
}

void MapPanel::ShowMap() {
    InitMapNum = 0;
    // Map ids count from 1, so a ChallengeMapId of 3 gives the entries 1, 2 and 3. InitMapNum ends
    // at 3 for OnResume to compare against.
    for (int id = 1; id <= M().StoreData->ChallengeMapId; ++id) {
        InitMapItem(M().ReadConfig->MapDataGather().GetMapDataById(id));
        InitMapNum += 1;
    }
}

engine::Node* MapPanel::AddEntry(const std::string& icon, const std::string& name) {
    auto item = M().ResourceDict->GetResTemplate(enemyItemPath);
    // Null when the list area or the item template is missing; both callers test for it before
    // they look for the button.
    if (!ParentTransform || !item) return nullptr;
    engine::Node& entry = ParentTransform->addChild(engine::Engine::current()->resources().instantiate(*item));
    if (engine::Node* picture = ChildAt(&entry, 0)) SetSpriteAt(picture, "", icon);
    if (engine::Node* label = ChildAt(&entry, 1)) SetTextAt(label, "", name);
    return &entry;
}

void MapPanel::InitMapItem(const NsBasic::MapData& mapData) {
    engine::Node* entry = AddEntry(mapData.icon, mapData.name);
    if (auto* b = entry ? entry->getComponent<engine::Button>() : nullptr) {
        // The handler keeps its own copy of mapData, because the reference passed in need not
        // outlive this call.
        b->onClick.add([this, mapData] {
            M().AudioHandler->ClickAudioSource();
            ShowMapDetail(mapData);
        });
    }
}

void MapPanel::InitTowerMap() {
    const NsBasic::SpeciMapData& tower = M().ReadConfig->SpecialDataGather().TowerMapData;
    engine::Node* entry = AddEntry(tower.icon, tower.name);
    if (auto* b = entry ? entry->getComponent<engine::Button>() : nullptr)
        b->onClick.add([this] { ShowTowerMapDetail(); });
}

void MapPanel::OnResume(bool isSuspend) {
    TopPanelBase::OnResume(isSuspend);
    StoreData& data = *M().StoreData;
    // With 3 entries shown and ChallengeMapId now 4, the entry for map 4 is added and the count
    // becomes 4.
    if (InitMapNum < data.ChallengeMapId) {
        // A map opened by the battle just closed.
        InitMapItem(M().ReadConfig->MapDataGather().GetMapDataById(data.ChallengeMapId));
        InitMapNum += 1;
    }
    // Runs once, on the first resume after the tower opens. The start layer is set to 1 here, the
    // lowest the box's buttons allow, and saved at once.
    if (!IsInitTower && data.CurTowerLayer > 0) {
        InitTowerMap();
        IsInitTower = true;
        data.ChoiceTowerLayer = 1;
        M().Save();
    }
    TopShowText();
    // The team may have changed above: the open box's prediction follows it.
    if (predictedBox_ && predictedBox_->activeSelf()) Predict(predictedBox_, predictedFight_);
}

void MapPanel::OnExit() {
    // The Updater's action is bound to this panel, so it has to be taken out before the panel
    // goes.
    CancelPrediction();
    TopPanelBase::OnExit();
}

void MapPanel::ShowMapDetail(const NsBasic::MapData& mapData) {
    ShowBoxTitle(allTransform, mapData.name,
                 Format("层数：{0}\n推荐等级：{1}-{2}", mapData.layer, mapData.MinLevel, mapData.MaxLevel));
    // Must be set before ShowDiffcultInfo, which builds the fight from it; the other way round,
    // the prediction would be for the map opened before.
    boxMapId_ = mapData.id;
    ShowDiffcultInfo(M().StoreData->CurDiffcultId);
    BindOnly(allTransform, "ObjectImage/开始", [this, mapData] { StartMapClick(mapData); });
    if (allTransform) allTransform->setActive(true);
}

void MapPanel::ShowDiffcultInfo(int diffId) {
    const NsBasic::MapDiffcultRatio& d = M().ReadConfig->MapDataGather().GetMapDiffcultRatioById(diffId);
    SetTextAt(allTransform, "ObjectImage/难度信息",
              Format("{0}\n难度系数：{1}\n掉落系数：{2}", d.diffcult, NsBasic::FormatFixed1(d.DiffcultRatio),
                     NsBasic::FormatFixed1(d.FallRatio)));
    Fight fight;
    fight.map = boxMapId_;
    fight.difficulty = diffId;
    // The id is 0 until a map's box has been opened, and then there is no fight to predict.
    if (boxMapId_ > 0) Predict(allTransform, fight);
}

void MapPanel::ReduceClick() {
    M().AudioHandler->ClickAudioSource();
    StoreData& data = *M().StoreData;
    // Id 1 is the lowest difficulty; the click still sounds but changes and saves nothing.
    if (data.CurDiffcultId <= 1) return;
    data.CurDiffcultId -= 1;
    M().Save();
    ShowDiffcultInfo(data.CurDiffcultId);
}

void MapPanel::AddClick() {
    M().AudioHandler->ClickAudioSource();
    StoreData& data = *M().StoreData;
    // An id of 2 still passes and becomes 3, the highest these buttons reach.
    if (data.CurDiffcultId > 2) return;
    data.CurDiffcultId += 1;
    M().Save();
    ShowDiffcultInfo(data.CurDiffcultId);
}

// Counts the heroes in use and shows the refusal itself, so a caller only has to return when it
// gets true.
bool MapPanel::RefuseEmptyTeam() {
    if (M().StoreData->GetUseCount() > 0) return false;
    NS_Main::ShowRefusal("您未上阵角色，在<color=green>角色</color>背包中将角色拖拽到上阵栏！");
    return true;
}

void MapPanel::StartMapClick(const NsBasic::MapData& mapData) {
    M().AudioHandler->ClickAudioSource();
    // The box closes and the prediction stops before the team is checked, so the refusal too
    // appears with the box already closed.
    if (allTransform) allTransform->setActive(false);
    CancelPrediction();
    if (RefuseEmptyTeam()) return;
    M().PanelManager->Push(std::make_shared<BattlePanel>(mapData));
}

void MapPanel::CloseAllClick() {
    if (allTransform) allTransform->setActive(false);
    CancelPrediction();
}

void MapPanel::ShowTowerMapDetail() {
    M().AudioHandler->ClickAudioSource();
    const NsBasic::SpeciMapData& tower = M().ReadConfig->SpecialDataGather().TowerMapData;
    ShowBoxTitle(towerTransform, tower.name,
                 Format("层数：{0}\n推荐等级：{1}-{2}", tower.layer, tower.MinLevel, tower.MaxLevel));
    // Fills in the bonus, the layer number and the prediction before the box becomes visible.
    ShowEqGrEffect();
    BindOnly(towerTransform, "ObjectImage/开始", [this] { StartTowerClick(); });
    if (towerTransform) towerTransform->setActive(true);
}

// Every tower layer button ends here, also when the layer did not change; Predict then finds the
// same key and only writes its text again.
void MapPanel::ShowEqGrEffect() {
    const StoreData& data = *M().StoreData;
    const float bonus = M().ReadConfig->SpecialDataGather().GetEqGdAdd(data.ChoiceTowerLayer);
    SetTextAt(towerTransform, "ObjectImage/装备品质加成",
              Format("已挑战层数：{0}\n装备品质加成：{1}%", data.CurTowerLayer, NsBasic::FormatF0(bonus)));
    SetTextAt(towerTransform, "ObjectImage/层数", std::to_string(data.ChoiceTowerLayer));
    Fight fight;
    fight.tower = data.ChoiceTowerLayer;
    Predict(towerTransform, fight);
}

void MapPanel::ReduceTowerLayerClick() {
    M().AudioHandler->ClickAudioSource();
    StoreData& data = *M().StoreData;
    // Not saved here, unlike the difficulty: closing the box or starting the fight saves the
    // layer.
    if (data.ChoiceTowerLayer > 1) data.ChoiceTowerLayer -= 1;
    ShowEqGrEffect();
}

void MapPanel::AddTowerLayerClick() {
    M().AudioHandler->ClickAudioSource();
    StoreData& data = *M().StoreData;
    if (data.ChoiceTowerLayer < data.CurTowerLayer) data.ChoiceTowerLayer += 1;
    ShowEqGrEffect();
}

void MapPanel::ReduceTenTowerLayerClick() {
    M().AudioHandler->ClickAudioSource();
    StoreData& data = *M().StoreData;
    data.ChoiceTowerLayer -= 10;
    // Layer 12 goes to 2, while 11 and anything lower ends at 1.
    if (data.ChoiceTowerLayer < 2) data.ChoiceTowerLayer = 1;
    ShowEqGrEffect();
}

void MapPanel::AddTenTowerLayerClick() {
    M().AudioHandler->ClickAudioSource();
    StoreData& data = *M().StoreData;
    data.ChoiceTowerLayer += 10;
    // With 25 layers reached, a step from 18 gives 28 and is brought back to 25.
    if (data.ChoiceTowerLayer > data.CurTowerLayer) data.ChoiceTowerLayer = data.CurTowerLayer;
    ShowEqGrEffect();
}

void MapPanel::CloseTowerClick() {
    if (towerTransform) towerTransform->setActive(false);
    CancelPrediction();
    M().Save();
}

void MapPanel::StartTowerClick() {
    M().AudioHandler->ClickAudioSource();
    if (towerTransform) towerTransform->setActive(false);
    CancelPrediction();
    // Saved before the team is checked, so the chosen layer is kept even when the start is
    // refused.
    M().Save();
    if (RefuseEmptyTeam()) return;
    M().PanelManager->Push(std::make_shared<TowerBattlePanel>());
}

// A copy of the record goes to the predictor's workers; the game's own record
// and random generator are not touched.
void MapPanel::Predict(engine::Node* box, const Fight& fight) {
    const StoreData& data = *M().StoreData;
    // The whole record is part of the key, so any change in it, not only one to the team, makes a
    // finished prediction out of date.
    const std::string key = std::to_string(fight.map) + "/" + std::to_string(fight.difficulty) + "/" +
                            std::to_string(fight.tower) + "/" + nrbf::WriteStoreData(data);
    // The box is compared as well as the key, because the text is written into predictedBox_.
    if (box == predictedBox_ && key == predictedKey_) return ShowPrediction();  // running, or still true
    CancelPrediction();
    predictedBox_ = box;
    predictedFight_ = fight;
    // Stays empty until the predictor is really started. A real key contains slashes and so never
    // equals the empty one, which means a call that stops at the next test is tried afresh next
    // time.
    predictedKey_.clear();
    prediction_.reset();
    if (!ClearPredictor::Available() || data.GetUseCount() <= 0) return ShowPrediction();
    predictedKey_ = key;
    if (fight.map > 0)
        Predictor.PredictMap(data, fight.map, fight.difficulty);
    else
        Predictor.PredictTower(data, fight.tower);
    // CancelPrediction above has already removed any earlier PredictStep, so the step is not
    // registered twice.
    M().Updater->Add(NS_UF::Action::Of<MapPanel>(this, &MapPanel::PredictStep));
    ShowPrediction();
}

// A prediction cut short is not kept: the next opening starts it again. A
// finished one is, for as long as the record and the fight stay the same.
void MapPanel::CancelPrediction() {
    if (Predictor.Running()) {
        Predictor.Cancel();
        predictedKey_.clear();
    }
    if (M().Updater) M().Updater->Remove(NS_UF::Action::Of<MapPanel>(this, &MapPanel::PredictStep));
}

void MapPanel::PredictStep() {
    std::optional<Prediction> done = Predictor.Poll();
    // No result yet: the step stays registered and polls again on its next call.
    if (!done) return;
    prediction_ = done;
    // The result has been taken, so polling ends; the key stays and lets Predict reuse it.
    M().Updater->Remove(NS_UF::Action::Of<MapPanel>(this, &MapPanel::PredictStep));
    ShowPrediction();
}

void MapPanel::ShowPrediction() {
    if (!predictedBox_) return;
    // Stays empty when nothing is running and there is no result with attempts, which wipes the
    // line left from an earlier fight.
    std::string text;
    if (Predictor.Running()) {
        text = "模拟中…";
    } else if (prediction_ && prediction_->attempts > 0) {
        // winRate is a fraction: 0.75 is shown as 75. For a tower start at layer 5, a highestLayer
        // of 7 names layer 7, while 4 gives the message that layer 5 cannot be cleared.
        const Prediction& p = *prediction_;
        if (predictedFight_.map > 0)
            text = Format("预计胜率：{0}%  平均用时：{1}秒", NsBasic::FormatF0(static_cast<float>(p.winRate * 100)),
                          NsBasic::FormatF0(static_cast<float>(p.seconds)));
        else if (p.highestLayer >= predictedFight_.tower)
            text = Format("预计最高通关：第{0}层", p.highestLayer);
        else
            text = Format("预计无法通关第{0}层", predictedFight_.tower);
    }
    SetTextAt(predictedBox_, "ObjectImage/预测", text);
}

}  // namespace NsBattle
