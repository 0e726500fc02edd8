#pragma once
// The frame's components, by the names that view templates and the scene use.
namespace engine {
class ComponentRegistry;
}

namespace NS_UF {
void RegisterFrameComponents(engine::ComponentRegistry& registry);
}
