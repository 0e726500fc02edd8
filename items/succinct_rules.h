#pragma once
// The reroll pool's rules on one item, apart from its views: which of the six
// rows the item has, what the locks cost, whether anything is left to reroll,
// and one reroll.
//
// Rows 0 to 2 are the item's first three main attributes in id order, rows 3
// to 5 its first three secondary attributes in list order. A reroll walks
// only the rows the item has, so an item with fewer attributes (or one whose
// secondary lists were cut short in a damaged save) is rerolled as far as its
// lists go and never read past them.
#include <array>

namespace NsBasic {
class ArticleData;
class SpecialDataGather;
}  // namespace NsBasic

namespace NsItems {

inline constexpr int kSuccinctRows = 6;
inline constexpr int kMetaRows = 3;
using RowLocks = std::array<bool, kSuccinctRows>;

// Secondary attributes that all three lists hold.
int OtherCount(const NsBasic::ArticleData& item);
bool HasSuccinctRow(const NsBasic::ArticleData& item, int row);
// basePrice doubled for each locked row.
float GetSuccinctPrice(const RowLocks& locks, float basePrice);
// True while some row the item has is unlocked.
bool IsCanChange(const NsBasic::ArticleData& item, const RowLocks& locks);
// New ratios for the unlocked main rows (their attributes stay), then a new id
// and ratio for each unlocked secondary row, keeping the summed fields equal
// to the sums of OtherValues. Draws: each main ratio, then id and ratio per
// secondary row, all from RandomNum.
void SuccinctItem(NsBasic::ArticleData& item, const RowLocks& locks, const NsBasic::SpecialDataGather& special);

}  // namespace NsItems
