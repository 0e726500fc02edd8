// The save record: our writer and reader against mono's BinaryFormatter on the
// same full game, our reader against it on the rich and the large record too
// (bench/save_records.h), and a complete save with the disk write (temporary
// file, fsync, backup link, rename), which the game does after every kill.
//
// The mono figures come from the C# interop fixture, compiled here with mcs,
// reading the very bytes our reader reads. It times its own loops after a
// warm-up, five rounds of each, and gives the fastest round, as the
// benchmark's own --benchmark_repetitions would give the minimum: one loop on
// a shared machine can be slowed by others by half. They are reported with
// manual time so that the Time column reads per operation on both sides.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "bench/save_records.h"
#include "state/nrbf/save_format.h"
#include "state/save_read_store_data.h"

namespace {

namespace fs = std::filesystem;

const StoreData& FullGame() {
    static const auto game = full_game::Make();
    return *game;
}

enum Record { kFullGame, kRich, kLarge };

// The file of each record, as our writer writes it.
const std::string& RecordBytes(Record which) {
    static const std::string full = nrbf::WriteStoreData(FullGame());
    static const std::string rich = nrbf::WriteStoreData(*bench_records::Rich());
    static const std::string large = nrbf::WriteStoreData(*bench_records::Large());
    return which == kFullGame ? full : which == kRich ? rich : large;
}

// A scratch folder for the save files and the compiled fixture, removed at exit.
struct ScratchDir {
    fs::path path = fs::temp_directory_path() / ("tornq_bench_save_" + std::to_string(::getpid()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& WorkDir() {
    static const ScratchDir dir;
    return dir.path;
}

void BM_WriteFullGame(benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
        out.clear();
        nrbf::WriteStoreData(FullGame(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_WriteFullGame)->Unit(benchmark::kMicrosecond);

// A whole read, the record's destruction included, as a load pays for both.
void Read(benchmark::State& state, Record which) {
    const std::string& bytes = RecordBytes(which);
    for (auto _ : state) {
        nrbf::ReadResult r = nrbf::ReadStoreData(bytes);
        if (!r.data) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.data.get());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Five repetitions and their fastest (the _min row), to set beside mono's fastest round.
void FastestOfFive(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly()
        ->Unit(benchmark::kMicrosecond);
}

void BM_ReadFullGame(benchmark::State& state) { Read(state, kFullGame); }
BENCHMARK(BM_ReadFullGame)->Apply(FastestOfFive);
void BM_ReadRichRecord(benchmark::State& state) { Read(state, kRich); }
BENCHMARK(BM_ReadRichRecord)->Apply(FastestOfFive);
void BM_ReadLargeRecord(benchmark::State& state) { Read(state, kLarge); }
BENCHMARK(BM_ReadLargeRecord)->Apply(FastestOfFive);

void BM_SaveFullGameToDisk(benchmark::State& state) {
    SaveReadStoreData::SetDataFolder(WorkDir().string());
    for (auto _ : state)
        if (!SaveReadStoreData::Save(FullGame())) state.SkipWithError(SaveReadStoreData::LastSaveError().c_str());
}
BENCHMARK(BM_SaveFullGameToDisk)->Unit(benchmark::kMicrosecond);

// ---- mono ----

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        if (::pclose(p) != 0) out.clear();
    }
    return out;
}

const fs::path& MonoFixture() {
    static const fs::path exe = [] {
        const fs::path out = WorkDir() / "tornq.exe";
        const std::string source = std::string(TORNQ_SOURCE_DIR) + "/tests/interop/SaveFixture.cs";
        if (std::system(("mcs -nologo -out:" + out.string() + " " + source + " >/dev/null 2>&1").c_str()) != 0)
            return fs::path();
        return out;
    }();
    return exe;
}

// mono's figures for a record: write_ms, read_ms, bytes (written), read_bytes.
// Empty when mono is missing.
std::map<std::string, double> MonoRun(Record which) {
    std::map<std::string, double> f;
    if (MonoFixture().empty()) return f;
    const std::string& bytes = RecordBytes(which);
    const fs::path file = WorkDir() / ("record" + std::to_string(which) + ".data");
    std::ofstream(file, std::ios::binary) << bytes;
    // About 20 MB read a round: some 95 reads of the full game, under two seconds of mono's.
    const std::size_t n = std::max<std::size_t>(10, (std::size_t{20} << 20) / bytes.size());
    std::istringstream lines(Run("mono " + MonoFixture().string() + " bench " + file.string() + " " +
                                 std::to_string(n) + " 5"));
    std::string name;
    double value;
    while (lines >> name >> value) f[name] = value;
    return f;
}

const std::map<std::string, double>& MonoFigures(Record which) {
    static std::map<Record, std::map<std::string, double>> figures;
    if (!figures.count(which)) figures[which] = MonoRun(which);
    return figures[which];
}

void MonoFigure(benchmark::State& state, Record which, const char* name, const char* bytes) {
    const auto& f = MonoFigures(which);
    if (!f.count(name)) {
        state.SkipWithError("mono or mcs is not installed");
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state) state.SetIterationTime(f.at(name) / 1000.0);
    state.counters["bytes"] = f.at(bytes);
}

void BM_MonoWriteFullGame(benchmark::State& state) { MonoFigure(state, kFullGame, "write_ms", "bytes"); }
BENCHMARK(BM_MonoWriteFullGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_MonoReadFullGame(benchmark::State& state) { MonoFigure(state, kFullGame, "read_ms", "read_bytes"); }
BENCHMARK(BM_MonoReadFullGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
void BM_MonoReadRichRecord(benchmark::State& state) { MonoFigure(state, kRich, "read_ms", "read_bytes"); }
BENCHMARK(BM_MonoReadRichRecord)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
void BM_MonoReadLargeRecord(benchmark::State& state) { MonoFigure(state, kLarge, "read_ms", "read_bytes"); }
BENCHMARK(BM_MonoReadLargeRecord)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
