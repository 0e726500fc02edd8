#pragma once
// The two orders of the role bag's sort buttons. Both put empty slots (null)
// last and the highest values first; heroes equal on both keys have no order
// among themselves.
#include <memory>

#include "state/card_data.h"

namespace NsHeroes {

using CardRef = std::shared_ptr<NsBasic::CardData>;

// Grade, highest first, then level, highest first.
struct RoleCardGradeCompare {
    int Compare(const CardRef& x, const CardRef& y) const;
    bool operator()(const CardRef& x, const CardRef& y) const { return Compare(x, y) < 0; }
};

// Level, highest first, then grade, highest first.
struct RoleCardLevelCompare {
    int Compare(const CardRef& x, const CardRef& y) const;
    bool operator()(const CardRef& x, const CardRef& y) const { return Compare(x, y) < 0; }
};

}  // namespace NsHeroes
