// Draws a picture from its expanded recipe: {"size", "space", "layers"}.
// Every layer kind and its keys are described in tools/artgen/README.md.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/colour.h"
#include "tools/artgen/font.h"
#include "tools/artgen/json_util.h"

namespace artgen {

struct RenderContext {
    const Palette& palette;
    Font& font;
};

// Throws ValueError naming the layer and the fault.
Canvas renderPicture(const Json& picture, RenderContext& context);

}  // namespace artgen
