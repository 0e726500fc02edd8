#include "heroes/gemstone_compare.h"

#include "heroes/nulls_last.h"

namespace NsHeroes {
namespace {

// Highest first; written with comparisons so that no subtraction can overflow.
int Descending(int x, int y) { return x > y ? -1 : (x < y ? 1 : 0); }

}  // namespace

int GemstoneLevelCompare::Compare(const GemRef& x, const GemRef& y) const {
    if (int n = CompareNulls(x, y); n != 2) return n;
    if (int by = Descending(x->level, y->level)) return by;
    return Descending(x->id, y->id);
}

int GemstoneTypeCompare::Compare(const GemRef& x, const GemRef& y) const {
    if (int n = CompareNulls(x, y); n != 2) return n;
    if (int by = Descending(x->id, y->id)) return by;
    return Descending(x->level, y->level);
}

}  // namespace NsHeroes
