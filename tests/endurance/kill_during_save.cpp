// The kill-during-save loop, run on demand (a few seconds for 500 kills):
//
//   build/tests/kill_during_save [ROUNDS]   (default 500)
//
// A writer saves numbered games as fast as it can and is killed with SIGKILL
// at a random moment, ROUNDS times. After every kill the save on disk must be
// the game being saved or the one before it, complete; once two saves have
// happened there must be a complete backup, the save before or the same one.
// Then ROUNDS more kills of a writer that saves as the game does, through the
// save writer's worker: the save must be complete, no older than the last
// write that completed and no newer than the last game handed over.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "state/nrbf/save_format.h"
#include "state/save_read_store_data.h"
#include "tests/support/background_saves.h"
#include "tests/support/full_game.h"

namespace {

namespace fs = std::filesystem;

// The game number in the file at path, or -1 when it does not read.
long GameIn(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    nrbf::ReadResult r = nrbf::ReadStoreData(bytes.str());
    return r.data ? static_cast<long>(r.data->GoldCoinNum) : -1;
}

int Fail(int round, const char* what, long found, long attempted) {
    std::fprintf(stderr, "round %d: %s (found game %ld, the writer was saving game %ld)\n", round, what, found,
                 attempted);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    const fs::path dir = fs::temp_directory_path() / ("tornq_kill_during_save_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveReadStoreData::SetDataFolder(dir.string());

    // The number of the game the writer is saving, shared with the writer.
    auto* saving = static_cast<std::atomic<long>*>(
        mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (saving == MAP_FAILED) return 2;
    new (saving) std::atomic<long>(0);

    auto game = full_game::Make();  // a big record, so that kills land inside writes
    game->GoldCoinNum = 0;
    const auto start = std::chrono::steady_clock::now();
    if (!SaveReadStoreData::Save(*game)) return 2;
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> delay(0, 4 * saveTime + 1000);

    long last = 0;
    int hits = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) {
            for (long n = last + 1;; ++n) {
                saving->store(n);
                game->GoldCoinNum = static_cast<float>(n);
                SaveReadStoreData::Save(*game);
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const long attempted = saving->load();
        const long saved = GameIn(SaveReadStoreData::SavePath);
        if (saved < 0) return Fail(round, "the save does not read", saved, attempted);
        if (saved != attempted && saved != attempted - 1)
            return Fail(round, "the save is neither the newest nor the previous game", saved, attempted);
        if (saved >= 1) {  // game 0 and game 1 have been saved
            const long backup = GameIn(SaveReadStoreData::BackupPath());
            if (backup < 0) return Fail(round, "there is no complete backup", backup, attempted);
            if (backup != saved && backup != saved - 1)
                return Fail(round, "the backup is not the save before", backup, attempted);
        }
        hits += saved != last;
        last = saved;
        saving->store(last);
    }
    std::printf(
        "%d kills: the save was always the newest or the previous game, the backup always complete; "
        "the game on disk moved on before %d of them\n",
        rounds, hits);

    auto* progress = static_cast<background_saves::Progress*>(
        mmap(nullptr, sizeof(background_saves::Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (progress == MAP_FAILED) return 2;
    new (progress) background_saves::Progress;
    hits = 0;
    for (int round = 0; round < rounds; ++round) {
        progress->submitted = progress->completed = last;
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) background_saves::SaveUntilKilled(*game, last + 1, *progress);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const long saved = GameIn(SaveReadStoreData::SavePath);
        const long handed = progress->submitted.load();
        if (saved < 0) return Fail(round, "the save does not read", saved, handed);
        if (saved < progress->completed.load())
            return Fail(round, "the save is older than the last completed write", saved, handed);
        if (saved > handed) return Fail(round, "the save is a game never handed over", saved, handed);
        if (GameIn(SaveReadStoreData::BackupPath()) < 0) return Fail(round, "there is no complete backup", -1, handed);
        hits += saved != last;
        last = saved;
    }
    fs::remove_all(dir);
    std::printf(
        "%d kills of background saves: the save was always whole, never older than the last completed write, "
        "the backup always complete; the game on disk moved on before %d of them\n",
        rounds, hits);
    return 0;
}
