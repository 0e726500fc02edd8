// The item bag with every page full (ten pages of 36 pieces, as many material
// stacks): opening the panel (36 slot views made from their template, tab 0
// drawn, laid out in one frame; headless, so nothing is rendered) and the
// arrange button on a shuffled bag.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "config/base_data.h"
#include "config/equip_rolls.h"
#include "config/read_config.h"
#include "items/article_bag_panel.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kPages = NsBasic::BaseData::MaxBagPageNum;

// Appends to both lists and clears neither, so call it once on a new fixture; a second call would
// double the contents.
void FillBag(test_support::GameFixture& game) {
    StoreData& s = game.Data();
    s.EquipBagPageNum = kPages;
    const auto& equips = game.Manager().ReadConfig->EquipGather();
    const auto& bases = equips.EquipBaseList;
    // 10 pages of 36 make 360 entries in each list.
    const int capacity = kPages * NsBasic::BaseData::BagPageSize;
    for (int i = 0; i < capacity; ++i) {
        // Cycles through the base table, which must not be empty or the remainder would divide by
        // zero.
        const auto& base = bases[static_cast<size_t>(i) % bases.size()];
        auto piece = NsBasic::ArticleData::FromRolled(NsBasic::MakeOrdinaryEquip(equips, base, 1 + i % 6, base.name));
        // Locks every seventh piece from the first on: 52 of the 360.
        piece->IsLock = i % 7 == 0;
        piece->num = i % 11;
        s.EquipDataList->push_back(piece);
        auto stack = std::make_shared<NsBasic::ArticleData>();
        // Three ids take turns, so each has 120 separate stacks. Their counts differ, from 1 up to
        // 1 + 359 * 37 = 13284.
        stack->id = 10001 + i % 3;
        stack->num = 1 + (i * 37) % 99999;
        stack->grade = 4;
        stack->price = 20;
        stack->name = "材料";
        stack->icon = "Arts/metrail/10001";
        s.MaterialDataList->push_back(stack);
    }
}

void BM_OpenFullItemBag(benchmark::State& state) {
    test_support::GameFixture game;
    FillBag(game);
    for (auto _ : state) {
        // A new panel each time, so the slot views are made again in every iteration. The pop and
        // the frame after it are timed too: the figure covers a whole open and close.
        game.Push(std::make_shared<NsItems::ArticleBagPanel>());
        game.Frames(1);
        game.Manager().PanelManager->Pop();
        game.Frames(1);
    }
}
BENCHMARK(BM_OpenFullItemBag)->Unit(benchmark::kMicrosecond);

void BM_ArrangeFullItemBag(benchmark::State& state) {
    test_support::GameFixture game;
    FillBag(game);
    auto panel = std::make_shared<NsItems::ArticleBagPanel>();
    // Opened and given its frame before the loop, so only the clicks are measured.
    game.Push(panel);
    game.Frames(1);
    // A fixed seed gives the same series of shuffles each time the function runs, which keeps runs
    // comparable.
    std::mt19937 shuffle(7);
    for (auto _ : state) {
        // Arranging leaves the lists in order, so they are mixed again before each click, off the
        // clock; otherwise later iterations would arrange a bag already arranged. The shuffle
        // swaps only the pointers.
        state.PauseTiming();
        std::shuffle(game.Data().EquipDataList->begin(), game.Data().EquipDataList->end(), shuffle);
        std::shuffle(game.Data().MaterialDataList->begin(), game.Data().MaterialDataList->end(), shuffle);
        state.ResumeTiming();
        panel->ArrangeButtonClick();
    }
}
BENCHMARK(BM_ArrangeFullItemBag)->Unit(benchmark::kMicrosecond);

}  // namespace
