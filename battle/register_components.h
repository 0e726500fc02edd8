#pragma once
// The battle's components, by the names the view templates use.
namespace engine {
class ComponentRegistry;
}

namespace NsBattle {
void RegisterBattleComponents(engine::ComponentRegistry& registry);
}
