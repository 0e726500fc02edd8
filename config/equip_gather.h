#pragma once
// Equipment types, grades and templates ("EquipTypeList", "EquipGradeList",
// "EquipBaseList"), the enhancement table, and the ordinary equipment draws.
// Grades run from 1 (lowest) to 6; grade g is row g of the grade list.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/batter_info.h"
#include "config/color.h"
#include "config/qiang_hua.h"

namespace NsBasic {

class ConfigText;

struct EquipType {
    int id = 0;
    std::string type;  // name of the slot type
};

struct EquipGrade {
    int grade = 0;
    std::string name;
    float upNum = 0;  // factor on a template's values and price
};

struct EquipBase {
    int id = 0;
    int type = 0;
    std::string name;
    int grade = 0;  // -1: the grade is drawn when the piece drops
    int level = 0;
    // Jobs that may wear it; a piece made from the template shares the list.
    std::shared_ptr<std::vector<int>> occupationIds = std::make_shared<std::vector<int>>();
    float attack = 0;
    float power = 0;
    float wisdom = 0;
    float blood = 0;
    float defense = 0;
    float seed = 0;
    float BeTreated = 0;
    float RoundRecovery = 0;
    float hurt = 0;
    float treat = 0;
    std::string icon;
    float price = 0;
    std::string describe;
    // No row sets these.
    float bloodUp = 0;
    float reduceHurt = 0;
    std::vector<int> OtherIds;
    std::vector<float> OtherValues;
    BatterInfo batterInfo;
};

class EquipGather {
  public:
    EquipGather() = default;
    explicit EquipGather(const ConfigText& text);

    std::vector<EquipType> EquipTypeList;
    std::vector<EquipGrade> EquipGradeList;
    std::vector<EquipBase> EquipBaseList;
    NsBasic::QiangHua QiangHua;
    // Equipment level -> the templates of that level, in row order.
    std::map<int, std::vector<EquipBase>> EquipLevelBaseDictionary;
    // Cumulative grade thresholds, compared in single precision.
    std::array<float, 6> EquipRatio{0.01f, 0.04f, 0.1f, 0.25f, 0.55f, 1.0f};

    void InitEquipLevelBaseDict();

    const EquipGrade& GetEquipGradeByGrade(int grade) const;
    float GetGradeUp(int grade) const;
    const std::string& GetArticleTypeById(int id) const;
    static Color GetColorByGrade(int grade);
    static std::string GetColorStrByGrade(int grade);

    // A template for an enemy of `level`: equipment level (level - 1) / 10 + 1.
    const EquipBase& GenerateOneEquip(int level) const;
    const EquipBase& GetOneEquipBaseInfoByLevel(int EquipLevel) const;
    int GenerateEquipGrade() const;
    // The grade a draw x in [0, 1) gives: 6 - the first i with x <= EquipRatio[i].
    int GradeForDraw(double x) const;

    // The bucket of equipment levels an enemy level draws from.
    static int EquipLevelForEnemyLevel(int level) { return (level - 1) / 10 + 1; }
};

}  // namespace NsBasic
