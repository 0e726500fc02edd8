#pragma once
// The trial tower's fixed rules and the special equipment it drops: enemy
// numbers and strength by layer, rewards, drop chances, grade draws, the
// attribute pools and the four set bonuses. Built from the enemy list, then
// filled from "EquipSpeInfoList".
#include <array>
#include <map>
#include <string>
#include <vector>

#include "config/batter_info.h"
#include "config/special_equip_template.h"
#include "config/level_data_gather.h"
#include "config/map_data_gather.h"

namespace NsBasic {

class ConfigText;

struct SpeciMapData {
    int id = 0;
    std::string name;
    int MinLevel = 0;
    int MaxLevel = 0;
    int layer = 0;  // number of layers
    std::string icon;
    int EnemyLevel = 0;
};

// The enemies of one tower layer.
struct EnemyGradeNum {
    int g1 = 0;  // common
    int g2 = 0;  // elite
    int g3 = 0;  // lord
    int total = 0;
};

class SpecialDataGather {
  public:
    SpecialDataGather() = default;
    explicit SpecialDataGather(const std::vector<EnemyBaseInfo>& enemies);
    // Reads "EquipSpeInfoList"; a price with a fraction is a fault.
    void TextToEquipSpecInfo(const ConfigText& text);

    SpeciMapData TowerMapData{13, "试炼塔", 60, 60, 50, "Arts/backgrounds/slt", 60};
    NsBasic::EnemyLevelData EnemyLevelData{60, 5000, 3000, 50, 100, 0};  // every tower enemy
    std::map<int, std::vector<EnemyBaseInfo>> EnemyGradeInfoDic;         // by enemy grade, row order
    std::vector<EquipSpecInfo> EquipSpecInfoList;
    float RatioUp = 1.1f;
    float EquipUp = 10;
    std::array<float, 6> EquipRatio{0.01f, 0.04f, 0.1f, 0.25f, 0.55f, 1.0f};
    // Base values by attribute id: attack, speed, power, wisdom, blood, defense,
    // then attack gain, blood bonus, healing received, healing gain, damage reduction.
    std::array<float, 11> AttributeBaseList{50, 30, 50, 50, 500, 20, 10, 10, 20, 20, 5};
    std::array<BatterInfo, 4> BatterInfos{
        BatterInfo(0, "力量专精", 400, "力量>400", 2, "血量增幅2"),
        BatterInfo(1, "智力专精", 400, "智力>400", 3, "治疗增幅3"),
        BatterInfo(2, "力量极致", 310, "力量-智力>310", 1, "攻击增幅1"),
        BatterInfo(3, "智力极致", 310, "智力-力量>310", 1, "攻击增幅1"),
    };

    // Tower.
    EnemyGradeNum GetEnemyNum(int layer) const;
    const EnemyBaseInfo& GetEnemyBaseInfoByGrade(int grade) const;
    float GetRatioByLayer(int layer) const;  // 1.1^(layer - 1) x 0.950 to 1.049
    static float GetGardRatio(int grade);
    static float GetEneEquipRatioByGrad(int grade, int layer);
    static int GetRenowByLay(int layer) { return layer + 24; }
    static int GetBadge(int layer) { return layer / 10 + 1; }

    // Equipment.
    int GenerateEquipGrade(int layer) const;
    // The grade a draw x gives on `layer`: the thresholds grow by EquipUp
    // percent of themselves per layer above 1 (single precision).
    int GradeForDraw(double x, int layer) const;
    const EquipSpecInfo& GenerateEquipSpecInfo() const;
    static int GetMetaNum(int grade) { return grade < 3 ? grade : 3; }
    static int GetOtherNum(int grade);
    float GetAttributeValue(int index) const;
    static float GetAttributeRatio();  // 0.30 to 1.00 in steps of 0.01
    const BatterInfo& GetBatterInfoById(int id) const;
    float GetEqGdAdd(int layer) const { return EquipUp * static_cast<float>(layer - 1); }
};

}  // namespace NsBasic
