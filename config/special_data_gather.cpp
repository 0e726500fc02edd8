/*
 * Supplies the random and scaled numbers of the tower and its special equipment. The constructor
 * groups the enemies by grade, and TextToEquipSpecInfo must fill the equipment list before a
 * template can be drawn. The remaining methods read those tables or work from the grade and layer
 * alone, with chance coming from RandomNum.
 */
#include "config/special_data_gather.h"

#include <cmath>

#include "config/config_text.h"
#include "config/random_num.h"

namespace NsBasic {

SpecialDataGather::SpecialDataGather(const std::vector<EnemyBaseInfo>& enemies) {
    // Copies each enemy, so the groups do not depend on the source list afterwards.
    for (const EnemyBaseInfo& enemy : enemies) EnemyGradeInfoDic[enemy.grade].push_back(enemy);
}

// Rows are appended, so a second call would add them again and shift the odds of
// GenerateEquipSpecInfo.
void SpecialDataGather::TextToEquipSpecInfo(const ConfigText& text) {
    const ConfigSection& section = text.Section("EquipSpeInfoList");
    for (const ConfigRow& row : section.rows) {
        RowFields f(section, row, 11);
        EquipSpecInfo s;
        s.id = f.Int(0);
        s.type = f.Int(1);
        s.name = f.Text(2);
        s.level = f.Int(3);
        s.icon = f.Text(4);
        s.price = static_cast<float>(f.Int(5));
        s.occupationIds = std::make_shared<std::vector<int>>(f.IntList(6));
        s.metaList = f.IntList(7);
        s.otherList = f.IntList(8);
        s.batterList = f.IntList(9);
        s.describe = f.Text(10);
        EquipSpecInfoList.push_back(std::move(s));
    }
}

// Draws the total, then the lords, then the elites, and leaves the rest as common enemies. Later
// ranges depend on earlier results, so the order matters.
EnemyGradeNum SpecialDataGather::GetEnemyNum(int layer) const {
    EnemyGradeNum num;
    // True for multiples of 10 as well, which is why the test for 10 comes first further down.
    const bool fifth = layer % 5 == 0;
    if (layer <= 9 && !fifth) {
        // The upper bound is excluded: 8 to 12 enemies here, and at most 15 in the other branch.
        num.total = RandomNum::GenerateInt(8, 13);
    } else {
        // Layers such as 11 or 19 start at 8; multiples of 5 and layers from 20 on start at 10.
        int least = layer < 20 && !fifth ? 8 : 10;
        num.total = RandomNum::GenerateInt(least, 16);
    }
    if (layer % 10 == 0) {
        num.g3 = RandomNum::GenerateInt(5, 7);
    } else if (fifth) {
        num.g3 = RandomNum::GenerateInt(3, 5);
    } else {
        num.g3 = RandomNum::GenerateInt(0, 3);
    }
    // The excluded upper bound leaves at least one common enemy. With a total of 10 and 6 lords,
    // g2 is 1 to 3 and g1 is 3 to 1. The smallest totals exceed the largest g3 by 4 or more, so
    // the range is not empty.
    num.g2 = RandomNum::GenerateInt(1, num.total - num.g3);
    num.g1 = num.total - num.g3 - num.g2;
    return num;
}

const EnemyBaseInfo& SpecialDataGather::GetEnemyBaseInfoByGrade(int grade) const {
    // A grade that no enemy has throws here.
    const std::vector<EnemyBaseInfo>& kinds = EnemyGradeInfoDic.at(grade);
    return kinds.at(static_cast<size_t>(RandomNum::GenerateInt(0, static_cast<int>(kinds.size()))));
}

float SpecialDataGather::GetRatioByLayer(int layer) const {
    float growth = static_cast<float>(std::pow(1.1, layer - 1));
    // Layer 11 has growth of about 2.594, so the result runs from about 2.46 to 2.72.
    return growth * static_cast<float>(RandomNum::GenerateInt(950, 1050)) / 1000.0f;
}

float SpecialDataGather::GetGardRatio(int grade) {
    if (grade == 1) return 1.0f;
    if (grade == 2) return 1.2f;
    return 1.5f;
}

// The base grows by 2 percent per layer: grade 1 on layer 50 gives (1 + 1) x 0.12 = 0.24. Grades
// other than 1 and 2 use 0.3.
float SpecialDataGather::GetEneEquipRatioByGrad(int grade, int layer) {
    float base = grade == 1 ? 0.12f : grade == 2 ? 0.18f : 0.3f;
    return (static_cast<float>(layer * 2) / 100.0f + 1.0f) * base;
}

// On layer 11 growth is 200, which doubles each threshold. A draw of 0.3 then falls within 0.5 and
// gives grade 3, where layer 1 would give grade 2.
int SpecialDataGather::GradeForDraw(double x, int layer) const {
    const float growth = EquipUp * static_cast<float>(layer - 1) + 100.0f;
    for (size_t i = 0; i < EquipRatio.size(); ++i) {
        float threshold = EquipRatio[i] * growth / 100.0f;
        if (x <= static_cast<double>(threshold)) return 6 - static_cast<int>(i);
    }
    // Reached only when x lies above every scaled threshold.
    return 1;
}

int SpecialDataGather::GenerateEquipGrade(int layer) const { return GradeForDraw(RandomNum::GenerateDouble(), layer); }

const EquipSpecInfo& SpecialDataGather::GenerateEquipSpecInfo() const {
    // With no templates loaded the draw is 0 and at() throws.
    return EquipSpecInfoList.at(
        static_cast<size_t>(RandomNum::GenerateInt(0, static_cast<int>(EquipSpecInfoList.size()))));
}

int SpecialDataGather::GetOtherNum(int grade) {
    switch (grade) {
        case 4:
            return 1;
        case 5:
            return 2;
        case 6:
            return 3;
        default:
            return 0;
    }
}

float SpecialDataGather::GetAttributeValue(int index) const { return AttributeBaseList.at(static_cast<size_t>(index)); }

// The excluded bound is 101 so that a full 1.00 can occur.
float SpecialDataGather::GetAttributeRatio() { return static_cast<float>(RandomNum::GenerateInt(30, 101)) / 100.0f; }

const BatterInfo& SpecialDataGather::GetBatterInfoById(int id) const { return BatterInfos.at(static_cast<size_t>(id)); }

}  // namespace NsBasic
