// The role bag with a full team and a full bag: opening the panel (six team
// and eight bag card views made from their template, laid out in one frame) and
// a sort of the whole bag with the page redrawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "config/read_config.h"
#include "heroes/role_bag_panel.h"
#include "tests/support/game_fixture.h"

namespace {

void FillTeamAndBag(test_support::GameFixture& game) {
    NsHeroes::RoleBagPanel::InitStoreCardDatas();
    const auto& cards = game.Manager().ReadConfig->CardDataGather().BaseCardDic;
    int n = 0;
    auto hero = [&] {
        auto it = cards.begin();
        std::advance(it, n % static_cast<int>(cards.size()));
        auto h = std::make_shared<NsBasic::CardData>(it->second);
        h->level = (n * 7) % 61;
        ++n;
        return h;
    };
    for (auto& slot : *game.Data().UseCardDatas) slot = hero();
    for (auto& slot : *game.Data().BagCardData) slot = hero();
    game.Data().RoleBagPageNum = 10;
}

void BM_OpenRoleBag(benchmark::State& state) {
    test_support::GameFixture game;
    FillTeamAndBag(game);
    for (auto _ : state) {
        game.Push(std::make_shared<NsHeroes::RoleBagPanel>());
        game.Frames(1);
        game.Manager().PanelManager->Pop();
        game.Frames(1);
    }
}
BENCHMARK(BM_OpenRoleBag)->Unit(benchmark::kMicrosecond);

void BM_SortRoleBag(benchmark::State& state) {
    test_support::GameFixture game;
    FillTeamAndBag(game);
    auto panel = std::make_shared<NsHeroes::RoleBagPanel>();
    game.Push(panel);
    game.Frames(1);
    bool byGrade = true;
    for (auto _ : state) {
        // Alternating keeps every pass a real reordering.
        byGrade ? panel->ArrangementByGradeClick() : panel->ArrangementByLevelClick();
        byGrade = !byGrade;
    }
}
BENCHMARK(BM_SortRoleBag)->Unit(benchmark::kMicrosecond);

}  // namespace
