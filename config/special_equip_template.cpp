/*
 * Picks attributes and a set bonus for a piece of special equipment from its template's lists.
 * Main attributes come out without repeated positions, either by a rule for lists of four or by
 * TheChoice; the other two picks are single uniform draws.
 */
#include "config/special_equip_template.h"

#include <algorithm>

#include "config/random_num.h"

namespace NsBasic {
namespace {

// An empty list throws through at(0).
int AnyOf(const std::vector<int>& list) {
    return list.at(static_cast<size_t>(RandomNum::GenerateInt(0, static_cast<int>(list.size()))));
}

}  // namespace

std::vector<int> EquipSpecInfo::ChoiceMeta(int num) const {
    std::vector<int> chosen;
    // In a list of four the first entry is always kept. A num of 1 gives it alone, 2 adds one of
    // the other three, and any other value adds two of them.
    if (metaList.size() == 4) {
        chosen.push_back(metaList[0]);
        if (num == 2) {
            chosen.push_back(metaList[static_cast<size_t>(RandomNum::GenerateInt(1, 4))]);
        } else if (num != 1) {
            // Leaving one out gives two different entries with a single draw: 2 keeps positions 0,
            // 1 and 3.
            int left_out = RandomNum::GenerateInt(1, 4);
            for (int k = 1; k < 4; ++k) {
                if (k != left_out) chosen.push_back(metaList[static_cast<size_t>(k)]);
            }
        }
        return chosen;
    }
    for (int position : TheChoice(num, static_cast<int>(metaList.size()))) {
        chosen.push_back(metaList[static_cast<size_t>(position)]);
    }
    return chosen;
}

std::vector<int> EquipSpecInfo::TheChoice(int num, int MaxNum) {
    std::vector<int> drawn;
    // Without this the loop could not end, as there are too few different positions; the caller
    // gets an empty list.
    if (MaxNum < num) return drawn;
    while (static_cast<int>(drawn.size()) < num) {
        int value = RandomNum::GenerateInt(0, MaxNum);
        // Repeats are drawn again, so the positions differ and stay in the order drawn.
        if (std::find(drawn.begin(), drawn.end(), value) == drawn.end()) drawn.push_back(value);
    }
    return drawn;
}

int EquipSpecInfo::ChoiceOneOther() const { return AnyOf(otherList); }

int EquipSpecInfo::GetBatterId() const { return AnyOf(batterList); }

}  // namespace NsBasic
