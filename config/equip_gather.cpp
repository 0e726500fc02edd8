/*
 * Loads the equipment types, grades and templates from config text and answers look-ups and random
 * draws on them. The constructor fills the three lists, then groups the templates by level. A map
 * drop goes from enemy level to equipment level to a random template in that group, while the
 * grade is a separate draw. Templates and grades come back as references into this object, so they
 * must not outlive it or a rebuild of the level table.
 */
#include "config/equip_gather.h"

#include "config/config_text.h"
#include "config/random_num.h"

namespace NsBasic {

EquipGather::EquipGather(const ConfigText& text) {
    const ConfigSection& types = text.Section("EquipTypeList");
    for (const ConfigRow& row : types.rows) {
        RowFields f(types, row, 2);
        EquipTypeList.push_back({f.Int(0), f.Text(1)});
    }
    const ConfigSection& grades = text.Section("EquipGradeList");
    for (const ConfigRow& row : grades.rows) {
        RowFields f(grades, row, 3);
        EquipGradeList.push_back({f.Int(0), f.Text(1), f.Real(2)});
    }
    const ConfigSection& bases = text.Section("EquipBaseList");
    for (const ConfigRow& row : bases.rows) {
        RowFields f(bases, row, 19);
        EquipBase e;
        e.id = f.Int(0);
        e.type = f.Int(1);
        e.name = f.Text(2);
        e.grade = f.Int(3);
        e.level = f.Int(4);
        e.occupationIds = std::make_shared<std::vector<int>>(f.IntList(5));
        e.attack = f.Real(6);
        e.power = f.Real(7);
        e.wisdom = f.Real(8);
        e.blood = f.Real(9);
        e.defense = f.Real(10);
        e.seed = f.Real(11);
        e.BeTreated = f.Real(12);
        e.RoundRecovery = f.Real(13);
        e.hurt = f.Real(14);
        e.treat = f.Real(15);
        e.icon = f.Text(16);
        e.price = f.Real(17);
        e.describe = f.Text(18);
        EquipBaseList.push_back(std::move(e));
    }
    // Must come after the loop above, since the table is built from the finished template list.
    InitEquipLevelBaseDict();
}

void EquipGather::InitEquipLevelBaseDict() {
    EquipLevelBaseDictionary.clear();
    // Stores copies, so a later change to EquipBaseList shows in draws only after this runs again;
    // the copies still share their occupationIds list.
    for (const EquipBase& e : EquipBaseList) EquipLevelBaseDictionary[e.level].push_back(e);
}

const EquipGrade& EquipGather::GetEquipGradeByGrade(int grade) const {
    // Grades count from 1, so grade 0 wraps to a huge index and at() throws std::out_of_range.
    return EquipGradeList.at(static_cast<size_t>(grade - 1));
}

float EquipGather::GetGradeUp(int grade) const { return GetEquipGradeByGrade(grade).upNum; }

const std::string& EquipGather::GetArticleTypeById(int id) const {
    // Types are indexed from 0, unlike grades; the row's own id is not consulted.
    return EquipTypeList.at(static_cast<size_t>(id)).type;
}

Color EquipGather::GetColorByGrade(int grade) {
    switch (grade) {
        case 1:
            return {0.5f, 0.5f, 0.5f, 1};
        case 2:
            return {0, 1, 0, 1};
        case 3:
            return {0, 0, 1, 1};
        case 4:
            return {0.62f, 0.43f, 0.72f, 1};
        case 5:
            return {1, 0.9215686f, 0.0156863f, 1};
        case 6:
            return {1, 0, 0, 1};
        default:
            return {1, 1, 1, 1};
    }
}

std::string EquipGather::GetColorStrByGrade(int grade) {
    switch (grade) {
        case 1:
            return "gray";
        case 2:
            return "green";
        case 3:
            return "blue";
        case 4:
            return "purple";
        case 5:
            return "yellow";
        case 6:
            return "red";
        default:
            return "white";
    }
}

const EquipBase& EquipGather::GetOneEquipBaseInfoByLevel(int EquipLevel) const {
    const std::vector<EquipBase>& bucket = EquipLevelBaseDictionary.at(EquipLevel);
    // The size serves as an excluded upper bound. A level without templates already throws in the
    // at() above.
    return bucket.at(static_cast<size_t>(RandomNum::GenerateInt(0, static_cast<int>(bucket.size()))));
}

const EquipBase& EquipGather::GenerateOneEquip(int level) const {
    return GetOneEquipBaseInfoByLevel(EquipLevelForEnemyLevel(level));
}

int EquipGather::GradeForDraw(double x) const {
    for (size_t i = 0; i < EquipRatio.size(); ++i) {
        // For x = 0.2 the first three thresholds fail and 0.25 at i = 3 holds, giving grade 3. The
        // thresholds must stay ascending, or a later one could never be reached.
        if (x <= static_cast<double>(EquipRatio[i])) return 6 - static_cast<int>(i);
    }
    return 1;
}

int EquipGather::GenerateEquipGrade() const { return GradeForDraw(RandomNum::GenerateDouble()); }

}  // namespace NsBasic
