/*
 * Works out a hero's effective stats from the card template, the hero's own grown values, the worn
 * equipment and the passive skills and gems, which are matched by id. The getters recompute on
 * every call and cache nothing, so a change in a slot list shows in the next result. Flat bonuses
 * are summed first; job and percentage factors multiply afterwards. The stored power, wisdom and
 * boold exclude worn bonuses; UpLevel checks and charges gold, then UpLevelInfo raises them.
 */
#include "state/card_data.h"

#include <cmath>
#include <utility>

#include "config/base_data.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "config/text_format.h"

// Each formula is written one operation per statement, so that no compiler
// fuses a product and a sum into one rounding: the values must come out the
// same on every machine.

namespace NsBasic {
namespace {

const ReadConfig& Config() { return ReadConfig::Instance(); }

// Calls f on every worn entry of a slot list, in slot order, skipping empty slots.
template <class T, class F>
void ForEachWorn(const SaveList<T>& slots, F&& f) {
    // A list that was never created counts as nothing worn, so the sums built on this give 0.
    if (!slots) return;
    for (const auto& worn : *slots)
        if (worn) f(*worn);
}

// Σ of one field over the worn equipment.
float EquipSum(const SaveList<ArticleData>& equipment, float ArticleData::*field) {
    float sum = 0;
    ForEachWorn(equipment, [&](const ArticleData& piece) { sum += piece.*field; });
    return sum;
}

// A level's growth: increase + (r - 3) x 0.5 with r drawn from 0 to 6.
float Growth(float increase) {
    const int r = RandomNum::GenerateInt(0, 7);
    // Shifts the increase by -1.5 to +1.5 in steps of 0.5: an increase of 2 becomes 0.5 when r is
    // 0 and 3.5 when r is 6.
    const float step = static_cast<float>(r - 3) * 0.5f;
    return increase + step;
}

}  // namespace

// The starting values are copied so that growth stays with this hero and leaves the shared
// template untouched. The template must not be null, as its fields are read at once.
// GemstoneDataList is not created here; the getters accept it as null.
CardData::CardData(std::shared_ptr<::NsBasic::BaseCardData> baseCardData) : BaseCardData(std::move(baseCardData)) {
    // Read through the member: the parameter has already been moved from.
    boold = BaseCardData->boold;
    power = BaseCardData->power;
    wisdom = BaseCardData->wisdom;
    seed = BaseCardData->seed;
    levelExp = Config().LevelDataGather().GetPlayerLevelExpByLevel(0);
    EquipDataList = MakeSaveList<ArticleData>(EquipSlotNum);
    ActiveSkillDataList = MakeSaveList<SkillData>(ActiveSkillSlotNum);
    UnActiveSkillDataList = MakeSaveList<SkillData>(UnActiveSkillSlotNum);
}

// Passive skills with the same id stack; an id that no slot holds gives 0. Active skills are not
// counted.
float CardData::GetSkillValues(int id) const {
    float sum = 0;
    ForEachWorn(UnActiveSkillDataList, [&](SkillData& skill) {
        if (skill.GetBaseData().id == id) sum += skill.value;
    });
    return sum;
}

// A gem counts once per socket: its stack size num is not multiplied in.
float CardData::GetGemstoneValue(int id) const {
    float sum = 0;
    ForEachWorn(GemstoneDataList, [&](const GemstoneData& gem) {
        if (gem.id == id) sum += gem.value;
    });
    return sum;
}

int CardData::GetEquipNum() const {
    int count = 0;
    ForEachWorn(EquipDataList, [&](const ArticleData&) { ++count; });
    return count;
}

float CardData::GetPower() const {
    float worn = EquipSum(EquipDataList, &ArticleData::power);
    worn += GetSkillValues(11);
    worn += GetGemstoneValue(3);
    return power + worn;
}

float CardData::GetWisdom() const {
    float worn = EquipSum(EquipDataList, &ArticleData::wisdom);
    worn += GetSkillValues(12);
    worn += GetGemstoneValue(4);
    return wisdom + worn;
}

float CardData::GetEquipSkillAttack() const {
    const QiangHua& enhancement = Config().EquipGather().QiangHua;
    float sum = 0;
    ForEachWorn(EquipDataList, [&](const ArticleData& piece) {
        sum += piece.attack;
        // Enhancement strengthens a weapon's attack and every other piece's defense.
        if (piece.type == 0 && piece.num > 0) sum += enhancement.GetAttackByNum(piece.num, piece.level);
    });
    sum += GetSkillValues(7);
    sum += GetGemstoneValue(0);
    return sum;
}

// A percentage, which callers divide by 100.
float CardData::GetHurtBatter() const {
    float sum = 0;
    ForEachWorn(EquipDataList, [&](const ArticleData& piece) {
        // Takes the hero's stored power and wisdom, not GetPower and GetWisdom, so worn bonuses do
        // not feed this one.
        const float bonus = piece.hurt + piece.GetSpecBatter(1, power, wisdom);
        sum += bonus;
    });
    sum += GetSkillValues(14);
    return sum;
}

// With template attack 10, power 8 and wisdom 5, the gap is 3 and the base 13. Worn attack 7 makes
// 20, a job bonus of 0.5 makes 30, and 20 percent hurt makes 36.
float CardData::GetAttack() const {
    // Power and wisdom both feed attack through their distance, whichever is larger.
    const float gap = std::fabs(GetPower() - GetWisdom());
    float base = BaseCardData->attack + gap;
    base += GetEquipSkillAttack();
    const float job = 1 + JobBaseData::GetAttackUp(OccupationId);
    const float withJob = base * job;
    const float gain = 1 + GetHurtBatter() / 100;
    return gain * withJob;
}

// The group bonus is a percentage on the finished attack: 25 multiplies it by 1.25.
float CardData::GetAttack(float mercenaryAttack) const {
    const float group = mercenaryAttack / 100 + 1;
    return group * GetAttack();
}

float CardData::GetEquipSkillDefense() const {
    const QiangHua& enhancement = Config().EquipGather().QiangHua;
    float sum = 0;
    ForEachWorn(EquipDataList, [&](const ArticleData& piece) {
        sum += piece.defense;
        if (piece.type != 0 && piece.num > 0) sum += enhancement.GetDefenseByNum(piece.num, piece.level);
    });
    sum += GetSkillValues(8);
    sum += GetGemstoneValue(1);
    return sum;
}

float CardData::GetDefense() const {
    // The job bonus is a flat amount here, whereas for attack and blood it is a factor.
    const float own = BaseCardData->defense + JobBaseData::GetDefenseUp(OccupationId);
    return GetEquipSkillDefense() + own;
}

float CardData::GetBloodBatter() const {
    float sum = 0;
    ForEachWorn(EquipDataList, [&](const ArticleData& piece) {
        const float bonus = piece.bloodUp + piece.GetSpecBatter(2, power, wisdom);
        sum += bonus;
    });
    return sum;
}

float CardData::GetBoold() const {
    float worn = EquipSum(EquipDataList, &ArticleData::blood);
    worn += GetSkillValues(13);
    worn += GetGemstoneValue(2);
    // Flat blood joins before both factors, so the job and percentage bonuses scale it too.
    const float base = boold + worn;
    // Job 3 grows with the hero's own power: equipment power does not raise it.
    const float job = 1 + JobBaseData::GetBloodUp(OccupationId, power);
    const float withJob = base * job;
    const float bonus = 1 + GetBloodBatter() / 100;
    return bonus * withJob;
}

float CardData::GetBoold(float mercenaryBlood) const {
    const float group = mercenaryBlood / 100 + 1;
    return group * GetBoold();
}

// Raises the stored value, not the total: with a job bonus of 0.5 and no percentage bonus, adding
// 10 lifts GetBoold by 15.
void CardData::AddBoold(float addBlood) { boold += addBlood; }

float CardData::GetSeed() const {
    // Speed percentages shorten the interval.
    float percent = EquipSum(EquipDataList, &ArticleData::seed);
    percent += GetSkillValues(9);
    // With 25 percent the divisor is 1.25 and the factor 0.8, so an interval of 2 becomes 1.6.
    const float divisor = percent / 100 + 1;
    const float factor = 1 / divisor;
    return seed * factor;
}

float CardData::GetTreatBatter() const {
    float sum = 0;
    ForEachWorn(EquipDataList, [&](const ArticleData& piece) {
        const float bonus = piece.treat + piece.GetSpecBatter(3, power, wisdom);
        sum += bonus;
    });
    sum += GetSkillValues(10);
    return sum;
}

// Hurt and treat percentages are added together before they multiply. Wisdom 10 gives 20, a group
// bonus of 50 makes 30, and hurt 10 plus treat 15 make 37.5.
float CardData::GetTreatNum(float mercenaryHurt) const {
    const float group = mercenaryHurt / 100 + 1;
    const float twiceWisdom = 2 * GetWisdom();
    const float gains = GetHurtBatter() + GetTreatBatter();
    const float boost = gains / 100 + 1;
    const float grouped = group * twiceWisdom;
    return grouped * boost;
}

float CardData::GetBeTreatedBatter() const { return EquipSum(EquipDataList, &ArticleData::BeTreated); }

float CardData::GetUnhurtBatter() const { return EquipSum(EquipDataList, &ArticleData::reduceHurt); }

float CardData::GetEnergyNum() const { return GetSkillValues(5) + 50; }

float CardData::GetEnemryRatio() const { return GetSkillValues(6) + 1; }

float CardData::GetAllCoin() const { return useCoin + BaseCardData->price; }

// Draws anew on each call, so a caller that needs the number again must keep it.
float CardData::GetUpPower() const { return Growth(BaseCardData->PowerIncrease); }

float CardData::GetUpWisdom() const { return Growth(BaseCardData->WisdomIncrease); }

// Gold is checked before the level, so a hero at the top level who also lacks gold is refused for
// gold. A refusal changes neither the gold nor the hero. gains may be null.
LevelUpResult CardData::UpLevel(float& goldCoinNum, LevelUpGains* gains) {
    if (goldCoinNum < levelExp) return LevelUpResult::NotEnoughGold;
    if (level >= BaseData::MaxPlayerLevel) return LevelUpResult::TopLevel;
    // Must come before UpLevelInfo, which overwrites levelExp with the price of the following
    // level.
    goldCoinNum -= levelExp;
    const LevelUpGains gained = UpLevelInfo();
    if (gains) *gains = gained;
    return LevelUpResult::Done;
}

// Raises the level without checking the limit or taking payment; UpLevel does both first.
LevelUpGains CardData::UpLevelInfo() {
    level += 1;
    levelExp = Config().LevelDataGather().GetPlayerLevelExpByLevel(level);
    LevelUpGains gains;
    // The random draws are kept in gains, so the amounts returned are exactly those added below.
    gains.power = GetUpPower();
    gains.wisdom = GetUpWisdom();
    gains.boold = BaseCardData->BooldIncrease;
    power += gains.power;
    wisdom += gains.wisdom;
    boold += gains.boold;
    return gains;
}

// The view points at string literals, so it stays valid after the call. Done gives an empty text.
std::string_view CardData::LevelUpRefusalText(LevelUpResult result) {
    switch (result) {
        case LevelUpResult::NotEnoughGold:
            return "金币不足，无法升级";
        case LevelUpResult::TopLevel:
            return "角色已达到满级，无法升级";
        default:
            return "";
    }
}

// Shows the totals with worn bonuses, not the stored fields.
std::string CardData::GetCardAttributeInfo() const {
    return Format("力量：{0}\n智力：{1}\n攻击：{2}\n血量：{3}\n防御：{4}\n攻速：{5}", FormatF0(GetPower()),
                  FormatF0(GetWisdom()), FormatF0(GetAttack()), FormatF0(GetBoold()), FormatF0(GetDefense()),
                  FormatFixed3(GetSeed()));
}

}  // namespace NsBasic
