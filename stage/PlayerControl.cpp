#include "stage/PlayerControl.h"

#include <algorithm>

#include "game/LaunchOptions.h"
#include "platform/app/Service.h"
#include "platform/assets/SceneList.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "stage/GameManager.h"

namespace {

const engine::TypeRegistration<PlayerControl> registration("PlayerControl");

// The start-up scene's driver knows; the other scenes have none, and go by
// the command line.
bool DebugMode() {
    if (GameManager::IsInstance()) return GameManager::instance()->IsDebugMode();
    const auto* options = engine::Service<const app::LaunchOptions>::Get();
    return options && options->debug;
}

}  // namespace

int PlayerControl::NextScene(int active, int count) {
    const int cycled = std::min(count, LAST_SCENE + 1);
    if (active < 0 || active >= cycled) return -1;
    return active + 1 < cycled ? active + 1 : 0;
}

void PlayerControl::Awake() {
    if (s_current && s_current.Get() != this) {
        scene().DestroyImmediate(gameObject());
        return;
    }
    s_current = this;
}

void PlayerControl::Start() {
    // Only roots outlive a scene change; moved here, out of the walk that
    // activates the scene.
    gameObject().SetParent(nullptr);
    scene().SurviveSceneChange(gameObject());
}

void PlayerControl::Update() {
    if (!engine::Engine::Current().input().GetKey(engine::Key::Space) || !DebugMode()) return;
    engine::SceneList* scenes = engine::Service<engine::SceneList>::Get();
    if (!scenes) return;
    const int next = NextScene(scenes->activeBuildIndex(), scenes->count());
    if (next >= 0) scenes->LoadScene(scene(), next);
}
