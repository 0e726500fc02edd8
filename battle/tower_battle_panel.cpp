/*
 * Runs the tower climb as a cycle of preparing and fighting. BeginAttempt takes the chosen layer
 * from the store, BattleStep waits out the pause, has GenerateEnemyBatch fill the field, then
 * watches the counts of living enemies and heroes. CurLayer is the layer being fought and sets
 * enemy strength and drops, while the store's CurTowerLayer is the highest one opened and
 * ChoiceTowerLayer the one an attempt starts from. IsParpare and ParpareTime carry the phase from
 * step to step.
 */
#include "battle/tower_battle_panel.h"

#include "battle/battle_settings.h"
#include "config/base_data.h"
#include "config/equip_gather.h"
#include "config/equip_rolls.h"
#include "config/gemstone_gather.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "state/article_data.h"

namespace NsBattle {
namespace {

using NsBasic::BaseData;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

TowerBattlePanel::TowerBattlePanel() {
    CurLayer = 1;
    SDG = &M().ReadConfig->SpecialDataGather();
    SpeciMapData = SDG->TowerMapData;
}

void TowerBattlePanel::OnEnter() {
    BuildField(15, SpeciMapData.icon);
    if (GoNextTransform)
        if (auto* b = GoNextTransform->getComponent<engine::Button>()) b->onClick.add([this] { GoToNext(); });
    // The tower has no help text.
    if (engine::Node* help = GetObjectTransform("Down/相关说明")) help->setActive(false);
    // Kept after the help node is switched off, so that the kept look has it hidden.
    KeepBuiltLook();
    BeginAttempt();
}

void TowerBattlePanel::BeginAttempt() {
    CurLayer = M().StoreData->ChoiceTowerLayer;
    StartField();
    AddStep();
}

void TowerBattlePanel::ShowGoNext(bool shown) {
    if (GoNextTransform && GoNextTransform->activeSelf() != shown) GoNextTransform->setActive(shown);
}

void TowerBattlePanel::BattleStep() {
    const int reached = M().StoreData->CurTowerLayer;
    if (IsParpare) {
        ShowGoNext(false);
        ParpareTime += FrameTime();
        if (ParpareTime > BaseData::ParpareTime) {
            // The batch is placed before the phase flips, since a fighting step that finds no
            // living enemy counts the layer as cleared.
            GenerateEnemyBatch();
            IsParpare = false;
            ParpareTime = 0;
            ShowFightingTitle(SpeciMapData.name);
        } else {
            ShowPreparingTitle([this] { return NsBasic::Format("正在进入第{0}层", CurLayer); });
        }
        return;
    }
    // Enemies are checked first: if both sides are down in the same step, the layer counts as
    // cleared.
    if (IsLifeEnemy <= 0) {
        LayerCleared();
    } else if (IsLifeRole > 0) {
        // Auto-continue presses "前往下一层" as soon as it would show.
        if (CurLayer < reached && BattleSettings::AutoContinue && CanGoToNext()) {
            // The step ends here because the layer has changed; the next step is a preparing one
            // and hides the button.
            MoveToNext();
            return;
        }
        ShowGoNext(CurLayer < reached);
    } else {
        ShowGoNext(false);
        EndAttempt("挑战失败");
    }
}

void TowerBattlePanel::LayerCleared() {
    // Paid for each clearing, repeats of the same layer included.
    PayLayer(static_cast<float>(NsBasic::SpecialDataGather::GetRenowByLay(CurLayer)),
             static_cast<float>(NsBasic::SpecialDataGather::GetBadge(CurLayer)));
    StoreData& data = *M().StoreData;
    // Clearing layer 5 when 5 is the highest opens 6, and the button shows as 5 < 6. Clearing
    // layer 3 with 6 open leaves 6 alone. CurLayer stays as it is either way, so the next batch
    // belongs to the same layer.
    if (CurLayer < SpeciMapData.layer) {
        // Clearing the highest layer reached opens the next; the same layer is then fought again.
        if (data.CurTowerLayer == CurLayer) data.CurTowerLayer += 1;
        IsParpare = true;
        // Counting from -1 makes this pause one unit longer than a count from 0.
        ParpareTime = -1;
        ShowGoNext(CurLayer < data.CurTowerLayer);
        return;
    }
    // The top layer opens nothing further, so CurTowerLayer is not raised by it and the attempt
    // ends.
    ShowGoNext(false);
    EndAttempt("您已经通关了试炼塔！");
}

bool TowerBattlePanel::CanGoToNext() const {
    return CurLayer < M().StoreData->CurTowerLayer && CurLayer != SpeciMapData.layer && !IsParpare;
}

void TowerBattlePanel::GoToNext() {
    if (!CanGoToNext()) return;
    // The click belongs to the button press; auto-continue calls MoveToNext directly and makes no
    // such sound.
    M().AudioHandler->ClickAudioSource();
    MoveToNext();
}

// Makes no check of its own, so callers must ask CanGoToNext first. The battle step is taken off
// while layer, enemies and heroes are exchanged, and put back last.
void TowerBattlePanel::MoveToNext() {
    StoreData& data = *M().StoreData;
    RemoveStep();
    CurLayer += 1;
    // Raised together with CurLayer, so that Again restarts on the layer reached by moving on.
    data.ChoiceTowerLayer += 1;
    CloseEnemyObject();
    GeneratePlayer();  // moving on heals the whole team
    IsParpare = true;
    ParpareTime = -1;
    StartPromt();
    AddStep();
}

void TowerBattlePanel::Again() { RestartFrom(M().StoreData->ChoiceTowerLayer); }

void TowerBattlePanel::GenerateEnemyBatch() {
    // Counted up again below, one for each enemy placed, so the count matches the places actually
    // given.
    IsLifeEnemy = 0;
    const NsBasic::EnemyGradeNum p = SDG->GetEnemyNum(CurLayer);
    // Any enemy may stand on any place: no row is kept for the stronger ones.
    const std::vector<int> places = GetEnemyIndex(p.total, 0, BaseData::EnemyPlaneNum);
    if (NsBasic::GemstoneGather::IsGenerateGemstone(CurLayer)) IsGenerateGemstoneEnemy = true;
    CloseEnemyObject();
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        // The first g1 places get grade 1, the next g2 grade 2 and the rest grade 3: with g1 = 3,
        // g2 = 2 and six places, indexes 0-2, 3-4 and 5.
        const int grade = i < p.g1 ? 1 : i < p.g1 + p.g2 ? 2 : 3;
        InitCommonEnemy(places[static_cast<size_t>(i)], grade);
        IsLifeEnemy += 1;
    }
}

std::shared_ptr<EnemyData> TowerBattlePanel::InitEnmeyData(int grade) {
    auto data = std::make_shared<EnemyData>();
    data->level = SpeciMapData.EnemyLevel;
    const NsBasic::EnemyLevelData& L = SDG->EnemyLevelData;
    data->grade = grade;
    const NsBasic::EnemyBaseInfo& B = SDG->GetEnemyBaseInfoByGrade(grade);
    data->id = B.id;
    data->name = B.name;
    // One factor scales blood, attack, defense and exp alike: a layer ratio of 1.5 and a grade
    // ratio of 2 triple each base value.
    const float r = SDG->GetRatioByLayer(CurLayer) * NsBasic::SpecialDataGather::GetGardRatio(grade);
    data->blood = r * L.blood;
    data->attack = r * L.attack;
    data->defense = r * L.defense;
    data->exp = r * L.exp;
    // -0.8 to +0.7 seconds around the kind's interval.
    const double shift = NsBasic::RandomNum::GenerateInt(-8, 8) * 0.1;
    data->seed = B.seed + static_cast<float>(shift);
    data->color = M().ReadConfig->MapDataGather().GetEnemyGradeRatioById(grade).color;
    data->icon = B.icon;
    data->bicon = B.bicon;
    // Comes last, so that it gets a record with all its fields filled in.
    ApplyGemMonster(*data);
    return data;
}

void TowerBattlePanel::EquipGenerate(const EnemyData& enemyData) {
    // A ratio of 0.2 lets a roll of 0.15 drop a piece and turns away 0.2 itself.
    if (!(NsBasic::RandomNum::GenerateDouble() <
          NsBasic::SpecialDataGather::GetEneEquipRatioByGrad(enemyData.grade, CurLayer)))
        return;
    const NsBasic::EquipGather& equips = M().ReadConfig->EquipGather();
    const int g = SDG->GenerateEquipGrade(CurLayer);
    const NsBasic::EquipSpecInfo& S = SDG->GenerateEquipSpecInfo();
    // Announced before the sale is decided, so a piece sold at once is reported as well.
    ShowInfo(NsBasic::Format("战胜<color={3}>{0}</color>，获得<color={1}>{2}</color>", enemyData.name,
                             NsBasic::EquipGather::GetColorStrByGrade(g), S.name, enemyData.color));
    NsBasic::RolledEquip piece = NsBasic::MakeSpecialEquip(equips, S, g);
    // A piece that is sold at once is sold before its attributes are rolled.
    if (SoldInstead(piece.price, g)) return;
    NsBasic::RollSpecialAttributes(piece, *SDG, S, g);
    StoreData& data = *M().StoreData;
    // The list may not exist yet and is made for the first piece kept.
    if (!data.EquipDataList) data.EquipDataList = MakeSaveList<NsBasic::ArticleData>();
    data.EquipDataList->push_back(NsBasic::ArticleData::FromRolled(piece));
}

}  // namespace NsBattle
