// What a kill costs the frame when it saves: Manager::Save() as a battle calls
// it after each kill, timed on the calling (main) thread. The record is
// serialised there and handed to the save writer's worker, which writes it
// meanwhile; beside it, the same save written synchronously, as the frame used
// to wait for it. Two records: a rich mid-game one (about 100 KB) and a large
// one (about 1 MB, far more equipment than a bag holds).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "frame/manager.h"
#include "state/nrbf/save_format.h"
#include "state/save_read_store_data.h"
#include "tests/support/full_game.h"

namespace {

namespace fs = std::filesystem;

struct ScratchDir {
    fs::path path = fs::temp_directory_path() / ("tornq_bench_save_frame_" + std::to_string(::getpid()));
    ScratchDir() {
        fs::create_directories(path);
        SaveReadStoreData::SetDataFolder(path.string());
    }
    ~ScratchDir() {
        SaveReadStoreData::FinishSaving();
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::shared_ptr<StoreData> Record(int which) {
    if (which == 0) {
        // Rich: the full game with 40 heroes, 60 pieces in the bag and 300 gem stacks.
        auto game = full_game::Make(60);
        for (std::size_t i = 34; i < game->BagCardData->size(); ++i) (*game->BagCardData)[i] = nullptr;
        game->GemstoneDatas->resize(300);
        return game;
    }
    return full_game::Make(4500);  // large
}

void KillSave(benchmark::State& state, bool background) {
    static const ScratchDir dir;
    NS_UF::Manager::Reset();
    NS_UF::Manager& m = NS_UF::Manager::Instance();
    m.StoreData = Record(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        m.StoreData->GoldCoinNum += 5;  // the kill's gold
        if (background)
            m.Save();
        else if (!SaveReadStoreData::Save(*m.StoreData))
            state.SkipWithError(SaveReadStoreData::LastSaveError().c_str());
    }
    m.FinishSaving();  // after the timed loop
    state.counters["bytes"] = static_cast<double>(nrbf::WriteStoreData(*m.StoreData).size());
    NS_UF::Manager::Reset();
}

void BM_KillSaveMainThread(benchmark::State& state) { KillSave(state, true); }
void BM_KillSaveSynchronous(benchmark::State& state) { KillSave(state, false); }
BENCHMARK(BM_KillSaveMainThread)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KillSaveSynchronous)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
