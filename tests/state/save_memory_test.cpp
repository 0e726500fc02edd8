// Hostile saves made to exhaust memory: the reader refuses them for what they
// are, within a fixed bound, instead of allocating gigabytes first (where the
// system kills the game for memory, the file is never kept aside and every
// start dies the same way).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "state/nrbf/save_format.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Header() {
    std::string b(1, '\0');
    for (int32_t v : {1, -1, 1, 0}) b.append(reinterpret_cast<const char*>(&v), 4);
    return b;
}
void I32(std::string& b, int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); }

// Object arrays as long as the bytes left allow, filled by two-byte null runs of 255.
std::string NullRuns(std::size_t size) {
    std::string b = Header();
    for (int32_t id = 2; b.size() + 64 < size; ++id) {
        const std::size_t left = size - b.size() - 9;
        const auto n = static_cast<int32_t>(std::min((left / 2 - 8) * 255, left * 4));
        b += '\x10';
        I32(b, id);
        I32(b, n);
        for (int32_t k = n; k > 0 && b.size() + 2 < size; k -= 255) {
            b += '\x0d';
            b += static_cast<char>(std::min(k, 255));
        }
    }
    return b;
}

// Six-byte empty strings, each an object, with ids spread out.
std::string EmptyStrings(std::size_t size, int32_t step) {
    std::string b = Header();
    for (int32_t id = 2; b.size() + 6 < size; id += step) {
        b += '\x06';
        I32(b, id);
        b += '\0';
    }
    return b;
}

long VirtualBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

TEST(SaveMemory, HostileFilesAreRefusedWithinABoundOfMemory) {
    if (kSanitized) GTEST_SKIP() << "the sanitizer's shadow memory counts against any address-space limit";
    constexpr std::size_t kMiB = 1 << 20;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"null runs, 1 MiB", NullRuns(kMiB)},
        {"null runs, 16 MiB", NullRuns(16 * kMiB)},
        {"empty strings, 16 MiB", EmptyStrings(16 * kMiB, 1)},
        {"empty strings with spread ids, 16 MiB", EmptyStrings(16 * kMiB, 3)},
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The reader may use 100 MB beyond what the process holds already.
            const rlim_t limit = static_cast<rlim_t>(VirtualBytes()) + (rlim_t{100} << 20);
            rlimit r{limit, limit};
            setrlimit(RLIMIT_AS, &r);
            const nrbf::ReadResult result = nrbf::ReadStoreData(c.bytes);
            const bool refused = !result.data && !result.error.empty();
            const bool outOfMemory = result.error.find("more memory than there is") != std::string::npos;
            _exit(refused && !outOfMemory ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.what << ": not refused within 100 MB (status " << status << ")";
    }
}

}  // namespace
