/*
 * Looks component types up by name in a sorted map, so names() lists them in sorted order.
 */
#include "engine/scene/component_registry.h"

namespace engine {

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
    auto it = entries_.find(name);
    // Null means an unknown name; otherwise the pointer refers to the map's own entry.
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

}  // namespace engine
