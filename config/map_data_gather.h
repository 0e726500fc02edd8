#pragma once
// The world maps and what fights on them ("MapDataList", "LayerEnemyNumList",
// "MapDiffcultRatioList", "EnemyGradeRatioList", "EnemyBaseInfoList").
// Every look-up is by position: id or number k is the k-th row.
#include <string>
#include <vector>

namespace NsBasic {

class ConfigText;

struct MapData {
    int id = 0;
    std::string name;
    int MinLevel = 0;  // enemies of layer n have level MinLevel + n - 1
    int MaxLevel = 0;
    int layer = 0;  // number of layers
    int CommonEnemyId = 0;
    int CreamEnemyId = 0;
    int LordEnemyId = 0;
    float renown = 0;
    float badge = 0;
    std::string icon;
};

struct LayerEnemyNum {
    int layer = 0;
    int CommonMinNum = 0;
    int CommonMaxNum = 0;
    int CreamNum = 0;
    int LordNum = 0;
};

struct MapDiffcultRatio {
    int id = 0;
    std::string diffcult;
    float DiffcultRatio = 0;
    float FallRatio = 0;
};

struct EnemyGradeRatio {
    int id = 0;
    std::string grade;  // 1 common, 2 elite, 3 lord
    float DiffcultRatio = 0;
    float FallRatio = 0;
    float EquipRatio = 0;  // chance of an equipment drop in a map battle
    std::string color;
};

struct EnemyBaseInfo {
    int id = 0;
    std::string name;
    int grade = 0;
    std::string icon;
    float seed = 0;
    std::string bicon;
};

class MapDataGather {
  public:
    MapDataGather() = default;
    explicit MapDataGather(const ConfigText& text);

    std::vector<MapData> MapDataList;
    std::vector<LayerEnemyNum> LayerEnemyNumList;
    std::vector<MapDiffcultRatio> MapDiffcultRatioList;
    std::vector<EnemyGradeRatio> EnemyGradeRatioList;
    std::vector<EnemyBaseInfo> EnemyBaseInfoList;

    // An id below 1 or above BaseData::MaxMapNum gives map 1.
    const MapData& GetMapDataById(int id) const;
    const LayerEnemyNum& GetLayerEnemyNumByLayer(int layer) const;
    const MapDiffcultRatio& GetMapDiffcultRatioById(int id) const;
    const EnemyGradeRatio& GetEnemyGradeRatioById(int id) const;
    const EnemyBaseInfo& GetEnemyBaseInfoById(int id) const;
    float GetEneEquipRatioByGrad(int grade) const;
};

}  // namespace NsBasic
