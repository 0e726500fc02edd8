// The save reader over arbitrary bytes: it must never crash, and whatever it
// accepts must write out and read back to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/nrbf/save_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nrbf::ReadResult r = nrbf::ReadStoreData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.data) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    const std::string once = nrbf::WriteStoreData(*r.data);
    nrbf::ReadResult again = nrbf::ReadStoreData(once);
    if (!again.data || nrbf::WriteStoreData(*again.data) != once) std::abort();
    return 0;
}
