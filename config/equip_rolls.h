#pragma once
// The recipes that make a new piece of equipment. They fill a RolledEquip
// (config/rolled_items.h) from which the owned ArticleData is copied.
//
//   map battle drop     RollBattleEquip(equips, enemyLevel)
//   market chest 1-6    RollMarketEquip(equips, level)
//   tower drop          RollTowerEquip(equips, special, layer)
//   market chest 7      RollMarketSpecialEquip(equips, special)
//
// The tower sells a drop that finds the bag full before its attributes are
// rolled; it draws the grade and template itself, makes the piece with
// MakeSpecialEquip (its price is known then) and calls RollSpecialAttributes
// only for a piece it keeps.
#include "config/equip_gather.h"
#include "config/rolled_items.h"
#include "config/special_data_gather.h"

namespace NsBasic {

// factor x price, rounded to the nearest whole number, halves to the even one.
float EquipPrice(float factor, float price);

RolledEquip RollBattleEquip(const EquipGather& equips, int enemyLevel);
RolledEquip RollMarketEquip(const EquipGather& equips, int level);
// An ordinary piece of template T at grade g; `describe` as the caller wants it.
RolledEquip MakeOrdinaryEquip(const EquipGather& equips, const EquipBase& T, int g, const std::string& describe);

RolledEquip RollTowerEquip(const EquipGather& equips, const SpecialDataGather& special, int layer);
RolledEquip RollMarketSpecialEquip(const EquipGather& equips, const SpecialDataGather& special);
// A special piece of template S at grade g, without attributes.
RolledEquip MakeSpecialEquip(const EquipGather& equips, const EquipSpecInfo& S, int g);
// Its main attributes, extra attributes and, at grade 6, the set bonus.
void RollSpecialAttributes(RolledEquip& piece, const SpecialDataGather& special, const EquipSpecInfo& S, int g);

}  // namespace NsBasic
