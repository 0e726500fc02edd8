#include "heroes/role_card_compare.h"

namespace NsHeroes {
namespace {

// Empty slots after heroes: 0 when both are empty, 1 when only x is, -1 when
// only y is; 2 when both hold a hero and the keys decide.
int CompareNulls(const CardRef& x, const CardRef& y) {
    if (!x) return y ? 1 : 0;
    if (!y) return -1;
    return 2;
}

int Grade(const CardRef& card) { return card->BaseCardData ? card->BaseCardData->grade : 0; }

}  // namespace

int RoleCardGradeCompare::Compare(const CardRef& x, const CardRef& y) const {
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
