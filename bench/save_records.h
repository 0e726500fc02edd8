#pragma once
// The save records the save benchmarks measure, beside the tests' full game
// (about 220 KB): a rich mid-game one (about 100 KB) and a large one (about
// 1 MB, far more equipment than a bag holds).
#include <memory>

#include "state/store_data.h"
#include "tests/support/full_game.h"

namespace bench_records {

// The full game with 40 heroes, 60 pieces in the bag and 300 gem stacks.
inline std::shared_ptr<StoreData> Rich() {
    auto game = full_game::Make(60);
    for (std::size_t i = 34; i < game->BagCardData->size(); ++i) (*game->BagCardData)[i] = nullptr;
    game->GemstoneDatas->resize(300);
    return game;
}

inline std::shared_ptr<StoreData> Large() { return full_game::Make(4500); }

}  // namespace bench_records
