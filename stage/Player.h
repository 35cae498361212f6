#pragma once
// The player's character in a stage. It launches its fist (arm mode) or its
// whole head (head mode, the game driver's launchHead) as a projectile the
// player steers, keeps the fist held in its hand (the normal one or the
// one-shot drill), shows its faces, and dies as a limp ragdoll: in liquid,
// on a missile or explosion, or on any hard knock. A character knocked off
// its place calls its fist back and can steer no more.
//
// As spawned, the ragdoll parts under charObj wait frozen inside the
// standing figure (not simulated, colliders off); the character's own body
// stands for it until death.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/Ref.h"
#include "presentation/PresentationEnums.h"

namespace engine {
class Animator;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine
class MissileMovement;

class Player : public engine::Component {
public:
    // Seconds after the character becomes active before knocks count.
    static constexpr float INIT_DELAY = 0.3f;
    // A knock (own speed or the collision's) above this kills; a fall above it drops.
    static constexpr float KILL_SPEED = 1.0f;
    // The trail runs this far behind the wrist (or head) it starts at.
    static constexpr float TRAIL_DEPTH_OFFSET = 0.25f;
    static constexpr const char* DEFAULT_PUNCH = "Punch_01";
    static constexpr const char* DRILL_PUNCH = "Drill_01";

    // Launches at `angle` degrees counter-clockwise from straight up; false
    // (nothing launched) after the result, while a projectile is out or
    // while the stage waits for its result. Scripted players in tests override it.
    virtual bool LaunchJoystick(float angle);
    // Puts the equipped fist into the hand.
    void SetPunch();
    // Puts the one-shot drill into the hand; the next launch uses it up.
    void SetDrill();
    void SetFacial(FacialType facialType);
    // The projectile is back: the arm rests again and hidden parts show.
    void SetIdle();
    void AniClear();
    void AniFail();
    // Kills the character (liquid, water); `position` places the blood.
    void Die(glm::vec3 position);
    // Cancels the fist: the held one shows and a projectile out is removed.
    void ResetPunch();

    MissileMovement* MissileMove() const { return missileMove.Get(); }
    bool IsDrillPunch() const { return isDrillPunch; }
    bool IsDie() const { return isDie; }
    bool IsInit() const { return init; }
    bool IsDrop() const { return isDrop; }
    // The face shown now; empty without a face.
    engine::Asset<engine::Texture> FacialTexture() const;
    // The fist model held in the hand, or none.
    engine::GameObject* HeldPunch() const { return punch.Get(); }

    void OnEnable() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Set in the character asset.
    engine::Ref<engine::GameObject> rotateArm;  // +x along the arm
    engine::Ref<engine::GameObject> rotateHead;
    engine::Ref<engine::GameObject> launchPos;  // the held fist, hidden while it flies
    engine::Ref<engine::GameObject> body;       // parent of the blood
    engine::Ref<engine::GameObject> leftWrist;
    engine::Asset<engine::PrefabAsset> launchHead;
    engine::Ref<engine::GameObject> charObj;  // its bodies are the ragdoll
    engine::Ref<engine::GameObject> headObj;
    // The face; when not set, the "Face" child of headObj, else headObj's own picture.
    engine::Ref<engine::SpriteRenderer> headMesh;
    bool ch3D = true;  // the arm turns in world space, else in its parent's
    bool rotateX = false;
    bool rotateY = false;
    bool rotateZ = false;

private:
    engine::Routine InitAfterDelay();
    // The turn a launch at `angle` gives the projectile, about the chosen axis.
    glm::quat LaunchRotation(float angle) const;
    // Spawns the projectile and gives it its first trail point; false when it cannot.
    bool SpawnProjectile(const engine::PrefabAsset& asset, const engine::GameObject& from,
                         const glm::quat& rotation);
    bool LaunchHeadProjectile(const glm::quat& rotation);
    bool LaunchArmProjectile(const glm::quat& rotation);
    void HoldPunch(const std::string& punchName);
    engine::GameObject* FindPunchHolder() const;
    // The death both ways share: sound, face, own body off, ragdoll on.
    void BecomeRagdoll();
    void SetFace(const engine::Asset<engine::Texture>& face);
    void PlayResultAnimation(const char* stateName);
    void PushRagdoll(const engine::Collision2D& collision);
    void RemoveProjectile();
    // The stage's fail routine after a death.
    static void FailStage();
    static bool StageHasResult();

    engine::Ref<engine::Animator> animator;
    bool init = false;
    bool isDie = false;
    bool isDrop = false;
    engine::Ref<MissileMovement> missileMove;
    engine::Asset<engine::Texture> baseFacial;
    float armRotX = 0.0f;
    float armRotY = 0.0f;
    float armRotZ = 0.0f;
    engine::Ref<engine::RigidBody2D> rig;
    std::vector<engine::Ref<engine::RigidBody2D>> rigs;
    engine::Ref<engine::GameObject> trPunch;
    engine::Ref<engine::GameObject> punch;
    bool isDrillPunch = false;
};
