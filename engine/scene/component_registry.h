#pragma once
// Component types by name, so that templates and the scene file can name both
// engine widgets and game components ("Image", "Main", "UpLevelLongClick").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/props.h"

namespace engine {

class ComponentRegistry {
  public:
    struct Entry {
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, PropReader&)> configure;
        std::function<bool(const Component&)> matches;
    };

    // Registers T under name; configure reads its properties (none if empty).
    template <class T>
    void add(std::string name, std::function<void(T&, PropReader&)> configure = {}) {
        Entry e;
        e.create = [] { return std::make_unique<T>(); };
        e.configure = [configure](Component& c, PropReader& p) {
            if (configure) configure(static_cast<T&>(c), p);
        };
        e.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        entries_[std::move(name)] = std::move(e);
    }
    const Entry* find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
