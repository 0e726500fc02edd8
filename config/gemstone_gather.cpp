/*
 * Holds five built-in gem kinds and rolls gems from them. A gem's level scales the kind's base
 * value and price, and the kind is either given or drawn at random.
 */
#include "config/gemstone_gather.h"

#include <cmath>

#include "config/random_num.h"

namespace NsBasic {

GemstoneGather::GemstoneGather() {
    const char* names[] = {"攻击宝石", "防御宝石", "血量宝石", "力量宝石", "智力宝石"};
    const char* icons[] = {"gj", "fy", "xl", "ll", "zl"};
    for (int id = 0; id < 5; ++id) {
        // The id must equal the position in the list, because look-ups index by it.
        GemstoneBaseDataList.push_back({id, names[id], 1, 1, 100, std::string("Arts/bs/") + icons[id]});
    }
}

int GemstoneGather::GenerateGemstoneId() { return RandomNum::GenerateInt(0, 5); }

RolledGem GemstoneGather::GenerateGemstoneData(int level, int id) const {
    const GemstoneBaseData& kind = GemstoneBaseDataList.at(static_cast<size_t>(id));
    // Level 1 gives factor 1 and level 3 gives 4, so a level 3 gem is worth 400.
    const float doubling = static_cast<float>(std::pow(2.0, level - 1));
    return {id, kind.name, level, kind.value * doubling, kind.price * doubling, kind.icon, 0};
}

RolledGem GemstoneGather::GenerateGemstoneData(int level) const {
    return GenerateGemstoneData(level, GenerateGemstoneId());
}

bool GemstoneGather::IsGenerateGemstone(int level) {
    return RandomNum::GenerateDouble() <= static_cast<double>(level) * 0.01 * 0.5;
}

}  // namespace NsBasic
