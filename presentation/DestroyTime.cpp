/*
 * Makes the component and its wait time known to the type registry; Start launches a routine that
 * sleeps for that time and then destroys the object.
 */
#include "presentation/DestroyTime.h"

#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"

namespace {
const engine::TypeRegistration<DestroyTime> destroyTimeRegistration("DestroyTime", [](auto& t) {
    t.Field("waitTime", &DestroyTime::waitTime);
});
}  // namespace

void DestroyTime::Start() {
    (void)StartRoutine(DestroyAfter(waitTime));
}

engine::Routine DestroyTime::DestroyAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    scene().Destroy(gameObject());
}
