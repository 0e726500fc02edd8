#pragma once
// Builds node trees from view templates. The tree is built inactive, then
// every node reference is bound, every component's awake() runs, and only then
// is the root switched on, so onEnable sees a finished tree.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resources.h"

namespace engine {

class TemplateBuilder {
  public:
    explicit TemplateBuilder(Resources& resources) : resources_(resources) {}
    std::unique_ptr<Node> instantiate(const Template& t);
    void loadScene(const Template& t, Scene& scene);

  private:
    class FileContext;
    struct Built {
        std::unique_ptr<Node> node;
        bool active = true;  // switched on once attached under an inactive parent
    };

    std::unique_ptr<Node> buildFile(const Template& t, bool& active);
    Built buildNode(const nlohmann::json& j, const std::string& pointer, FileContext& ctx);
    Built buildNested(const nlohmann::json& j, const std::string& pointer, FileContext& ctx);
    void readNodeFields(Node& node, const nlohmann::json& j, const std::string& pointer, FileContext& ctx,
                        Built& built);
    void readRect(Node& node, const nlohmann::json& j, const std::string& pointer, FileContext& ctx);
    void addComponents(Node& node, const nlohmann::json& list, const std::string& pointer, FileContext& ctx);
    void addChildren(Node& node, const nlohmann::json& list, const std::string& pointer, FileContext& ctx);
    void applyOverrides(Built& built, const nlohmann::json& overrides, const std::string& pointer, FileContext& ctx);
    void finish(Node& root, bool active);

    Resources& resources_;
    std::vector<std::string> stack_;   // template paths being built, for recursion
    std::vector<Component*> created_;  // in build order, for awake()
};

}  // namespace engine
