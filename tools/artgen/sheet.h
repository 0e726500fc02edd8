// A contact sheet: every picture scaled into a labelled cell, on a checker
// board so that transparency shows, for looking the whole art set over.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/font.h"

namespace artgen {

Canvas makeSheet(const std::vector<std::pair<std::string, Canvas>>& pictures, Font& font);

}  // namespace artgen
