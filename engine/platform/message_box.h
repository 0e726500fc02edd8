#pragma once
// A modal error dialog for faults that stop the game before it can show its
// own screens (a damaged configuration, no font). Headless runs never call it.
#include <string>

namespace engine {

void showErrorDialog(const std::string& title, const std::string& message);

}  // namespace engine
