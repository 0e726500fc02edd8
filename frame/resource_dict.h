#pragma once
// Caches of loaded view templates, sprites and sound clips by resource path.
// A miss is cached too: a missing resource is looked up once and stays missing.
// A sprite or clip path that is refused (empty, absolute, ".."), names no file
// or cannot be read gives null and one warning in the log: those paths come
// from data. Templates still fail loudly.
#include <map>
#include <memory>
#include <string>

#include "engine/engine.h"

namespace NS_UF {

class ResourceDict {
public:
    std::shared_ptr<const engine::Template> GetResTemplate(const std::string& path);
    std::shared_ptr<engine::Sprite> GetResSprite(const std::string& path);
    std::shared_ptr<engine::AudioClip> GetResAudio(const std::string& path);

private:
    std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> TemplateResDic;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> SpriteResDic;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> AudioResDic;
};

}  // namespace NS_UF
