#pragma once
// Resources by relative path under one root folder:
//   text "config"                   -> ROOT/config.txt
//   template "Prefabs/Panel/X"      -> ROOT/Prefabs/Panel/X.json
//   sprite "Arts/bullet/pb1"        -> ROOT/Arts/bullet/pb1.png
//   clip "Arts/Audio/点击声"        -> ROOT/Arts/Audio/点击声.wav (or .ogg)
// A path that is absolute or climbs out of the root is refused (Error naming
// it). A missing file gives null; a damaged one throws an Error that names
// the file, the place and the fault.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/audio_clip.h"
#include "engine/resources/sprite.h"
#include "engine/scene/component_registry.h"

namespace engine {

class Node;
class Scene;

// A parsed view template (or scene file).
struct Template {
    std::string path;  // "Prefabs/Panel/StartPanel"
    std::string file;  // "Prefabs/Panel/StartPanel.json", as errors name it
    nlohmann::json json;
};

class Resources {
  public:
    // The engine's widgets are registered; the game adds its own components.
    explicit Resources(std::filesystem::path root);
    ~Resources();

    const std::filesystem::path& root() const { return root_; }
    ComponentRegistry& registry() { return registry_; }

    std::optional<std::string> text(std::string_view path);
    std::shared_ptr<const Template> templateAt(std::string_view path);
    std::shared_ptr<Sprite> sprite(std::string_view path);
    std::shared_ptr<AudioClip> audioClip(std::string_view path);

    // Builds the template's node tree; null when the template does not exist.
    std::unique_ptr<Node> instantiate(std::string_view path);
    // Adds the roots listed by a scene file ({"roots": [...]}) to the scene.
    // False when the file does not exist.
    bool loadScene(std::string_view path, Scene& scene);

    // Throws Error unless the path is relative and stays inside the root.
    static void checkPath(std::string_view path);
    // ROOT/path + extension, after checkPath.
    std::filesystem::path fileFor(std::string_view path, std::string_view extension) const;

  private:
    std::filesystem::path root_;
    ComponentRegistry registry_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

// Registers the engine's own components (Image, Text, Button ...).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
