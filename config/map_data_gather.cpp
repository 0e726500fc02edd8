/*
 * Loads five tables about maps and their enemies and serves rows by 1-based position. The look-ups
 * share one helper that does the offset and the bounds check; only the map look-up first replaces
 * an id out of range. The ids stored in the rows play no part in finding them, so rows must stand
 * in id order for the two to agree.
 */
#include "config/map_data_gather.h"

#include <map>

#include "config/base_data.h"
#include "config/config_text.h"

namespace NsBasic {
namespace {

// Returns row k counted from 1. For k = 0 the cast wraps to a huge index, so at() throws
// std::out_of_range just as it does past the end.
template <class T>
const T& Row(const std::vector<T>& rows, int k) {
    return rows.at(static_cast<size_t>(k - 1));
}

}  // namespace

MapDataGather::MapDataGather(const ConfigText& text) {
    const ConfigSection& maps = text.Section("MapDataList");
    std::map<int, int> firstLine;
    for (const ConfigRow& row : maps.rows) {
        RowFields f(maps, row, 11);
        // emplace leaves an existing entry alone, so on a repeat `at` still holds the line of the
        // first use, which the message quotes.
        if (auto [at, added] = firstLine.emplace(f.Int(0), row.line); !added)
            f.Fail(0, "expected a map id not used before, found " + std::to_string(f.Int(0)) + " (first on line " +
                          std::to_string(at->second) + ")");
        // Values are matched to the struct's members by order, so a member added or moved there
        // needs the same change here.
        MapDataList.push_back({f.Int(0), f.Text(1), f.Int(2), f.Int(3), f.Int(4), f.Int(5), f.Int(6), f.Int(7),
                               f.Real(8), f.Real(9), f.Text(10)});
    }
    const ConfigSection& layers = text.Section("LayerEnemyNumList");
    for (const ConfigRow& row : layers.rows) {
        RowFields f(layers, row, 5);
        LayerEnemyNumList.push_back({f.Int(0), f.Int(1), f.Int(2), f.Int(3), f.Int(4)});
    }
    const ConfigSection& difficulties = text.Section("MapDiffcultRatioList");
    for (const ConfigRow& row : difficulties.rows) {
        RowFields f(difficulties, row, 4);
        MapDiffcultRatioList.push_back({f.Int(0), f.Text(1), f.Real(2), f.Real(3)});
    }
    const ConfigSection& grades = text.Section("EnemyGradeRatioList");
    for (const ConfigRow& row : grades.rows) {
        RowFields f(grades, row, 6);
        EnemyGradeRatioList.push_back({f.Int(0), f.Text(1), f.Real(2), f.Real(3), f.Real(4), f.Text(5)});
    }
    const ConfigSection& enemies = text.Section("EnemyBaseInfoList");
    for (const ConfigRow& row : enemies.rows) {
        RowFields f(enemies, row, 6);
        EnemyBaseInfoList.push_back({f.Int(0), f.Text(1), f.Int(2), f.Text(3), f.Real(4), f.Text(5)});
    }
}

const MapData& MapDataGather::GetMapDataById(int id) const {
    // Falls back to the first map instead of failing. An id within the limit but beyond the loaded
    // rows still throws.
    if (id < 1 || id > BaseData::MaxMapNum) id = 1;
    return Row(MapDataList, id);
}

const LayerEnemyNum& MapDataGather::GetLayerEnemyNumByLayer(int layer) const { return Row(LayerEnemyNumList, layer); }

const MapDiffcultRatio& MapDataGather::GetMapDiffcultRatioById(int id) const { return Row(MapDiffcultRatioList, id); }

const EnemyGradeRatio& MapDataGather::GetEnemyGradeRatioById(int id) const { return Row(EnemyGradeRatioList, id); }

const EnemyBaseInfo& MapDataGather::GetEnemyBaseInfoById(int id) const { return Row(EnemyBaseInfoList, id); }

float MapDataGather::GetEneEquipRatioByGrad(int grade) const { return GetEnemyGradeRatioById(grade).EquipRatio; }

}  // namespace NsBasic
