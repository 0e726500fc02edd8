// The save record: our writer and reader against mono's BinaryFormatter on the
// same full game, and a complete save with the disk write (temporary file,
// fsync, backup link, rename), which the game does after every kill.
//
// The mono figures come from the C# interop fixture, compiled here with mcs
// and timing its own loops after a warm-up; they are reported with manual
// time so that the Time column reads per operation on both sides.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "state/nrbf/save_format.h"
#include "state/save_read_store_data.h"
#include "tests/support/full_game.h"

namespace {

namespace fs = std::filesystem;

const StoreData& FullGame() {
    static const auto game = full_game::Make();
    return *game;
}

const std::string& FullGameBytes() {
    static const std::string bytes = nrbf::WriteStoreData(FullGame());
    return bytes;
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

void BM_ReadFullGame(benchmark::State& state) {
    const std::string& bytes = FullGameBytes();
    for (auto _ : state) {
        nrbf::ReadResult r = nrbf::ReadStoreData(bytes);
        if (!r.data) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.data.get());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadFullGame)->Unit(benchmark::kMicrosecond);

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

// mono's figures for the full game: write_ms, read_ms, bytes. Empty when mono is missing.
const std::map<std::string, double>& MonoFigures() {
    static const std::map<std::string, double> figures = [] {
        std::map<std::string, double> f;
        const fs::path exe = WorkDir() / "tornq.exe";
        const std::string source = std::string(TORNQ_SOURCE_DIR) + "/tests/interop/SaveFixture.cs";
        if (std::system(("mcs -nologo -out:" + exe.string() + " " + source + " >/dev/null 2>&1").c_str()) != 0)
            return f;
        const fs::path file = WorkDir() / "full.data";
        std::ofstream(file, std::ios::binary) << FullGameBytes();
        std::istringstream lines(Run("mono " + exe.string() + " bench " + file.string() + " 200"));
        std::string name;
        double value;
        while (lines >> name >> value) f[name] = value;
        return f;
    }();
    return figures;
}

void MonoFigure(benchmark::State& state, const char* name) {
    const auto& f = MonoFigures();
    if (!f.count(name)) {
        state.SkipWithError("mono or mcs is not installed");
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state) state.SetIterationTime(f.at(name) / 1000.0);
    state.counters["bytes"] = f.at("bytes");
}

void BM_MonoWriteFullGame(benchmark::State& state) { MonoFigure(state, "write_ms"); }
BENCHMARK(BM_MonoWriteFullGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_MonoReadFullGame(benchmark::State& state) { MonoFigure(state, "read_ms"); }
BENCHMARK(BM_MonoReadFullGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
