/*
 * Empties and refills the object's particle systems when it is enabled; clearing has to come
 * first, or it would remove the new burst as well.
 */
#include "presentation/ParticleBurst.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"

namespace {
const engine::TypeRegistration<ParticleBurst> particleBurstRegistration(
    "ParticleBurst", [](auto& t) { t.Field("count", &ParticleBurst::count); });
}  // namespace

void ParticleBurst::OnEnable() {
    for (engine::ParticleSystem* particles : gameObject().GetComponents<engine::ParticleSystem>()) {
        particles->Clear();
        particles->Emit(count);
    }
}
