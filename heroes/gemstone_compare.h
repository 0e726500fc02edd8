#pragma once
// The two orders of the gem bag's sort buttons. Both put empty entries (null)
// last and the highest values first.
#include <memory>

#include "state/gemstone_data.h"

namespace NsHeroes {

using GemRef = std::shared_ptr<GemstoneData>;

// Level, highest first, then kind, highest first.
struct GemstoneLevelCompare {
    int Compare(const GemRef& x, const GemRef& y) const;
    bool operator()(const GemRef& x, const GemRef& y) const { return Compare(x, y) < 0; }
};

// Kind, highest first (智力宝石 first, 攻击宝石 last), then level, highest first.
struct GemstoneTypeCompare {
    int Compare(const GemRef& x, const GemRef& y) const;
    bool operator()(const GemRef& x, const GemRef& y) const { return Compare(x, y) < 0; }
};

}  // namespace NsHeroes
