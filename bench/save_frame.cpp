// What a kill costs the frame when it saves: Manager::Save() as a battle calls
// it after each kill, timed on the calling (main) thread. The record is
// serialised there and handed to the save writer's worker, which writes it
// meanwhile; beside it, the same save written synchronously, as the frame used
// to wait for it. Two records (bench/save_records.h): a rich mid-game one and a
// large one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "bench/save_records.h"
#include "frame/manager.h"
#include "state/nrbf/save_format.h"
#include "state/save_read_store_data.h"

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

std::shared_ptr<StoreData> Record(int which) { return which == 0 ? bench_records::Rich() : bench_records::Large(); }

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
