/*
 * Decides which rows an item has, what a reroll costs and how it changes the item, without
 * touching views or gold. HasSuccinctRow maps a row number onto the main or secondary attributes,
 * and IsCanChange builds on it. SuccinctItem does not check payment or whether a row is open; with
 * all rows locked it changes nothing.
 */
#include "items/succinct_rules.h"

#include <algorithm>

#include "config/random_num.h"
#include "config/special_data_gather.h"
#include "state/article_data.h"

namespace NsItems {
namespace {

constexpr int kFirstOtherId = 6;
constexpr int kOtherKinds = 5;

int MetaCount(const NsBasic::ArticleData& item) {
    return std::min(static_cast<int>(item.GetMetaIndexList().size()), kMetaRows);
}

}  // namespace

int OtherCount(const NsBasic::ArticleData& item) {
    if (!item.OtherIds || !item.OtherValues || !item.OtherRatios) return 0;
    // The shortest list decides: lengths 3, 3 and 2 give 2, so an index below the count is valid
    // in all three.
    return static_cast<int>(std::min({item.OtherIds->size(), item.OtherValues->size(), item.OtherRatios->size()}));
}

bool HasSuccinctRow(const NsBasic::ArticleData& item, int row) {
    if (row < 0 || row >= kSuccinctRows) return false;
    if (row < kMetaRows) return row < MetaCount(item);
    // Row 4 is secondary entry 4 - 3 = 1, so it exists from two entries on.
    return row - kMetaRows < OtherCount(item);
}

float GetSuccinctPrice(const RowLocks& locks, float basePrice) {
    float price = basePrice;
    // Three locks turn 500 into 4000.
    for (bool locked : locks)
        if (locked) price *= 2;
    return price;
}

bool IsCanChange(const NsBasic::ArticleData& item, const RowLocks& locks) {
    // Locks on rows the item lacks do not count, and an item with no rows gives false.
    for (int row = 0; row < kSuccinctRows; ++row)
        if (HasSuccinctRow(item, row) && !locks[static_cast<size_t>(row)]) return true;
    return false;
}

void SuccinctItem(NsBasic::ArticleData& item, const RowLocks& locks, const NsBasic::SpecialDataGather& special) {
    // Copied before the loop, so setting values cannot change which attribute a row stands for.
    const std::vector<int> metas = item.GetMetaIndexList();
    for (int row = 0; row < MetaCount(item); ++row) {
        if (locks[static_cast<size_t>(row)]) continue;
        const int index = metas[static_cast<size_t>(row)];
        const float r = NsBasic::SpecialDataGather::GetAttributeRatio();
        const float v = special.GetAttributeValue(index);
        // Attack is worth three of the others.
        item.SetMetaAttrByIndex(index, index == 0 ? r * v * 3 : r * v, r);
    }
    // Entries past the third secondary one have no row and are left as they are.
    const int others = std::min(OtherCount(item), kSuccinctRows - kMetaRows);
    for (int j = 0; j < others; ++j) {
        if (locks[static_cast<size_t>(kMetaRows + j)]) continue;
        const auto at = static_cast<size_t>(j);
        // The old id and value are read before being overwritten, since they are needed to take
        // the old share out of the summed fields.
        const int oldId = (*item.OtherIds)[at];
        const float oldValue = (*item.OtherValues)[at];
        // The id is drawn before the ratio; swapping the two would give other results from the
        // same random sequence.
        const int newId = kFirstOtherId + NsBasic::RandomNum::GenerateInt(0, kOtherKinds);
        const float r = NsBasic::SpecialDataGather::GetAttributeRatio();
        const float value = r * special.GetAttributeValue(newId);
        item.ReduceOtherInfo(oldId, oldValue, -1);
        item.ReduceOtherInfo(newId, value, 1);
        (*item.OtherIds)[at] = newId;
        (*item.OtherRatios)[at] = r;
        (*item.OtherValues)[at] = value;
    }
}

}  // namespace NsItems
