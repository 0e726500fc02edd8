#pragma once
// Reads a component's properties from its JSON object in a template. Every
// fault names the file, the JSON pointer and what is wrong; keys nobody read
// are reported by finish(), so a misspelt property does not go unnoticed.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/error.h"
#include "engine/core/geometry.h"

namespace engine {

class Node;
class Resources;
struct Sprite;
struct AudioClip;

// What the template builder offers to property readers.
class PropContext {
  public:
    virtual ~PropContext() = default;
    virtual const std::string& file() const = 0;
    virtual Resources* resources() = 0;
    // Binds a node path relative to `from` once the whole template is built.
    virtual void deferNodeRef(Node& from, std::string path, std::string pointer, std::function<void(Node&)> bind) = 0;
};

// "FILE: POINTER: FAULT", the one form of every template error.
std::string templateError(std::string_view file, std::string_view pointer, std::string_view fault);
std::string jsonPointerAppend(std::string_view pointer, std::string_view key);
std::string jsonTypeName(const nlohmann::json& value);

class PropReader {
  public:
    PropReader(const nlohmann::json& object, std::string pointer, PropContext& context, Node& node);

    Node& node() const { return node_; }
    PropContext& context() const { return context_; }
    bool has(std::string_view key) const;

    // Each read leaves `out` alone when the key is absent and returns false.
    bool read(std::string_view key, float& out);
    bool read(std::string_view key, int& out);
    bool read(std::string_view key, bool& out);
    bool read(std::string_view key, std::string& out);
    bool read(std::string_view key, Vec2& out);
    bool read(std::string_view key, Color& out);
    bool read(std::string_view key, std::array<float, 4>& out);
    template <class E>
    bool readEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string text;
        if (!read(key, text)) return false;
        std::string allowed;
        for (auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return true;
            }
            allowed += allowed.empty() ? "" : ", ";
            allowed += name;
        }
        fail(key, "unknown value '" + text + "' (one of: " + allowed + ")");
    }
    // A sprite or clip by resource path; null in JSON clears it. A missing file
    // leaves it null with a warning, as drawing can go on without it.
    bool readSprite(std::string_view key, std::shared_ptr<Sprite>& out);
    bool readClip(std::string_view key, std::shared_ptr<AudioClip>& out);
    // A node of the same template by a path relative to this node ("..", "."
    // and names); bound after the template is built, a bad path is an error.
    // bind may throw Error with a fault ("has no ToggleGroup"): it is reported
    // at this property.
    bool readNodeRef(std::string_view key, std::function<void(Node&)> bind);
    // The raw value (marked as read), or null when absent.
    const nlohmann::json* raw(std::string_view key);

    [[noreturn]] void fail(std::string_view key, std::string_view fault) const;
    // Unknown keys are an error.
    void finish() const;

  private:
    [[noreturn]] void failType(std::string_view key, std::string_view expected, const nlohmann::json& got) const;

    const nlohmann::json& object_;
    std::string pointer_;
    PropContext& context_;
    Node& node_;
    std::set<std::string, std::less<>> used_;
};

}  // namespace engine
