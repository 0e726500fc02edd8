#pragma once
// The player's ranks 1 to 6 ("RankItemDataList"), by rank id.
#include <map>
#include <string>

namespace NsBasic {

class ConfigText;

struct RankItemData {
    int id = 0;
    std::string LevelName;
    float ReductionNum = 0;  // factor on recruit costs
    std::string ReductionInfo;
    int RoleColIncrease = 0;
    float UpgradeRenownNum = 0;  // total renown to rise from this rank; < 0 at the top

    // The rank's effect and the renown it needs, for the top bar's rank prompt.
    std::string GetEffectInfo() const;
};

class RankDataGather {
  public:
    static constexpr int MaxRankId = 6;

    RankDataGather() = default;
    explicit RankDataGather(const ConfigText& text);  // a later row with the same id replaces

    std::map<int, RankItemData> RankItemDataDic;

    std::string GetRandName(int id) const;
    static int GetNextLevelId(int id) { return id < MaxRankId ? id + 1 : -1; }
    float GetRankRenownNum(int id) const;
    float GetReductionNum(int id) const;
    std::string GetEffectInfo(int id) const;
};

}  // namespace NsBasic
