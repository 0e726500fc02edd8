#pragma once
// What the item recipes roll, as plain records. The owned records of the save
// (ArticleData, SkillData, GemstoneData) are made from these field by field:
// every field here has the same name and meaning there, and a field the
// recipe does not set keeps the owned record's default (zero or null).
// CopyRolled (below) does that copy for any record with those field names:
//   NsBasic::ArticleData article;
//   NsBasic::CopyRolled(NsBasic::RollBattleEquip(equips, level), article);
#include <memory>
#include <string>
#include <vector>

#include "config/batter_info.h"

namespace NsBasic {

// A new piece of equipment, ordinary or special.
struct RolledEquip {
    int type = 0;
    std::string name;
    float price = 0;
    std::string icon;
    std::string describe;
    int grade = 0;
    int level = 0;
    std::shared_ptr<std::vector<int>> occupationIds;  // shared with the template
    float attack = 0;
    float power = 0;
    float wisdom = 0;
    float blood = 0;
    float defense = 0;
    float seed = 0;
    // Special equipment only: the roll ratio of each main attribute ...
    float attackRatio = 0;
    float powerRatio = 0;
    float wisdomRatio = 0;
    float bloodRatio = 0;
    float defenseRatio = 0;
    float seedRatio = 0;
    // ... the summed extra attributes ...
    float BeTreated = 0;
    float hurt = 0;
    float treat = 0;
    float bloodUp = 0;
    float reduceHurt = 0;
    // ... the extra attributes as rolled (null when the piece has none) ...
    std::shared_ptr<std::vector<int>> OtherIds;
    std::shared_ptr<std::vector<float>> OtherValues;
    std::shared_ptr<std::vector<float>> OtherRatios;
    // ... and the set bonus of grade 6 (null otherwise).
    std::shared_ptr<BatterInfo> batterInfo;
};

// A new skill; its template is found by id on first use.
struct RolledSkill {
    int id = 0;
    float value = 0;
    int grade = 0;
    float goldNum = 0;
};

// A new gem; `num` 0 (the gem bag stores it as one).
struct RolledGem {
    int id = 0;
    std::string name;
    int level = 0;
    float value = 0;
    float price = 0;
    std::string icon;
    int num = 0;
};

template <class Article>
void CopyRolled(const RolledEquip& from, Article& to) {
    to.type = from.type;
    to.name = from.name;
    to.price = from.price;
    to.icon = from.icon;
    to.describe = from.describe;
    to.grade = from.grade;
    to.level = from.level;
    to.occupationIds = from.occupationIds;
    to.attack = from.attack;
    to.power = from.power;
    to.wisdom = from.wisdom;
    to.blood = from.blood;
    to.defense = from.defense;
    to.seed = from.seed;
    to.attackRatio = from.attackRatio;
    to.powerRatio = from.powerRatio;
    to.wisdomRatio = from.wisdomRatio;
    to.bloodRatio = from.bloodRatio;
    to.defenseRatio = from.defenseRatio;
    to.seedRatio = from.seedRatio;
    to.BeTreated = from.BeTreated;
    to.hurt = from.hurt;
    to.treat = from.treat;
    to.bloodUp = from.bloodUp;
    to.reduceHurt = from.reduceHurt;
    to.OtherIds = from.OtherIds;
    to.OtherValues = from.OtherValues;
    to.OtherRatios = from.OtherRatios;
    to.batterInfo = from.batterInfo;
}

template <class Skill>
void CopyRolled(const RolledSkill& from, Skill& to) {
    to.id = from.id;
    to.value = from.value;
    to.grade = from.grade;
    to.goldNum = from.goldNum;
}

template <class Gem>
void CopyRolled(const RolledGem& from, Gem& to) {
    to.id = from.id;
    to.name = from.name;
    to.level = from.level;
    to.value = from.value;
    to.price = from.price;
    to.icon = from.icon;
    to.num = from.num;
}

}  // namespace NsBasic
