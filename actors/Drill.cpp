/*
 * Gathers the spark particle systems once in Awake and then switches their emission together.
 * Switching on also starts a timed switch-off, and `isOff` marks that one is pending.
 */
#include "actors/Drill.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<Drill> drillRegistration("Drill", [](auto& t) {
    t.Field("effect", &Drill::effect);
});
}  // namespace

void Drill::Awake() {
    if (effect) {
        // Inactive systems are collected too, since the list is not built again later.
        for (engine::ParticleSystem* system :
             effect->GetComponentsInChildren<engine::ParticleSystem>(
                 engine::GameObject::Inactive::Include)) {
            particles.emplace_back(system);
        }
    }
    SetEmission(false);
}

void Drill::OnEffect(bool enable) {
    SetEmission(enable);
    // A pending timer is not restarted: switched on at 0 and again at 0.06 seconds, the sparks
    // still stop at 0.1.
    if (enable && !isOff) (void)StartRoutine(SwitchOff());
}

bool Drill::IsEmitting() const {
    return std::any_of(particles.begin(), particles.end(),
                       [](const auto& system) { return system && system->emitting; });
}

engine::Routine Drill::SwitchOff() {
    isOff = true;
    co_await engine::WaitSeconds(SPARK_SECONDS);
    SetEmission(false);
    isOff = false;
}

void Drill::SetEmission(bool on) {
    for (const auto& system : particles) {
        if (system) system->emitting = on;
    }
}
