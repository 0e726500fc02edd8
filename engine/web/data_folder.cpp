#include "engine/web/data_folder.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <system_error>

namespace engine {
namespace {

// Asks the page to copy the mounted folders to IndexedDB; a request that comes
// while a copy runs is kept and done after it, as the browser allows one at a time.
EM_JS(void, tornqPersistData, (), {
    if (Module.tornqPersistData) Module.tornqPersistData();
});

// What the folder holds, in one number: names, sizes, times and file numbers
// (a rename puts a new file under the old name).
uint64_t folderFingerprint(const std::filesystem::path& folder) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (char c : name) mix(static_cast<unsigned char>(c));
        struct stat st;
        if (::stat(it->path().c_str(), &st) != 0) continue;
        mix(static_cast<uint64_t>(st.st_ino));
        mix(static_cast<uint64_t>(st.st_size));
        mix(static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000ull + static_cast<uint64_t>(st.st_mtim.tv_nsec));
    }
    return h;
}

}  // namespace

std::filesystem::path browserDataFolder() { return "/tornq-data"; }

void persistDataFolderIfChanged(const std::filesystem::path& folder) {
    static uint64_t last = 0;
    static bool first = true;
    const uint64_t now = folderFingerprint(folder);
    if (first) {
        // The folder as loaded from IndexedDB (plus the first frame's writes).
        first = false;
        last = now;
        tornqPersistData();
        return;
    }
    if (now == last) return;
    last = now;
    tornqPersistData();
}

}  // namespace engine
