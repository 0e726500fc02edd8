#pragma once
// The recruiting tiers ("RecruitInfoList"); the pub uses the first four. A
// tier maps a draw number from 0 to 19999 to a card id.
#include <string>
#include <vector>

namespace NsBasic {

class ConfigText;

struct RecruitProbability {
    int CardId = 0;
    int StartNum = 0;
    int EndNum = 0;

    RecruitProbability() = default;
    RecruitProbability(int cardId, int startNum, int endNum) : CardId(cardId), StartNum(startNum), EndNum(endNum) {}
    bool IsHit(int num) const { return StartNum <= num && num <= EndNum; }
};

struct RecruitInfo {
    std::string name;  // also the achievement counted by each refresh
    std::vector<RecruitProbability> probabilities;
    float GoldNum = 0;
    float ratio = 0;

    // The card of the first range holding num, in row order; -1 when none does.
    int GetCardId(int num) const;
};

class RecruitDataGather {
  public:
    RecruitDataGather() = default;
    explicit RecruitDataGather(const ConfigText& text);

    std::vector<RecruitInfo> RecruitInfoList;
};

}  // namespace NsBasic
