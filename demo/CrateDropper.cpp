/*
 * Start ties the button to Drop, which instantiates the prefab in the component's own scene and
 * places the copy using the scene's random source. Drop also works when called directly, with no
 * button set.
 */
#include "demo/CrateDropper.h"

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace engine {

namespace {
const TypeRegistration<CrateDropper> crateDropperRegistration("CrateDropper", [](auto& t) {
    t.Field("button", &CrateDropper::button);
    t.Field("sound", &CrateDropper::sound);
    t.Field("prefab", &CrateDropper::prefab);
    t.Field("spread", &CrateDropper::spread);
    t.Field("turn", &CrateDropper::turn);
});
}  // namespace

void CrateDropper::Start() {
    if (!button) return;
    // The button may outlive this component.
    button->onClick.Subscribe([self = Ref<CrateDropper>(this)] {
        if (self) self->Drop();
    });
}

GameObject* CrateDropper::Drop() {
    if (!prefab) return nullptr;
    auto made = Instantiate(scene(), *prefab.asset);
    // Failure returns before the placing and the sound, so a click is heard only for a real drop.
    if (!made) {
        log::Error(gameObject().name() + ": " + made.error().message);
        return nullptr;
    }
    Random& random = scene().random();
    const glm::vec3 from = transform().position();
    Transform& placed = made.value()->transform();
    // With x at 4 and spread 2.5, the copy lands between 1.5 and 6.5.
    placed.SetPosition(from + glm::vec3(random.Range(-spread, spread), 0.0f, 0.0f));
    placed.SetAngleZ(random.Range(-turn, turn));
    if (AudioSource* click = sound.Get()) click->Play();
    return made.value();
}

}  // namespace engine
