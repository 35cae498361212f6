/*
 * Cuts holes into one destructible ground in two ways. A routine begun in Start makes an optional
 * slice and then a crater per interval, taking the listed targets before random ones. Update
 * follows the pointer, stamping a crater on a press and drilling along the drag until release.
 * Craters and the slice end in Show, which plays the dust and sound.
 */
#include "demo/CraterStamper.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "platform/ui/UiInput.h"

namespace engine {

namespace {

const TypeRegistration<CraterStamper> craterStamperRegistration("CraterStamper", [](auto& t) {
    t.Field("ground", &CraterStamper::ground);
    t.Field("dust", &CraterStamper::dust);
    t.Field("sound", &CraterStamper::sound);
    t.Field("interval", &CraterStamper::interval);
    t.Field("radius", &CraterStamper::radius);
    t.Field("drillRadius", &CraterStamper::drillRadius);
    t.Field("dustCount", &CraterStamper::dustCount);
    t.Field("slice", &CraterStamper::slice);
    t.Field("sliceRadius", &CraterStamper::sliceRadius);
    t.Field("targets", &CraterStamper::targets);
    t.Field("randomRange", &CraterStamper::randomRange);
});

// How far down a target above the ground looks for the surface, and in what steps.
constexpr float SURFACE_SEARCH = 20.0f;
constexpr float SURFACE_STEP = 1.0f / 64.0f;

}  // namespace

void CraterStamper::Start() {
    (void)StartRoutine(Dig());
}

Routine CraterStamper::Dig() {
    // A slice needs at least two points to form a line; it is cut once, before the endless crater
    // loop.
    if (slice.size() >= 2) {
        co_await WaitSeconds(interval);
        Slice();
    }
    while (true) {
        co_await WaitSeconds(interval);
        // A target with no ground beneath it is used up without a crater, and the loop waits for
        // the next interval.
        if (auto point = CraterPoint(NextTarget())) Crater(*point);
    }
}

glm::vec2 CraterStamper::NextTarget() {
    if (m_next < targets.size()) return targets[m_next++];
    // Starts at height 10, so the downward search covers heights from 10 to just above -10.
    return {scene().random().Range(randomRange.x, randomRange.y), SURFACE_SEARCH / 2.0f};
}

std::optional<glm::vec2> CraterStamper::CraterPoint(glm::vec2 target) const {
    if (!ground) return std::nullopt;
    if (ground->IsSolid(target)) return target;
    // Only air above the ground gets here. The search samples at most 1280 heights, 20 units at 64
    // per unit, and stops at the first solid one.
    for (float y = target.y; y > target.y - SURFACE_SEARCH; y -= SURFACE_STEP) {
        if (ground->IsSolid({target.x, y})) return glm::vec2(target.x, y);
    }
    return std::nullopt;
}

void CraterStamper::Crater(glm::vec2 point) {
    if (!ground) return;
    ground->Stamp(point, radius);
    Show(point);
}

void CraterStamper::Slice() {
    if (!ground || slice.empty()) return;
    ground->BeginDrill(sliceRadius);
    for (const glm::vec2& point : slice) ground->DrillTo(point);
    ground->EndDrill();
    // The burst sits midway between the two end points: (0, 0) and (4, 2) give (2, 1).
    Show((slice.front() + slice.back()) * 0.5f);
}

void CraterStamper::Show(glm::vec2 point) {
    if (ParticleSystem* burst = dust.Get()) {
        burst->transform().SetPosition(glm::vec3(point, 0.0f));
        burst->Emit(dustCount);
    }
    if (AudioSource* bang = sound.Get()) bang->Play();
}

void CraterStamper::Update() {
    const Camera* camera = Camera::Main(scene());
    if (!ground || !camera) return;
    // Presses the UI took never reach the world's stream.
    for (const PointerEvent& event : UiInput::WorldEvents()) {
        const glm::vec2 world(camera->ScreenToWorldPoint(event.position));
        // The first pointer down owns the drill until its own release; presses by others meanwhile
        // match no branch and are ignored.
        if (event.type == PointerEvent::Type::Down && !m_drillingPointer) {
            Crater(world);
            m_drillingPointer = event.id;
            ground->BeginDrill(drillRadius);
            ground->DrillTo(world);
        } else if (m_drillingPointer == event.id && event.type == PointerEvent::Type::Move) {
            ground->DrillTo(world);
        } else if (m_drillingPointer == event.id && event.type == PointerEvent::Type::Up) {
            ground->EndDrill();
            m_drillingPointer.reset();
        }
    }
}

}  // namespace engine
