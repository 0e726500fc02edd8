#pragma once
// One piece of equipment or one stack of material: the player's items, in the
// item bag or in a hero's slot. Every field starts at zero or null. A market
// chest offer uses the same record for its texts only.
//
// Attribute ids, shared with the equipment recipes and the reroll:
//   main   0 attack, 1 seed (speed, percent), 2 power, 3 wisdom, 4 blood, 5 defense
//   extra  6 hurt, 7 bloodUp, 8 BeTreated, 9 treat, 10 reduceHurt (all percent)
// The texts read the configuration through SingleBase<ReadConfig>.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/batter_info.h"
#include "config/metrail_gather.h"
#include "config/rolled_items.h"
#include "state/save_types.h"

namespace NsBasic {

class ArticleData {
  public:
    int id = 0;
    int type = 0;
    NullableText name;
    float price = 0;
    NullableText icon;
    NullableText describe;
    int grade = 0;
    int num = 0;
    int level = 0;
    SaveIntList occupationIds;
    float attack = 0;
    float power = 0;
    float wisdom = 0;
    float blood = 0;
    float defense = 0;
    float seed = 0;
    float RoundRecovery = 0;
    float attackRatio = 0;
    float powerRatio = 0;
    float wisdomRatio = 0;
    float bloodRatio = 0;
    float defenseRatio = 0;
    float seedRatio = 0;
    float BeTreated = 0;
    float hurt = 0;
    float treat = 0;
    float bloodUp = 0;
    float reduceHurt = 0;
    SaveIntList OtherIds;
    SaveRealList OtherValues;
    SaveRealList OtherRatios;
    std::shared_ptr<BatterInfo> batterInfo;
    bool IsLock = false;

    // A new owned piece from what a recipe rolled.
    static std::shared_ptr<ArticleData> FromRolled(const RolledEquip& rolled);
    // A new stack of `num` of a material: its id, type, name, price, icon,
    // description and grade.
    static std::shared_ptr<ArticleData> FromMetrail(const MetrailBaseData& material, int num);

    // Texts of the item views.
    std::string GetEquipBaseInfo() const;    // type, stars, grade, price, jobs
    std::string GetEquipInfo() const;        // the same followed by the flat main attributes
    std::string GetMetrialBaseInfo() const;  // a material stack
    std::string GetMarketBaseInfo() const;   // a market chest
    std::string GetOccupString() const;      // "全职业" or the job names joined by ","
    std::string GetEquipMetaInfo() const;    // main attributes with their roll ratios
    bool HasOtherInfo() const;
    std::string GetEquipOtherInfo() const;  // extra attributes with their roll ratios
    std::string GetEquipSpecInfo() const;   // the set bonus, "" without one
    // A roll ratio as the whole percent shown beside an attribute; nothing below 0.1.
    static std::optional<std::string> GetShowRatio(float ratio);
    // The colour a roll ratio is shown in.
    static std::string GetRatioColor(float ratio);

    // Main attributes by id, for the reroll.
    std::vector<int> GetMetaIndexList() const;  // ids whose value is above 0, in id order
    void SetMetaAttrByIndex(int index, float value, float ratio);
    // Extra attribute id += reOrAdd x value (reOrAdd -1 takes off, 1 adds).
    void ReduceOtherInfo(int id, float value, int reOrAdd);

    // What the set bonus adds, in percent, to a hero of these own (not total)
    // power and wisdom: type 1 attack gain, 2 blood bonus, 3 healing gain.
    float GetSpecBatter(int type, float basePower, float baseWisdom) const;
};

}  // namespace NsBasic
