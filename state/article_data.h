#pragma once
// One piece of equipment or one stack of material: the player's items, in the
// item bag or in a hero's slot. Every field starts at zero or null.
#include <memory>

#include "config/batter_info.h"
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
};

}  // namespace NsBasic
