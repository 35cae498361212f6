#include "presentation/ResourceManager.h"

#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<ResourceManager> registration("ResourceManager");
}  // namespace
