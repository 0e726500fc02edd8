/*
 * Computes the gold and material income pools for a level by linear formulas. The constructor's
 * two level 1 records supply the texts and material ids; their numbers are repeated in the
 * formulas, so change both together.
 */
#include "config/place_gather.h"

namespace NsBasic {

PlaceGather::PlaceGather()
    : GoldFirstPlaceData{1, 100, "金币", nullptr, 10},
      MaterialFirstPlaceData{1, 2, "强化石，兑换石，升级石",
                             std::make_shared<const std::vector<int>>(std::vector<int>{10001, 10002, 10003}), 20} {}

PlaceData PlaceGather::GetGoldPlaceDataByLevel(int level) const {
    PlaceData pool;
    pool.level = level;
    pool.info = GoldFirstPlaceData.info;
    pool.UpNeed = static_cast<float>(level * 10);
    // Level 1 gives 100 and level 4 gives 100 + 90 = 190.
    pool.value = level > 0 ? 100.0f + static_cast<float>(level * 30 - 30) : 0.0f;
    return pool;
}

PlaceData PlaceGather::GetMaterialPlaceDataByLevel(int level) const {
    PlaceData pool;
    pool.level = level;
    pool.info = MaterialFirstPlaceData.info;
    // Shares the one read-only id list instead of copying it.
    pool.ArticleIds = MaterialFirstPlaceData.ArticleIds;
    pool.UpNeed = static_cast<float>(level * 20);
    pool.value = level > 0 ? static_cast<float>(level - 1) * 0.2f + 2.0f : 0.0f;
    return pool;
}

}  // namespace NsBasic
