#pragma once
// A hero the player owns: a card template with its level, job, grown values
// and what it wears (9 equipment slots, 1 active and 3 passive skill slots,
// 6 gem sockets; an empty slot is a null entry).
//
// Every battle value is computed on demand from these parts, in single
// precision and in the order the formulas are written; nothing computed is
// stored. Where a formula uses the hero's own `power` or `wisdom` (the job-3
// blood factor, the set bonuses) it means the grown fields, without
// equipment, skills or gems; elsewhere it means GetPower() and GetWisdom().
// The tables are read through SingleBase<ReadConfig>.
#include <memory>
#include <string>
#include <string_view>

#include "config/base_card_data.h"
#include "state/article_data.h"
#include "state/gemstone_data.h"
#include "state/save_types.h"
#include "state/skill_data.h"

namespace NsBasic {

// What one bought level added to the hero.
struct LevelUpGains {
    float power = 0;
    float wisdom = 0;
    float boold = 0;
};

// The answer to a level-up tap, in the order the game checks.
enum class LevelUpResult {
    Done,           // gold paid, one level gained
    NotEnoughGold,  // "金币不足，无法升级"
    TopLevel,       // "角色已达到满级，无法升级"
};

class CardData {
  public:
    static constexpr int EquipSlotNum = 9;  // slot index = the equipment's type
    static constexpr int ActiveSkillSlotNum = 1;
    static constexpr int UnActiveSkillSlotNum = 3;

    // The card template, shared by every hero made from it.
    std::shared_ptr<::NsBasic::BaseCardData> BaseCardData;
    int level = 0;
    int OccupationId = 0;
    // The hero's own blood; play reads the total through GetBoold and grows it through AddBoold.
    float boold = 0;
    float power = 0;
    float wisdom = 0;
    float exp = 0;
    float seed = 0;
    float levelExp = 0;
    float useCoin = 0;
    SaveList<ArticleData> EquipDataList;
    SaveList<SkillData> ActiveSkillDataList;
    SaveList<SkillData> UnActiveSkillDataList;
    SaveList<GemstoneData> GemstoneDataList;

    // Every field zero or null; the save reader fills a hero in field by field.
    CardData() = default;
    // A newly recruited hero of this template: level 0, no job, the template's
    // values, empty slots and no gem list yet.
    explicit CardData(std::shared_ptr<::NsBasic::BaseCardData> baseCardData);

    // Sums over what the hero wears.
    float GetSkillValues(int id) const;    // passive skills of template id
    float GetGemstoneValue(int id) const;  // gems of kind id
    int GetEquipNum() const;               // worn pieces

    float GetPower() const;
    float GetWisdom() const;

    float GetEquipSkillAttack() const;
    float GetHurtBatter() const;  // attack gain, percent
    float GetAttack() const;
    float GetAttack(float mercenaryAttack) const;

    float GetEquipSkillDefense() const;
    float GetDefense() const;

    float GetBloodBatter() const;  // blood bonus, percent
    float GetBoold() const;
    float GetBoold(float mercenaryBlood) const;
    void AddBoold(float addBlood);

    float GetSeed() const;  // the attack interval

    float GetTreatBatter() const;  // healing gain, percent
    // What one healing bullet restores; the mercenary group's damage bonus is passed in.
    float GetTreatNum(float mercenaryHurt) const;
    float GetBeTreatedBatter() const;  // healing received, percent
    float GetUnhurtBatter() const;     // damage reduction, percent
    float GetEnergyNum() const;        // energy cap, also the energy a battle starts with
    float GetEnemryRatio() const;      // energy rate
    float GetAllCoin() const;          // gold spent on the hero and its price

    // Growth of one level: the template's increase plus a random step of -1.5 to 1.5.
    float GetUpPower() const;
    float GetUpWisdom() const;
    // The gold test comes first, so a hero at the top level (levelExp -1)
    // always gets TopLevel. When Done, levelExp has been taken from
    // goldCoinNum and the hero is one level up, with what it gained in
    // *gains; the caller saves.
    LevelUpResult UpLevel(float& goldCoinNum, LevelUpGains* gains = nullptr);
    // One level up without paying: level, next cost, power, wisdom and blood.
    LevelUpGains UpLevelInfo();
    static std::string_view LevelUpRefusalText(LevelUpResult result);

    // "力量：…\n智力：…\n攻击：…\n血量：…\n防御：…\n攻速：…".
    std::string GetCardAttributeInfo() const;
};

}  // namespace NsBasic
