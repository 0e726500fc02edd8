#pragma once
// Helpers for the gem panel tests on the running game: gems of the game's
// kinds (0 攻击, 1 防御, 2 血量, 3 力量, 4 智力), a bag filled to its limit,
// and the texts of a view.
#include <memory>
#include <string>
#include <vector>

#include "heroes/gemstone_detail_panel.h"
#include "tests/support/game_fixture.h"

namespace gem_panels {

inline std::shared_ptr<GemstoneData> Gem(int id, int level, int num) {
    return NsHeroes::GemstoneDetailPanel::NewGem(level, id, num);
}

inline std::vector<std::shared_ptr<GemstoneData>>& Bag(test_support::GameFixture& game) {
    return *game.Data().GemstoneDatas;
}

// Stacks of 血量宝石 from level 100 up until the bag holds 601 and takes no
// new stack; none of a small level is there to merge into.
inline void FillBag(test_support::GameFixture& game) {
    for (int level = 100; Bag(game).size() < 601; ++level) Bag(game).push_back(Gem(2, level, 1));
}

// The (id, level, num) of each stack in the bag, in order.
inline std::vector<std::vector<int>> Stacks(const std::vector<std::shared_ptr<GemstoneData>>& bag) {
    std::vector<std::vector<int>> out;
    for (const auto& g : bag) out.push_back(g ? std::vector<int>{g->id, g->level, g->num} : std::vector<int>{});
    return out;
}

}  // namespace gem_panels
