#pragma once
// Where every fight starts: the maps opened so far and, once the last map is
// cleared, the trial tower. A map opens a box with its layers, recommended
// levels and the difficulty (shared by all maps); the tower opens a box with
// the start layer and the equipment quality it gives. Both start buttons
// refuse while the battle team is empty. Under the difficulty, and under the
// start layer, the clear predictor tells how the battle team would fare.
#include <optional>
#include <string>

#include "battle/clear_predictor.h"
#include "config/map_data_gather.h"
#include "frame/top_panel_base.h"

namespace NsBattle {

class MapPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/地图Panel";
    static inline const std::string enemyItemPath = "Prefabs/prefab/地图item";

    MapPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;
    void OnResume(bool isSuspend) override;
    void OnExit() override;

    void MiddleShow();
    void ShowMap();
    void InitMapItem(const NsBasic::MapData& mapData);
    void InitTowerMap();
    void ShowMapDetail(const NsBasic::MapData& mapData);
    void ShowDiffcultInfo(int diffId);
    void ReduceClick();
    void AddClick();
    void StartMapClick(const NsBasic::MapData& mapData);
    void CloseAllClick();
    void ShowTowerMapDetail();
    void ShowEqGrEffect();
    void ReduceTowerLayerClick();
    void AddTowerLayerClick();
    void ReduceTenTowerLayerClick();
    void AddTenTowerLayerClick();
    void CloseTowerClick();
    void StartTowerClick();

    engine::Node* ParentTransform = nullptr;
    engine::Node* allTransform = nullptr;
    engine::Node* towerTransform = nullptr;
    int InitMapNum = 0;
    bool IsInitTower = false;
    ClearPredictor Predictor;

  private:
    void BindAllButton();
    void BindTowerButton();
    engine::Node* AddEntry(const std::string& icon, const std::string& name);
    // The refusal both starts share; true when the team is empty.
    bool RefuseEmptyTeam();
    // The prediction for what the open box shows; a finished one is kept
    // while the record and the fight stay the same.
    void Predict(engine::Node* box, const Fight& fight);
    void CancelPrediction();
    void PredictStep();
    void ShowPrediction();
    int boxMapId_ = 0;
    engine::Node* predictedBox_ = nullptr;
    Fight predictedFight_;
    std::string predictedKey_;
    std::optional<Prediction> prediction_;
};

}  // namespace NsBattle
