// The "Date" header reader over arbitrary bytes from the network: it gives a
// date or none and never reads past the text. A date it gives lies within the
// years 1 to 9999 (a leap second at the very end may be one second past).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/platform/clock.h"
#include "state/net/http_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int64_t first = engine::Clock::fromDateTime({1, 1, 1, 0, 0, 0});
    static const int64_t last = engine::Clock::fromDateTime({9999, 12, 31, 23, 59, 59}) + 1;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int referenceYear : {1970, 2024, 2099}) {
        std::optional<int64_t> seconds = ParseHttpDate(text, referenceYear);
        if (seconds && (*seconds < first || *seconds > last)) std::abort();
    }
    return 0;
}
