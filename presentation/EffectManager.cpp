/*
 * Finds an effect for each request, plays it and takes it back. CreateEffect looks up the type's
 * entry, takes an idle effect from the pool or spawns one, and lists it as playing; Effect's own
 * timer later calls ReleaseEffect, which pools it and strikes it off the list. The warm-up copies
 * live in a separate list and do not enter the pools.
 */
#include "presentation/EffectManager.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/BuildSwitches.h"
#include "platform/app/Service.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"

namespace {
const engine::TypeRegistration<EffectManager> effectManagerRegistration(
    "EffectManager", [](auto& t) { t.Field("m_effectList", &EffectManager::m_effectList); });
const glm::vec3 WARM_UP_POSITION{1000.0f, 1000.0f, 1000.0f};

bool IsBlood(EffectType effectType) {
    return effectType == EffectType::BloodExplosion || effectType == EffectType::BloodDrip;
}
}  // namespace

Effect* EffectManager::CreateEffect(engine::GameObject* parent, EffectType effectType,
                                    glm::vec3 pos, EffectSpace space, EffectAttach attach,
                                    float duration) {
    // The China build shows no blood.
    const BuildSwitches* switches = engine::Service<const BuildSwitches>::Get();
    // When no switches are registered, blood is shown.
    if (IsBlood(effectType) && switches && switches->IsChina()) return nullptr;
    // The first entry of a type wins; a duplicate further down is not reached.
    auto entry = std::find_if(
        m_effectList.begin(), m_effectList.end(),
        [effectType](const EffectData& data) { return data.effectType == effectType; });
    if (entry == m_effectList.end()) {
        engine::log::Error("Effect is null : " + std::string(NameOf(effectType)));
        return nullptr;
    }
    // Written into the entry itself: after a call with 2.5, a later call with 0 also plays for 2.5
    // seconds.
    if (duration > 0.0f) entry->duration = duration;

    Effect* effect = m_effectDictionary.Take(effectType);
    if (!effect) effect = Spawn(*entry, parent);
    if (!effect) return nullptr;
    if (parent) {
        effect->Play(*entry, *parent, pos, space, attach);
        m_PlayEffectList.emplace_back(effect);
    } else {
        // The type is passed along because an effect that has not been played yet would report the
        // default one.
        ReturnToPool(*effect, effectType);
    }
    return effect;
}

void EffectManager::ReleaseEffect(Effect& effect) {
    ReturnToPool(effect, effect.EffectType());
    std::erase(m_PlayEffectList, engine::Ref<Effect>(&effect));
}

void EffectManager::ReleaseAllEffect() {
    for (const auto& playing : m_PlayEffectList) {
        // ReleaseEffect would erase from the list this loop is walking, so effects are pooled
        // directly and the list is cleared afterwards.
        if (Effect* effect = playing.Get()) ReturnToPool(*effect, effect->EffectType());
    }
    m_PlayEffectList.clear();
}

Effect* EffectManager::Spawn(const EffectData& entry, engine::GameObject* parent) {
    if (!entry.effectAsset) {
        engine::log::Error("Effect has no asset : " + std::string(NameOf(entry.effectType)));
        return nullptr;
    }
    auto copy = engine::Instantiate(scene(), *entry.effectAsset.asset, parent);
    if (!copy) {
        engine::log::Error(copy.error().message);
        return nullptr;
    }
    auto* effect = (*copy)->GetComponent<Effect>();
    if (!effect) {
        engine::log::Error(entry.effectAsset.path + ": the effect's root has no Effect");
        // The copy is already in the scene, so it is removed here rather than left behind unused.
        scene().DestroyImmediate(**copy);
        return nullptr;
    }
    // Hidden until it is played, so that it first appears where it is placed:
    // showing it again restarts its particles there.
    (*copy)->SetActive(false);
    return effect;
}

void EffectManager::ReturnToPool(Effect& effect, EffectType effectType) {
    m_effectDictionary.Add(effectType, effect);
    effect.gameObject().SetActive(false);
    // Under the manager, an idle effect is not lost when its former parent is destroyed.
    effect.gameObject().SetParent(&gameObject(), engine::GameObject::Keep::World);
}

void EffectManager::LoadeEffects() {
    const auto folder = engine::DataFolder() / "Prefab" / "Effect";
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code passed, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json")
            paths.push_back("Prefab/Effect/" + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the copies spawn in the same order everywhere.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        auto copy = engine::Instantiate(scene(), path, &gameObject());
        if (!copy) {
            engine::log::Error(copy.error().message);
            // One asset that fails to load is logged and does not stop the others.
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
        // A copy that is already gone by now is skipped.
        if (engine::GameObject* o = effect.Get()) scene().Destroy(*o);
    }
    loadEffects.clear();
}
