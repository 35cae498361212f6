#include "presentation/SoundManager.h"

#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<SoundManager> registration("SoundManager");
}  // namespace
