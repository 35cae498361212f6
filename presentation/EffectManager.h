#pragma once
// Pools the game's effects: one pool of idle effects per type, consulted
// before anything is spawned, so steady play creates no new objects. An
// effect plays for its type's duration and then comes back hidden under the
// manager. At start-up every effect asset is warmed up once, so the first
// explosion of a stage does not stall a frame.

#include <glm/glm.hpp>
#include <vector>

#include "game/singleton/SceneSingleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/Effect.h"
#include "presentation/EffectData.h"
#include "presentation/PoolMap.h"
#include "presentation/PresentationEnums.h"

class EffectManager : public SceneSingleton<EffectManager> {
public:
    static constexpr float WARM_UP_SECONDS = 2.0f;

    // Plays an effect of `effectType` at `pos` under `parent` and returns it;
    // none for blood in the China build or a type without an entry. A
    // `duration` above 0 replaces the type's duration from now on. Without a
    // parent the effect is only made ready: it goes straight into the pool.
    Effect* CreateEffect(engine::GameObject* parent, EffectType effectType, glm::vec3 pos,
                         EffectSpace space, EffectAttach attach, float duration);
    // Hides the effect under the manager and keeps it for the next use.
    void ReleaseEffect(Effect& effect);
    // Recalls every playing effect at once (a stage starts); effects that were
    // destroyed with their parent are skipped.
    void ReleaseAllEffect();

    // Spawns a hidden copy of every effect of "Prefab/Effect" far away and
    // removes them again after WARM_UP_SECONDS.
    void LoadeEffects();
    int WarmUpCount() const { return static_cast<int>(loadEffects.size()); }

    int PooledCount(EffectType effectType) const { return m_effectDictionary.Count(effectType); }
    int PlayingCount() const { return static_cast<int>(m_PlayEffectList.size()); }

    // Scene value: one entry per effect type.
    std::vector<EffectData> m_effectList;

private:
    Effect* Spawn(const EffectData& entry, engine::GameObject* parent);
    void ReturnToPool(Effect& effect, EffectType effectType);
    engine::Routine RemoveWarmUps();

    PoolMap<EffectType, Effect> m_effectDictionary;
    std::vector<engine::Ref<Effect>> m_PlayEffectList;
    std::vector<engine::Ref<engine::GameObject>> loadEffects;
};
