#pragma once
// The enemy stat table and the hero level cost table, both by position.
#include <vector>

namespace NsBasic {

class ConfigText;

struct EnemyLevelData {
    int level = 0;
    float blood = 0;
    float attack = 0;
    float defense = 0;
    float exp = 0;
    float RankRatio = 0;
};

struct PlayerLevelData {
    int level = 0;  // look-ups go by position, not by this field
    float exp = 0;  // gold to rise from the row's level
};

class LevelDataGather {
  public:
    LevelDataGather() = default;
    explicit LevelDataGather(const ConfigText& text);

    std::vector<EnemyLevelData> EnemyLevelDataList;
    std::vector<PlayerLevelData> PlayerLevelDataList;

    // The gold to rise from `level` (row `level`, from 0); -1 at the top level.
    float GetPlayerLevelExpByLevel(int level) const;
    // Row level - 1: the first row serves level 1.
    const EnemyLevelData& GetEnemyLevelDataByLevel(int level) const;
};

}  // namespace NsBasic
