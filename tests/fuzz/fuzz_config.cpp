// The configuration reader over arbitrary bytes: a damaged text is reported as
// a ConfigError and never crashes or hangs the reader. Any other exception
// escapes and is reported by the fuzzer as a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/config_error.h"
#include "config/read_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        NsBasic::ReadConfig config(text);
    } catch (const NsBasic::ConfigError&) {
    }
    return 0;
}
