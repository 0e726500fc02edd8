/*
 * Registers CardScript under the name that view templates use for it.
 */
#include "heroes/register_hero_components.h"

#include "engine/scene/component_registry.h"
#include "heroes/card_script.h"

namespace NsHeroes {

void RegisterHeroComponents(engine::ComponentRegistry& registry) { registry.add<CardScript>("CardScript"); }

}  // namespace NsHeroes
