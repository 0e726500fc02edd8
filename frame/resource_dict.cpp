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

// Picture and sound paths come from data (the save, the configuration): one
// that is refused, names no file or cannot be read is nothing to draw or play,
// logged once (misses are cached), and never ends the game.
template <class Load>
auto FromData(const std::string& path, const char* what, Load load) -> decltype(load(path)) {
    try {
        engine::Resources::checkPath(path);
        auto found = load(path);
        if (!found) engine::logWarning(std::string(what) + " \"" + path + "\" names no file");
        return found;
    } catch (const engine::Error& e) {
        engine::logWarning(std::string(what) + " " + e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<const engine::Template> ResourceDict::GetResTemplate(const std::string& path) {
    return Cached(TemplateResDic, path, [](const std::string& p) { return Res().templateAt(p); });
}

std::shared_ptr<engine::Sprite> ResourceDict::GetResSprite(const std::string& path) {
    return Cached(SpriteResDic, path,
                  [](const std::string& p) { return FromData(p, "picture", [](auto& q) { return Res().sprite(q); }); });
}

std::shared_ptr<engine::AudioClip> ResourceDict::GetResAudio(const std::string& path) {
    return Cached(AudioResDic, path, [](const std::string& p) {
        return FromData(p, "sound", [](auto& q) { return Res().audioClip(q); });
    });
}

}  // namespace NS_UF
