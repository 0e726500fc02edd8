/*
 * Builds new equipment by two routes. Ordinary pieces scale a template's values by the grade
 * factor, while special pieces start with only identity, grade and price and get their attributes
 * rolled in a second step. The battle, market and tower entry points differ in how they choose
 * template and grade, then hand over to the shared builders. Prices on both routes go through
 * EquipPrice.
 */
#include "config/equip_rolls.h"

#include <cmath>

namespace NsBasic {
namespace {

// Sets main attribute m of a special piece; other ids set nothing.
void SetMeta(RolledEquip& piece, int m, float value, float ratio) {
    // The position in this table is the attribute id: 0 attack, 1 seed, 2 power, 3 wisdom, 4
    // blood, 5 defense. Reordering the pairs would redirect rolled values.
    float* fields[][2] = {{&piece.attack, &piece.attackRatio}, {&piece.seed, &piece.seedRatio},
                          {&piece.power, &piece.powerRatio},   {&piece.wisdom, &piece.wisdomRatio},
                          {&piece.blood, &piece.bloodRatio},   {&piece.defense, &piece.defenseRatio}};
    if (m < 0 || m > 5) return;
    *fields[m][0] = value;
    *fields[m][1] = ratio;
}

// Returns a reference so that the caller can add to the field in place; id 10 lands in the default
// case.
float& ExtraField(RolledEquip& piece, int e) {
    switch (e) {
        case 6:
            return piece.hurt;
        case 7:
            return piece.bloodUp;
        case 8:
            return piece.BeTreated;
        case 9:
            return piece.treat;
        default:
            return piece.reduceHurt;
    }
}

}  // namespace

float EquipPrice(float factor, float price) { return std::nearbyint(factor * price); }

RolledEquip MakeOrdinaryEquip(const EquipGather& equips, const EquipBase& T, int g, const std::string& describe) {
    // Throws for a grade without a row in the grade list, before any field is filled.
    const float a = equips.GetGradeUp(g);
    RolledEquip piece;
    piece.type = T.type;
    piece.name = T.name;
    piece.icon = T.icon;
    piece.level = T.level;
    piece.occupationIds = T.occupationIds;
    piece.describe = describe;
    piece.grade = g;
    piece.price = EquipPrice(a, T.price);
    piece.attack = a * T.attack;
    piece.power = a * T.power;
    piece.wisdom = a * T.wisdom;
    piece.blood = a * T.blood;
    piece.defense = a * T.defense;
    piece.seed = a * T.seed;
    return piece;
}

RolledEquip RollBattleEquip(const EquipGather& equips, int enemyLevel) {
    const EquipBase& T = equips.GenerateOneEquip(enemyLevel);
    // Only a template marked -1 uses up a grade draw; a fixed grade is taken as it is.
    const int g = T.grade == -1 ? equips.GenerateEquipGrade() : T.grade;
    return MakeOrdinaryEquip(equips, T, g, g == 6 ? T.describe : T.name);
}

RolledEquip RollMarketEquip(const EquipGather& equips, int level) {
    const EquipBase& T = equips.GetOneEquipBaseInfoByLevel(level);
    // Grade 6 is forced here, whatever grade the template names.
    return MakeOrdinaryEquip(equips, T, 6, T.describe);
}

RolledEquip MakeSpecialEquip(const EquipGather& equips, const EquipSpecInfo& S, int g) {
    RolledEquip piece;
    piece.type = S.type;
    piece.name = S.name;
    piece.icon = S.icon;
    piece.describe = S.describe;
    piece.occupationIds = S.occupationIds;
    piece.level = S.level;
    piece.grade = g;
    piece.price = EquipPrice(equips.GetGradeUp(g), S.price);
    return piece;
}

void RollSpecialAttributes(RolledEquip& piece, const SpecialDataGather& special, const EquipSpecInfo& S, int g) {
    for (int m : S.ChoiceMeta(SpecialDataGather::GetMetaNum(g))) {
        const float r = SpecialDataGather::GetAttributeRatio();
        float value = r * special.GetAttributeValue(m);
        // The stored ratio stays untripled: with r = 0.8 and a table value of 100, attack becomes
        // 240 and its ratio 0.8.
        if (m == 0 && S.type == 0) value = value * 3;  // weapons carry triple attack
        SetMeta(piece, m, value, r);
    }
    const int n = SpecialDataGather::GetOtherNum(g);
    if (n > 0) {
        piece.OtherIds = std::make_shared<std::vector<int>>();
        piece.OtherValues = std::make_shared<std::vector<float>>();
        piece.OtherRatios = std::make_shared<std::vector<float>>();
        for (int i = 0; i < n; ++i) {
            const int o = S.ChoiceOneOther();
            const float r = SpecialDataGather::GetAttributeRatio();
            piece.OtherRatios->push_back(r);
            // Folds ids outside 6 to 9 into 10, so the stored id, the value looked up and the
            // field raised agree.
            const int e = o >= 6 && o <= 9 ? o : 10;
            piece.OtherIds->push_back(e);
            const float value = r * special.GetAttributeValue(e);
            piece.OtherValues->push_back(value);
            // Adds rather than sets, because the same extra may be drawn twice: hurt rolls of 5
            // and 7 raise hurt by 12, while the lists keep both entries. Rolling one piece twice
            // would therefore pile up its extras.
            ExtraField(piece, e) += value;
        }
    }
    if (g == 6) piece.batterInfo = std::make_shared<BatterInfo>(special.GetBatterInfoById(S.GetBatterId()));
}

RolledEquip RollTowerEquip(const EquipGather& equips, const SpecialDataGather& special, int layer) {
    // The grade is settled before the template; swapping the two calls would change the order in
    // which random numbers are used.
    const int g = special.GenerateEquipGrade(layer);
    const EquipSpecInfo& S = special.GenerateEquipSpecInfo();
    RolledEquip piece = MakeSpecialEquip(equips, S, g);
    RollSpecialAttributes(piece, special, S, g);
    return piece;
}

RolledEquip RollMarketSpecialEquip(const EquipGather& equips, const SpecialDataGather& special) {
    const EquipSpecInfo& S = special.GenerateEquipSpecInfo();
    RolledEquip piece = MakeSpecialEquip(equips, S, 6);
    RollSpecialAttributes(piece, special, S, 6);
    return piece;
}

}  // namespace NsBasic
