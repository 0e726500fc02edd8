/*
 * Weighs red, green and blue into one brightness; below 0.4 the band turns light, otherwise clear.
 * Pure blue gives 0.07 and gets the band.
 */
#include "battle/name_band.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace NsBattle {

void ShowNameBand(engine::Node* band, engine::Color c) {
    auto* image = band ? band->getComponent<engine::Image>() : nullptr;
    if (!image) return;
    const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    image->setColor(luminance < 0.4f ? engine::Color{0.93f, 0.89f, 0.8f, 0.95f} : engine::Color::clear());
}

}  // namespace NsBattle
