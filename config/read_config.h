#pragma once
// The configuration reader: parses the configuration text once, at start-up,
// into every table, then checks the facts that later code relies on. Any
// fault throws ConfigError and no reader exists afterwards; nothing is
// half-built. The tables are read-only from then on.
//
// In play the game sets TextProvider (to load the resource "config") before
// the first SingleBase<ReadConfig>::Instance(); tests and the fuzzer pass the
// text directly.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/achievement_gather.h"
#include "config/card_data_gather.h"
#include "config/equip_gather.h"
#include "config/gemstone_gather.h"
#include "config/level_data_gather.h"
#include "config/map_data_gather.h"
#include "config/mercenary_data_gather.h"
#include "config/metrail_gather.h"
#include "config/occupation_gather.h"
#include "config/place_gather.h"
#include "config/rank_data_gather.h"
#include "config/recruit_data_gather.h"
#include "config/skill_data_gather.h"
#include "config/special_data_gather.h"
#include "frame/single_base.h"

namespace NsBasic {

class ConfigText;

class ReadConfig : public NS_UF::SingleBase<ReadConfig> {
  public:
    static inline std::function<std::string()> TextProvider;

    ReadConfig();  // reads the text that TextProvider gives
    explicit ReadConfig(std::string_view text);
    ReadConfig(const ReadConfig&) = delete;
    ReadConfig& operator=(const ReadConfig&) = delete;
    ~ReadConfig();

    const NsBasic::EquipGather& EquipGather() const { return equipGather_; }
    const NsBasic::OccupationGather& OccupationGather() const { return occupationGather_; }
    const NsBasic::LevelDataGather& LevelDataGather() const { return levelDataGather_; }
    const NsBasic::MapDataGather& MapDataGather() const { return mapDataGather_; }
    const NsBasic::AchievementGather& AchievementGather() const { return achievementGather_; }
    const NsBasic::MercenaryDataGather& MercenaryDataGather() const { return mercenaryDataGather_; }
    const NsBasic::RankDataGather& RankDataGather() const { return rankDataGather_; }
    const NsBasic::RecruitDataGather& RecruitDataGather() const { return recruitDataGather_; }
    const NsBasic::CardDataGather& CardDataGather() const { return cardDataGather_; }
    const NsBasic::SpecialDataGather& SpecialDataGather() const { return specialDataGather_; }
    const NsBasic::SkillDataGather& SkillDataGather() const { return skillDataGather_; }
    const NsBasic::PlaceGather& PlaceGather() const { return placeGather_; }
    const NsBasic::MetrailGather& MetrailGather() const { return metrailGather_; }
    const NsBasic::GemstoneGather& GemstoneGather() const { return gemstoneGather_; }
    // Every section of the text by name, rows as written (also the unread ones).
    const std::map<std::string, std::vector<std::string>>& StrListMap() const { return strListMap_; }

  private:
    explicit ReadConfig(const ConfigText& text);

    // Built in this order; the tower's tables and the achievements come from
    // the enemy list, the special equipment after the tower's tables.
    std::map<std::string, std::vector<std::string>> strListMap_;
    NsBasic::CardDataGather cardDataGather_;
    NsBasic::EquipGather equipGather_;
    NsBasic::LevelDataGather levelDataGather_;
    NsBasic::MapDataGather mapDataGather_;
    NsBasic::MercenaryDataGather mercenaryDataGather_;
    NsBasic::OccupationGather occupationGather_;
    NsBasic::RankDataGather rankDataGather_;
    NsBasic::RecruitDataGather recruitDataGather_;
    NsBasic::SkillDataGather skillDataGather_;
    NsBasic::MetrailGather metrailGather_;
    NsBasic::AchievementGather achievementGather_;
    NsBasic::SpecialDataGather specialDataGather_;
    NsBasic::PlaceGather placeGather_;
    NsBasic::GemstoneGather gemstoneGather_;
};

}  // namespace NsBasic
