#include "app/version.h"

namespace app {
const char* version() { return TORNQ_VERSION; }
}  // namespace app
