#pragma once
// The two orders of the item bag's arrange button. Both put empty entries
// (null) last and the highest values first; the last key is the price, and
// prices less than one gold apart compare equal.
//
// That last rule is not transitive (10.2 ~ 10.9 ~ 11.5, yet 11.5 comes before
// 10.2), so the bag sorts with SortArticles, which stays within the list for
// any comparer, and never with std::sort.
#include <algorithm>
#include <memory>
#include <vector>

#include "state/article_data.h"

namespace NsItems {

using ArticleRef = std::shared_ptr<NsBasic::ArticleData>;

// Grade, then level, then price.
struct BagSortComparer {
    int Compare(const ArticleRef& x, const ArticleRef& y) const;
    bool operator()(const ArticleRef& x, const ArticleRef& y) const { return Compare(x, y) < 0; }
};

// Material id, then stack size, then price.
struct MetrialSortComparer {
    int Compare(const ArticleRef& x, const ArticleRef& y) const;
    bool operator()(const ArticleRef& x, const ArticleRef& y) const { return Compare(x, y) < 0; }
};

// y.price - x.price in single precision, truncated toward zero; a damaged
// price (NaN, out of range) gives 0 or the nearest int.
int TruncatedPriceDifference(float xPrice, float yPrice);

template <class Comparer>
void SortArticles(std::vector<ArticleRef>& list, const Comparer& comparer) {
    std::stable_sort(list.begin(), list.end(), comparer);
}

}  // namespace NsItems
