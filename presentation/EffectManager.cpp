#include "presentation/EffectManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"

namespace {
const engine::TypeRegistration<EffectManager> registration("EffectManager");
const glm::vec3 WARM_UP_POSITION{1000.0f, 1000.0f, 1000.0f};
}  // namespace

void EffectManager::LoadeEffects() {
    const auto folder = engine::DataFolder() / "Prefab" / "Effect";
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") paths.push_back("Prefab/Effect/" + entry.path().stem().string());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        auto copy = engine::Instantiate(scene(), path, &gameObject());
        if (!copy) {
            engine::log::Error(copy.error().message);
            continue;
        }
        (*copy)->SetActive(false);
        (*copy)->transform().SetPosition(WARM_UP_POSITION);
        loadEffects.emplace_back(*copy);
    }
    (void)StartRoutine(RemoveWarmUps());
}

engine::Routine EffectManager::RemoveWarmUps() {
    co_await engine::WaitSeconds(WARM_UP_SECONDS);
    for (const auto& effect : loadEffects) {
        if (engine::GameObject* o = effect.Get()) scene().Destroy(*o);
    }
    loadEffects.clear();
}
