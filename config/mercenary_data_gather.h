#pragma once
// The mercenary group's levels ("MercenaryDataList"): level n is row n.
#include <string>
#include <vector>

namespace NsBasic {

class ConfigText;

struct MercenaryData {
    int level = 0;
    float hurt = 0;
    float injury = 0;
    float blood = 0;
    float upgrade = 0;  // badges to rise from this level to the next

    // "{3}级\n伤害 + {0}%\n减伤 + {1}%\n血量 + {2}%", reals in the general form.
    std::string GetEffectString() const;
};

class MercenaryDataGather {
  public:
    MercenaryDataGather() = default;
    explicit MercenaryDataGather(const ConfigText& text);

    std::vector<MercenaryData> MercenaryDataList;

    const MercenaryData& GetMercenaryByLevel(int level) const;
};

}  // namespace NsBasic
