#include "frame/resource_dict.h"

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace NS_UF {
namespace {

template <class Map, class Load>
typename Map::mapped_type Cached(Map& map, const std::string& path, Load load) {
    auto it = map.find(path);
    if (it == map.end()) it = map.emplace(path, load(path)).first;
    return it->second;
}

engine::Resources& Res() { return engine::Engine::current()->resources(); }

}  // namespace

std::shared_ptr<const engine::Template> ResourceDict::GetResTemplate(const std::string& path) {
    return Cached(TemplateResDic, path, [](const std::string& p) { return Res().templateAt(p); });
}

std::shared_ptr<engine::Sprite> ResourceDict::GetResSprite(const std::string& path) {
    // Sprite paths come from the save and the configuration too: an empty, refused or
    // unreadable one draws nothing, noted once, and never ends the game.
    return Cached(SpriteResDic, path, [](const std::string& p) -> std::shared_ptr<engine::Sprite> {
        try {
            return Res().sprite(p);
        } catch (const engine::Error& e) {
            engine::logWarning(e.what());
            return nullptr;
        }
    });
}

std::shared_ptr<engine::AudioClip> ResourceDict::GetResAudio(const std::string& path) {
    return Cached(AudioResDic, path, [](const std::string& p) { return Res().audioClip(p); });
}

}  // namespace NS_UF
