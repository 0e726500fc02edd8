#pragma once
// Heroes described in a line of text, for the battle simulator and for test
// scripts that set up a team with levels, jobs and gear:
//
//   CARD[:LEVEL[:JOB]][:gear=LEVEL/GRADE][:skill=ID/GRADE]
//   25:60:1:gear=6/2:skill=0/3   card 25 at level 60 as job 1, a full set of
//                                level-6 equipment of grade 2, active skill 0 at grade 3
//
// The levels are bought for nothing, each with the growth a level-up draws;
// the job is taken as given. The gear is, for each of the nine slots, the
// first template of that equipment level and slot the job may wear (without
// a job: the power or the wisdom line, whichever the hero leans to).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/card_data.h"

class StoreData;

namespace NsBattle {

struct HeroSpec {
    int cardId = 0;
    int level = 0;
    int job = 0;
    int gearLevel = 0;  // 0: no equipment
    int gearGrade = 2;
    int skillId = -1;  // -1: no active skill
    int skillGrade = 1;
};

// False with a message naming the fault.
bool ParseHeroSpec(std::string_view text, HeroSpec& out, std::string& error);
// Several heroes separated by commas.
bool ParseTeamSpec(std::string_view text, std::vector<HeroSpec>& out, std::string& error);

// A hero made by the rules above; null with a message when the card, the
// equipment level or the skill does not exist.
std::shared_ptr<NsBasic::CardData> MakeHero(const HeroSpec& spec, std::string& error);

// Puts the hero into team place `slot`, making the six places when the team
// has none yet.
void PlaceInTeam(StoreData& data, int slot, std::shared_ptr<NsBasic::CardData> hero);

// The mercenary group's bonuses at `level`: the sums of the table's rows 1 to level.
void SetMercenaryLevel(StoreData& data, int level);

}  // namespace NsBattle
