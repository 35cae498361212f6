#pragma once
// The flight of a launched projectile (fist, head or missile). While it
// flies it turns toward the stick's direction, moves along its own up axis
// (+y), leaves one trail point per frame and scares the enemies it passes;
// once told to return it walks its trail backwards, tail first, with its
// collider off, and when it is home it hands a carried hostage over to the
// stage and removes itself.
//
// The trail is the path: the points live here and are drawn by the
// projectile's LineRenderer (world positions) when it has one.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "actors/WeaponType.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/Ref.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class Enemy;
class Joystick;

class MissileMovement : public engine::Component {
public:
    // Every projectile flies (and returns) at this depth.
    static constexpr float FLIGHT_Z = -3.0f;
    // Each frame's turn covers this share of the way to the target heading.
    static constexpr float TURN_BLEND = 0.3f;
    // Stick deflections with a squared length below this do not steer.
    static constexpr float MIN_STEER_SQUARED = 1e-10f;
    // The visible model sits this far in front of the trail's depth.
    static constexpr float MODEL_DEPTH_OFFSET = 2.2f;
    // Return speed of a projectile whose asset marks it as a hand.
    static constexpr float HAND_BACK_SPEED = 0.1f;
    // A return target closer than this is not moved toward.
    static constexpr float MIN_MOVE = 0.00001f;
    // A carried hostage is set down this far to the player's right.
    static constexpr float PERSON_RELEASE_OFFSET_X = 2.0f;

    // Appends a trail point at the trail's depth (the point's z is replaced by posZ).
    void AddLinePoint(glm::vec3 point);
    // The trail takes the equipped character's trail material.
    void SetMaterial();
    // The trail's depth; the model is pushed in front of it.
    void SetPosZ(float z);
    // Begins the way back (nothing when already returning). The weapon is
    // the caller's; the return speed follows the projectile's own asset.
    void StartReturn(WeaponType weaponType);
    // A flying head shows the face it had at the launch.
    void SetFacial(engine::Asset<engine::Texture> texture);

    // The last steering direction taken from the stick.
    glm::vec3 Dir() const { return joyVec; }
    bool IsBack() const { return back; }
    int LinePointCount() const { return static_cast<int>(m_linePoints.size()); }
    const std::vector<glm::vec3>& LinePoints() const { return m_linePoints; }
    float PosZ() const { return posZ; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Asset values.
    engine::Ref<engine::GameObject> launchObj;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::SpriteRenderer> meshRenderer;  // a flying head's face
    float speed = 0.0f;                                // world units a second
    float backSpeed = 0.0f;                            // world units a second on the way back
    // A projectile marked as launched skips steering; one marked as a hand
    // returns at HAND_BACK_SPEED.
    bool isLaunch = false;
    WeaponType weaponType = WeaponType::None;

private:
    void Steer();
    void Fly(float deltaTime);
    void Return(float deltaTime);
    void CompleteReturn();
    void ReleasePerson();
    void UpdateEnemyMotions();
    void SyncLine();

    float posZ = 0.0f;
    bool back = false;
    int curBack = 0;
    glm::vec3 joyVec{0.0f};
    engine::Ref<Joystick> joystick;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Ref<Enemy>> enemies;
    std::vector<glm::vec3> m_linePoints;
};
