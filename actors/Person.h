#pragma once
// A hostage (tag "Person") calling for help in a stage; in the princess
// mode, the princess. The grabbing hand carries it home to be rescued. It
// dies from explosions, "Kill" objects, liquid, fire and any fast enough
// impact after its first second; dead, it turns into a ragdoll, bleeds and
// fails the stage. A hostage on the hand is safe from all of these, and
// stays so once rescued.

#include <glm/glm.hpp>
#include <string_view>

#include "actors/RagdollParts.h"
#include "platform/base/Signal.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/PresentationEnums.h"

namespace engine {
class Animator;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine
enum class EffectSpace;
enum class EffectAttach;

class Person : public engine::Component {
public:
    // Seconds after activation before collisions count.
    static constexpr float INIT_SECONDS = 1.0f;

    // Every hostage brought home, told to the stage that checks its clear.
    static inline engine::Signal<Person&> onRescued;
    // Every hostage's death, told to the stage that fails on it.
    static inline engine::Signal<Person&> onDie;

    // The flight brought it home (held or not).
    void Rescue();

    // The hand grabbed it: the help bubble goes.
    void AniCatch();
    // The flight set it down at the character.
    void AniCatchEnd();
    // The stage was won.
    void AniClear();
    // Death by liquid or fire: `pos` is local to the blood placement.
    void Die(glm::vec3 pos);
    // Death that throws the ragdoll along the fist's steering; `pos` is a world position.
    void Die(glm::vec3 pos, float addForce);
    void SetFacial(FacialType facialType);

    engine::SpriteRenderer* Face() const { return skinnedMesh.Get(); }

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Stage asset values.
    engine::Ref<engine::GameObject> charObj;
    engine::Ref<engine::GameObject> tr_effectBlood;
    float dieCheckVelocity = 0.1f;
    engine::Ref<engine::GameObject> helpText;
    bool isPrincess = false;

    bool isDie = false;
    bool isRescue = false;
    bool init = false;
    bool isCatchHand = false;

private:
    void OnStart();
    engine::Routine SetUp();
    // Whether the collision rule leaves the hostage dead.
    bool TakeCollision(const engine::Collision2D& collision) const;
    void CollisionDeath(const engine::Collision2D& collision);
    // A princess on the hand is dropped where she is before fire takes her.
    void DropFromHand();
    void HideHelpText();
    // Animator off, own body and colliders out, every part under charObj live.
    void Ragdoll();
    void CreateBlood(EffectType effectType, glm::vec3 pos, EffectSpace space, EffectAttach attach);
    void PlayDieSound();
    void PlayState(std::string_view stateName);

    // The face sprite stands in for the face material; its picture at start is the base face.
    engine::Ref<engine::SpriteRenderer> skinnedMesh;
    engine::Ref<engine::Animator> animator;
    engine::Asset<engine::Texture> baseFacial;
    ragdoll::Parts rigs;
};
