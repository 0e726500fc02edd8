#pragma once
// The achievement list: one "击杀" achievement per enemy kind in row order,
// then the seven recruiting achievements. Events are counted by name.
#include <map>
#include <string>
#include <vector>

#include "config/map_data_gather.h"

namespace NsBasic {

struct AchievementData {
    int id = 0;
    std::string name;
    bool IsHide = false;
    float GoldBase = 0;           // gold per counted event when a step is claimed
    std::vector<int> ReqNumList;  // the counts at which the steps complete, rising
};

class AchievementGather {
  public:
    AchievementGather() = default;
    // Repeated names keep their first id; the reader's start-up checks refuse them.
    explicit AchievementGather(const std::vector<EnemyBaseInfo>& enemies);

    std::vector<AchievementData> AchievementDataList;
    std::map<std::string, int, std::less<>> EnemyNameIndexDict;  // counted name -> id
    std::vector<EnemyBaseInfo> EnemyBaseInfoList;

    bool IsNameInAchievement(std::string_view name) const;
    int GetAchievementIdByName(std::string_view name) const;

    // The names the recruiting achievements are counted under, in id order.
    static const std::vector<std::string>& RecruitNames();
};

}  // namespace NsBasic
