/*
 * Subtracts the first card's key from the second's, so the higher value gives a negative result
 * and sorts first: levels 5 and 3 give -2.
 */
#include "heroes/role_card_compare.h"

#include "heroes/nulls_last.h"

namespace NsHeroes {
namespace {

int Grade(const CardRef& card) { return card->BaseCardData ? card->BaseCardData->grade : 0; }

}  // namespace

int RoleCardGradeCompare::Compare(const CardRef& x, const CardRef& y) const {
    // Only 2 lets both cards be dereferenced.
    if (int n = CompareNulls(x, y); n != 2) return n;
    if (Grade(x) != Grade(y)) return Grade(y) - Grade(x);
    return y->level - x->level;
}

int RoleCardLevelCompare::Compare(const CardRef& x, const CardRef& y) const {
    if (int n = CompareNulls(x, y); n != 2) return n;
    if (x->level != y->level) return y->level - x->level;
    return Grade(y) - Grade(x);
}

}  // namespace NsHeroes
