#pragma once
// A hero the player owns: a card template with its level, job, grown values
// and what it wears (9 equipment slots, 1 active and 3 passive skill slots,
// 6 gem sockets; an empty slot is a null entry).
#include <memory>

#include "config/base_card_data.h"
#include "state/article_data.h"
#include "state/gemstone_data.h"
#include "state/save_types.h"
#include "state/skill_data.h"

namespace NsBasic {

class CardData {
  public:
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
};

}  // namespace NsBasic
