#pragma once
// A process that saves numbered games the way the game does, serialising each
// and handing it to the save writer's worker, for the checks that kill it at
// random moments. Header-only so that the endurance program can use it too.
#include <atomic>
#include <cstring>
#include <string>
#include <string_view>

#include "state/nrbf/save_format.h"
#include "state/save_read_store_data.h"
#include "state/save_writer.h"
#include "state/store_data.h"

namespace background_saves {

// Shared with the parent (MAP_SHARED memory): the newest game handed over and
// the newest game whose write has completed.
struct Progress {
    std::atomic<long> submitted{0};
    std::atomic<long> completed{0};
};

// Where a record's GoldCoinNum lies in its bytes: it is the only value that
// differs from one numbered game to the next, and it has a fixed size.
inline std::size_t GoldOffset(StoreData& game) {
    const float marker = 8388607.5f;
    const float before = game.GoldCoinNum;
    game.GoldCoinNum = marker;
    const std::string bytes = nrbf::WriteStoreData(game);
    game.GoldCoinNum = before;
    char pattern[4];
    std::memcpy(pattern, &marker, 4);
    return std::string_view(bytes).find(std::string_view(pattern, 4));
}

// Saves games first, first + 1 ... until killed; never returns.
[[noreturn]] inline void SaveUntilKilled(StoreData& game, long first, Progress& progress) {
    const std::size_t goldAt = GoldOffset(game);
    auto writer = state::MakeSaveWriter([&](const std::string& path, std::string_view bytes, std::string& error) {
        float n;
        std::memcpy(&n, bytes.data() + goldAt, 4);
        const bool ok = SaveReadStoreData::WriteSaveFile(path, bytes, error);
        if (ok) progress.completed.store(static_cast<long>(n));
        return ok;
    });
    for (long n = first;; ++n) {
        game.GoldCoinNum = static_cast<float>(n);
        std::string bytes = writer->TakeBuffer();
        nrbf::WriteStoreData(game, bytes);
        progress.submitted.store(n);
        writer->Submit(SaveReadStoreData::SavePath, std::move(bytes));
    }
}

}  // namespace background_saves
