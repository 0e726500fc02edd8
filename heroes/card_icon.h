#pragma once
// A hero card's picture, drawn on the dark empty picture while the card's own
// picture is missing, so that a card never shows a bare white box.
#include <memory>
#include <string>

#include "engine/resources/sprite.h"

namespace NsHeroes {

std::shared_ptr<engine::Sprite> CardIcon(const std::string& path);

}  // namespace NsHeroes
