#pragma once
// The two idle income pools, fixed in the program.
#include <memory>
#include <string>
#include <vector>

namespace NsBasic {

struct PlaceData {
    int level = 0;
    float value = 0;  // yield per minute
    std::string info;
    std::shared_ptr<const std::vector<int>> ArticleIds;  // material ids yielded; null for gold
    float UpNeed = 0;                                    // upgrade stones to rise from this level
};

class PlaceGather {
  public:
    PlaceGather();

    PlaceData GoldFirstPlaceData;
    PlaceData MaterialFirstPlaceData;

    // Level 0 is a pool not yet opened: it yields nothing.
    PlaceData GetGoldPlaceDataByLevel(int level) const;
    PlaceData GetMaterialPlaceDataByLevel(int level) const;
};

}  // namespace NsBasic
