/*
 * Gives callers the version text without showing them the macro behind it.
 */
#pragma once

namespace app {
const char* version();
}
