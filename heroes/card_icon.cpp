/*
 * Looks the picture up by path and turns to one fixed background when that look-up gives null.
 */
#include "heroes/card_icon.h"

#include "frame/manager.h"

namespace NsHeroes {

std::shared_ptr<engine::Sprite> CardIcon(const std::string& path) {
    auto& sprites = *NS_UF::Manager::Instance().ResourceDict;
    if (auto sprite = sprites.GetResSprite(path)) return sprite;
    return sprites.GetResSprite("Arts/backgrounds/bk-bk");
}

}  // namespace NsHeroes
