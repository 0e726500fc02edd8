/*
 * Routes warnings to one process-wide replaceable callback, falling back to stderr.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}

}  // namespace

void logWarning(std::string_view message) {
    if (sink()) {
        sink()(message);
        return;
    }
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "warning: %.*s\n", int(message.size()), message.data());
}

void setWarningSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace engine
