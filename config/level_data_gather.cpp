/*
 * Loads the enemy stat and hero cost tables and reads them by row position. Enemy levels start at
 * row 1 and hero levels at row 0, so the two look-ups offset differently.
 */
#include "config/level_data_gather.h"

#include "config/base_data.h"
#include "config/config_text.h"

namespace NsBasic {

LevelDataGather::LevelDataGather(const ConfigText& text) {
    const ConfigSection& enemies = text.Section("EnemyLevelDataList");
    for (const ConfigRow& row : enemies.rows) {
        RowFields f(enemies, row, 7);
        // Field 5 is not read.
        EnemyLevelDataList.push_back({f.Int(0), f.Real(1), f.Real(2), f.Real(3), f.Real(4), f.Real(6)});
    }
    const ConfigSection& players = text.Section("PlayerLevelDataList");
    for (const ConfigRow& row : players.rows) {
        RowFields f(players, row, 2);
        PlayerLevelDataList.push_back({f.Int(0), f.Real(1)});
    }
}

float LevelDataGather::GetPlayerLevelExpByLevel(int level) const {
    // Tested before the table is read, so the top level needs no row. Callers must check for -1
    // before using the result as a cost.
    if (level >= BaseData::MaxPlayerLevel) return -1;
    return PlayerLevelDataList.at(static_cast<size_t>(level)).exp;
}

const EnemyLevelData& LevelDataGather::GetEnemyLevelDataByLevel(int level) const {
    return EnemyLevelDataList.at(static_cast<size_t>(level - 1));
}

}  // namespace NsBasic
