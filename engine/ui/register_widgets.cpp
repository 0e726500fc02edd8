#include "engine/resources/resources.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& /*registry*/) {}

}  // namespace engine
