#pragma once
// A fighter's name keeps its grade colour; when that colour is dark (blue,
// purple, red on the dark field) a light band behind it keeps it readable.
#include "engine/core/color.h"

namespace engine {
class Node;
}

namespace NsBattle {

// Shows or hides the band `band` (an image) for a name drawn in `colour`.
void ShowNameBand(engine::Node* band, engine::Color colour);

}  // namespace NsBattle
