#pragma once
// The hero panels' components by the names their view templates use.
namespace engine {
class ComponentRegistry;
}

namespace NsHeroes {

void RegisterHeroComponents(engine::ComponentRegistry& registry);

}  // namespace NsHeroes
