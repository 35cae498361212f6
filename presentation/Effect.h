#pragma once
// The component on the root of every effect asset. The effect manager
// places it, shows it and gets it back when its time is up; an explosion's
// collision area is only live for a short window after it appears, so it
// damages what it was shown next to and nothing that walks in later.

#include <glm/glm.hpp>

#include "platform/physics/Collider2D.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/EffectData.h"

// Whether the position handed to an effect is relative to its parent or the world.
enum class EffectSpace { World, Local };
// Whether a placed effect keeps following its parent or stays where it was put.
enum class EffectAttach { Detached, Attached };

class Effect : public engine::Component {
public:
    // The type of the entry it was last played with.
    ::EffectType EffectType() const { return m_effectData.effectType; }

    // Places the effect at `pos` under `parent`, shows it, and hands it back to
    // the effect manager after the entry's duration.
    void Play(const EffectData& effectData, engine::GameObject& parent, glm::vec3 pos,
              EffectSpace space, EffectAttach attach);

    void OnEnable() override;

    // Asset values.
    glm::vec3 m_effectScale{1.0f};
    float m_colliderOffTime = 0.0f;

private:
    engine::Routine ReleaseAfter(float seconds);
    engine::Routine ColliderWindow(float seconds);

    EffectData m_effectData;
    engine::Ref<engine::Collider2D> collider;
};
