#include "items/bag_sort_comparer.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace NsItems {
namespace {

// y - x without overflow for values a damaged save may hold.
int Difference(int x, int y) {
    const int64_t d = static_cast<int64_t>(y) - x;
    return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : static_cast<int>(d);
}

// The null rule: 1 when only x is null, -1 when only y is, 0 for both; other results mean "both present".
constexpr int kBothPresent = 2;
int NullOrder(const ArticleRef& x, const ArticleRef& y) {
    if (!x) return y ? 1 : 0;
    if (!y) return -1;
    return kBothPresent;
}

}  // namespace

int TruncatedPriceDifference(float xPrice, float yPrice) {
    const float d = yPrice - xPrice;
    if (std::isnan(d)) return 0;
    if (d >= 2147483648.0f) return INT_MAX;
    if (d <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(d);
}

int BagSortComparer::Compare(const ArticleRef& x, const ArticleRef& y) const {
    if (int n = NullOrder(x, y); n != kBothPresent) return n;
    if (x->grade != y->grade) return Difference(x->grade, y->grade);
    if (x->level != y->level) return Difference(x->level, y->level);
    return TruncatedPriceDifference(x->price, y->price);
}

int MetrialSortComparer::Compare(const ArticleRef& x, const ArticleRef& y) const {
    if (int n = NullOrder(x, y); n != kBothPresent) return n;
    if (x->id != y->id) return Difference(x->id, y->id);
    if (x->num != y->num) return Difference(x->num, y->num);
    return TruncatedPriceDifference(x->price, y->price);
}

}  // namespace NsItems
