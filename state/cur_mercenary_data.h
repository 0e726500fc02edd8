#pragma once
// The mercenary group: its level and the bonuses (percent) it gives the team.
#include <string>

namespace NsBasic {
struct MercenaryData;
}

class CurMercenaryData {
  public:
    int level = 0;
    float hurt = 0;
    float injury = 0;
    float blood = 0;

    // One level up: the row's bonuses join the totals.
    void Add(const NsBasic::MercenaryData& mercenaryData);
    // "伤害 + {0}%\n减伤 + {1}%\n血量 + {2}%" with the totals, reals in the general form.
    std::string GetEffectString() const;
};
