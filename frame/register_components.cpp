/*
 * Registers three component classes under fixed strings; renaming a class must leave its string
 * alone, since templates and the scene refer to it.
 */
#include "frame/register_components.h"

#include "engine/scene/component_registry.h"
#include "frame/image_scroller.h"
#include "frame/main_component.h"
#include "frame/up_level_long_click.h"

namespace NS_UF {

void RegisterFrameComponents(engine::ComponentRegistry& registry) {
    registry.add<Main>("Main");
    registry.add<UpLevelLongClick>("UpLevelLongClick");
    registry.add<ImageScroller>("ImageScroller");
}

}  // namespace NS_UF
