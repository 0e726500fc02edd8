/*
 * Runs a map fight as a small state machine stepped by BattleStep. While IsParpare is set, a timer
 * runs and then GenerateEnemyBatch fills the field; after that the living counters decide whether
 * the layer is cleared or the attempt lost. LayerCleared pays the layer and either returns to
 * preparing for the next one or records the player's progress and ends the attempt. Each enemy
 * placed must add one to IsLifeEnemy, as that counter is what ends a layer. Falling enemies may
 * yield equipment through EquipGenerate.
 */
#include "battle/battle_panel.h"

#include "config/base_data.h"
#include "config/equip_gather.h"
#include "config/equip_rolls.h"
#include "config/gemstone_gather.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "state/article_data.h"

namespace NsBattle {
namespace {

using NsBasic::BaseData;

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }
const NsBasic::ReadConfig& Config() { return *M().ReadConfig; }

const char* const kHelp =
    "装备掉落后，可以在主面板的“背包”中查看。在主面板的“角色”中点击角色详情，可以穿戴装备，且可以进行角色升级，"
    "装备技能(技能在交易市场中购买)！";

}  // namespace

void BattlePanel::OnEnter() {
    BuildField(13, MapData.icon);
    if (engine::Node* help = GetObjectTransform("Down/相关说明")) {
        help->setActive(true);
        if (auto* b = help->getComponent<engine::Button>()) b->onClick.add([this] { ShowTipsInfos(); });
    }
    KeepBuiltLook();
    BeginAttempt();
}

void BattlePanel::BeginAttempt() {
    CurLayer = 1;
    StartField();
    AddStep();
}

void BattlePanel::ShowTipsInfos() {
    M().AudioHandler->ClickAudioSource();
    M().PanelManager->Push(std::make_shared<NS_Main::PromptPanel>(kHelp));
}

void BattlePanel::Again() { RestartFrom(1); }

void BattlePanel::BattleStep() {
    if (IsParpare) {
        ParpareTime += FrameTime();
        if (ParpareTime > BaseData::ParpareTime) {
            GenerateEnemyBatch();
            IsParpare = false;
            ParpareTime = 0;
            ShowFightingTitle(MapData.name);
        } else {
            ShowPreparingTitle([this] { return std::string(CurLayer == 1 ? "即将开始战斗" : "正在进入下一层"); });
        }
        // The counters must not be judged while preparing: after a cleared layer IsLifeEnemy is
        // still at or below 0, so going on from here would clear the next layer before its enemies
        // exist.
        return;
    }
    // The enemies are looked at first: the last enemy and the last hero falling together clear the layer.
    if (IsLifeEnemy <= 0) {
        LayerCleared();
    } else if (IsLifeRole <= 0) {
        EndAttempt("挑战失败");
    }
}

void BattlePanel::LayerCleared() {
    PayLayer(MapData.renown, MapData.badge);
    if (CurLayer < MapData.layer) {
        // The next layer is fought with the heroes as they are.
        CurLayer += 1;
        // Besides starting the pause, this keeps the next step from calling LayerCleared again and
        // paying the same layer twice.
        IsParpare = true;
        ParpareTime = 0;
        return;
    }
    StoreData& data = *M().StoreData;
    // Only the newest open map moves progress on: with ChallengeMapId at 5, clearing map 5 makes
    // it 6, while clearing map 3 changes nothing. The last map opens the tower only while
    // CurTowerLayer is 0, so fighting it again never sets tower progress back to 1.
    if (MapData.id < BaseData::MaxMapNum && MapData.id == data.ChallengeMapId) {
        data.ChallengeMapId += 1;
        M().Save();
    } else if (MapData.id == BaseData::MaxMapNum && data.CurTowerLayer == 0) {
        data.CurTowerLayer = 1;
        M().Save();
    }
    EndAttempt("挑战成功");
}

// GenerateInt leaves out its upper bound, hence the + 1: for 3 and 5 it is asked for 3 to 6 and
// gives 3, 4 or 5.
int BattlePanel::GetCommonEnemyNum(int min, int max) const { return NsBasic::RandomNum::GenerateInt(min, max + 1); }

std::vector<int> BattlePanel::GetCommonEnemyLocation(int n, int layer) const {
    // From layer 3 on, the back row is kept for the elites and the lord.
    return GetEnemyIndex(n, layer <= 2 ? 0 : BaseData::EnemyPlaneCol, BaseData::EnemyPlaneNum);
}

// The counter restarts at 0 and grows with each placement, so it follows the places actually
// returned, not the number asked for.
void BattlePanel::GenerateEnemyBatch() {
    IsLifeEnemy = 0;
    const NsBasic::LayerEnemyNum& row = Config().MapDataGather().GetLayerEnemyNumByLayer(CurLayer);
    const int n = GetCommonEnemyNum(row.CommonMinNum, row.CommonMaxNum);
    const std::vector<int> places = GetCommonEnemyLocation(n, CurLayer);
    // Asked once a layer, before any enemy is placed. A negative answer leaves the flag as it was.
    if (NsBasic::GemstoneGather::IsGenerateGemstone(MapData.id)) IsGenerateGemstoneEnemy = true;
    CloseEnemyObject();
    for (int p : places) {
        InitCommonEnemy(p, 1);
        IsLifeEnemy += 1;
    }
    InitOtherEnemy(row);
}

// With one lord and two elites, k is 3: the first place gets grade 3 and the other two grade 2.
// Should fewer places come back than asked for, elites are left out before lords. These enemies
// add to the count already begun by GenerateEnemyBatch.
void BattlePanel::InitOtherEnemy(const NsBasic::LayerEnemyNum& row) {
    const int k = row.CreamNum + row.LordNum;
    if (k < 1) return;
    const std::vector<int> places = GetEnemyIndex(k, 0, BaseData::EnemyPlaneCol);
    // Lords first, then the elites, all in the back row.
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        InitCommonEnemy(places[static_cast<size_t>(i)], i < row.LordNum ? 3 : 2);
        IsLifeEnemy += 1;
    }
}

int BattlePanel::GetEnemyId(int grade) const {
    if (grade == 1) return MapData.CommonEnemyId;
    if (grade == 2) return MapData.CreamEnemyId;
    return MapData.LordEnemyId;
}

std::shared_ptr<EnemyData> BattlePanel::InitEnmeyData(int grade) {
    const auto& world = Config().MapDataGather();
    // Enemies gain one level a layer: with a MinLevel of 10, layer 1 fights at 10 and layer 3 at
    // 12.
    const int level = MapData.MinLevel + CurLayer - 1;
    const NsBasic::EnemyLevelData& L = Config().LevelDataGather().GetEnemyLevelDataByLevel(level);
    const NsBasic::MapDiffcultRatio& D = world.GetMapDiffcultRatioById(M().StoreData->CurDiffcultId);
    const NsBasic::EnemyGradeRatio& G = world.GetEnemyGradeRatioById(grade);
    auto data = std::make_shared<EnemyData>();
    data->grade = grade;
    data->id = GetEnemyId(grade);
    const NsBasic::EnemyBaseInfo& B = world.GetEnemyBaseInfoById(data->id);
    data->level = level;
    data->name = B.name;
    // Multiplied in this order, in single precision.
    auto scaled = [&](float base) {
        float v = base * L.RankRatio;
        v = v * D.DiffcultRatio;
        return v * G.DiffcultRatio;
    };
    data->blood = scaled(L.blood);
    data->attack = scaled(L.attack);
    data->defense = scaled(L.defense);
    // The base interval shifted by -0.5 to +0.5 seconds.
    const double shift = NsBasic::RandomNum::GenerateInt(-5, 6) * 0.1;
    data->seed = B.seed + static_cast<float>(shift);
    // Experience follows the fall ratios and leaves RankRatio out: a base of 10 with ratios 1.5
    // and 2 gives 30.
    float exp = L.exp * D.FallRatio;
    data->exp = exp * G.FallRatio;
    data->color = G.color;
    data->icon = B.icon;
    data->bicon = B.bicon;
    // Comes last, so it receives the enemy with all its figures filled in.
    ApplyGemMonster(*data);
    return data;
}

bool BattlePanel::IsGenerateEquip(int grade) const {
    // A draw below the grade's ratio drops a piece: at 0.05, a draw of 0.03 does and one of 0.05
    // does not.
    return NsBasic::RandomNum::GenerateDouble() < Config().MapDataGather().GetEneEquipRatioByGrad(grade);
}

void BattlePanel::EquipGenerate(const EnemyData& enemyData) {
    if (!IsGenerateEquip(enemyData.grade)) return;
    const NsBasic::EquipGather& equips = Config().EquipGather();
    const NsBasic::RolledEquip piece = NsBasic::RollBattleEquip(equips, enemyData.level);
    ShowInfo(NsBasic::Format("战胜<color={3}>{0}</color>，获得<color={1}>{2}</color>", enemyData.name,
                             NsBasic::EquipGather::GetColorStrByGrade(piece.grade), piece.name, enemyData.color));
    // The win is announced before this, so the player sees the drop even when it is sold; a sold
    // piece must not also enter the bag.
    if (SoldInstead(piece.price, piece.grade)) return;
    StoreData& data = *M().StoreData;
    // The list can be null in the record, so it is made when the first piece is kept.
    if (!data.EquipDataList) data.EquipDataList = MakeSaveList<NsBasic::ArticleData>();
    data.EquipDataList->push_back(NsBasic::ArticleData::FromRolled(piece));
}

}  // namespace NsBattle
