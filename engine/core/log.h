#pragma once
// Warnings that do not stop play (a sprite a template names is missing).
#include <functional>
#include <string_view>

namespace engine {

void logWarning(std::string_view message);
// Tests capture warnings here; an empty sink restores stderr.
void setWarningSink(std::function<void(std::string_view)> sink);

}  // namespace engine
