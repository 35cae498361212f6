/*
 * Flies a projectile out under the stick's control and brings it home along the path it took.
 * Update turns it and LateUpdate moves it, so each step uses that frame's heading. On the way out
 * every step is added to a line, which is both what is drawn and the route back. StartReturn
 * switches direction, and the return eats the line from its end until none is left to travel.
 * Arrival then frees a carried person, resets the player and the stage's weapon, and destroys the
 * object.
 */
#include "stage/MissileMovement.h"

#include <cmath>

#include "actors/Enemy.h"
#include "actors/Person.h"
#include "actors/Punch.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "presentation/ResourceManager.h"
#include "stage/GameManager.h"
#include "stage/Joystick.h"
#include "stage/Player.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace {
const engine::TypeRegistration<MissileMovement> missileMovementRegistration(
    "MissileMovement", [](auto& t) {
        t.Field("launchObj", &MissileMovement::launchObj);
        t.Field("lineRenderer", &MissileMovement::lineRenderer);
        t.Field("particleSystem", &MissileMovement::particleSystem);
        t.Field("meshRenderer", &MissileMovement::meshRenderer);
        t.Field("speed", &MissileMovement::speed);
        t.Field("backSpeed", &MissileMovement::backSpeed);
        t.Field("isLaunch", &MissileMovement::isLaunch);
        t.Field("weaponType", &MissileMovement::weaponType);
    });

// The turn about the view axis that points local +y along `d`.
glm::quat Heading(glm::vec2 d) {
    // The arguments are swapped to measure from +y, and the minus sign is there because positive
    // turns run counter-clockwise: (1, 0) gives -90 degrees, which points +y to the right.
    return glm::angleAxis(-std::atan2(d.x, d.y), glm::vec3(0.0f, 0.0f, 1.0f));
}

Stage* CurrentStage() {
    return StageManager::instance()->CurrentStage();
}
}  // namespace

void MissileMovement::Start() {
    // The play screen's stick is the only one in the game.
    joystick = scene().FindObjectOfType<Joystick>(engine::GameObject::Inactive::Include);
    // The list is taken once per projectile; UpdateEnemyMotions skips those that die or vanish
    // during the flight.
    enemies.clear();
    if (const Stage* stage = CurrentStage()) enemies = stage->Enemies();
}

void MissileMovement::AddLinePoint(glm::vec3 point) {
    // Points are stored at the line's own depth, not the flight depth, so Return has to put
    // FLIGHT_Z back before measuring.
    m_linePoints.emplace_back(point.x, point.y, posZ);
    SyncLine();
}

void MissileMovement::SyncLine() {
    if (lineRenderer) lineRenderer->points = m_linePoints;
}

void MissileMovement::SetMaterial() {
    const LineMaterial* material = ResourceManager::instance()->GetMaterial();
    if (material && lineRenderer) material->ApplyTo(*lineRenderer);
}

void MissileMovement::SetPosZ(float z) {
    posZ = z;
    if (launchObj) launchObj->transform().SetLocalPosition({0.0f, 0.0f, posZ + MODEL_DEPTH_OFFSET});
}

void MissileMovement::SetFacial(engine::Asset<engine::Texture> texture) {
    if (meshRenderer) meshRenderer->sprite = std::move(texture);
}

void MissileMovement::StartReturn(WeaponType /*weaponType*/) {
    // A second call, say from another hit, must not reset the way back.
    if (back) return;
    back = true;
    if (Player* player = GameManager::instance()->Player()) player->SetFacial(FacialType::None);
    // This is the index of the line's last point, and Return keeps it so by lowering it with every
    // point it removes.
    curBack = LinePointCount() - 1;
    // Home goes through walls and enemies alike.
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
    if (particleSystem) particleSystem->emitting = false;
}

void MissileMovement::Update() {
    Steer();
}

void MissileMovement::Steer() {
    glm::quat target;
    if (!back) {
        if (isLaunch || !joystick) return;
        const glm::vec2 d = joystick->Direction();
        // A centred stick leaves the rotation alone, so the projectile keeps its last heading.
        if (glm::dot(d, d) < MIN_STEER_SQUARED) return;
        joyVec = glm::vec3(d, 0.0f);
        target = Heading(d);
    } else {
        // A direction needs two points, so nothing turns once only the first is left.
        if (curBack < 1 || curBack >= LinePointCount()) return;
        // Facing the way it went out, it travels back tail first.
        target = Heading(glm::vec2(m_linePoints[curBack] - m_linePoints[curBack - 1]));
    }
    // Each call makes only the share TURN_BLEND of the turn that remains.
    startRotation = transform().rotation();
    endRotation = target;
    transform().SetRotation(glm::slerp(startRotation, endRotation, TURN_BLEND));
}

void MissileMovement::LateUpdate() {
    const auto deltaTime = static_cast<float>(scene().time().deltaTime);
    if (back) {
        Return(deltaTime);
    } else {
        Fly(deltaTime);
    }
}

void MissileMovement::Fly(float deltaTime) {
    glm::vec3 position = transform().position() + transform().up() * (speed * deltaTime);
    // The depth is pinned on every step, so it cannot drift away from the flight plane.
    position.z = FLIGHT_Z;
    transform().SetPosition(position);
    AddLinePoint(position);
    UpdateEnemyMotions();
}

void MissileMovement::Return(float deltaTime) {
    UpdateEnemyMotions();
    // The budget is the distance this frame may cover: a speed of 20 over 0.05 seconds gives 1.0.
    float budget = (weaponType == WeaponType::Hand ? HAND_BACK_SPEED : backSpeed) * deltaTime;
    while (curBack > 0) {
        glm::vec3 target = m_linePoints[curBack - 1];
        target.z = FLIGHT_Z;
        // Points passed this frame are measured from where the projectile
        // stood when the frame began; only the last partial step moves it.
        const glm::vec3 position = transform().position();
        const float dist = glm::distance(position, target);
        // With a budget of 1.0 and points 0.3, 0.6 and 0.9 away, the first two are passed, leaving
        // 0.7 and then 0.1, and the projectile moves 0.1 toward the third.
        if (budget > dist) {
            --curBack;
            m_linePoints.pop_back();
            budget -= dist;
            continue;
        }
        // On a frame of zero length the budget is 0 and the target may be 0 away; the check keeps
        // that from becoming a division by zero.
        if (dist > MIN_MOVE)
            transform().SetPosition(position + (target - position) / dist * budget);
        break;
    }
    SyncLine();
    // A line of one point or none skips the loop and completes at once.
    if (curBack <= 0) CompleteReturn();
}

void MissileMovement::CompleteReturn() {
    GameManager* game = GameManager::instance();
    if (Player* player = game->Player()) {
        player->SetIdle();
        const auto* fist = gameObject().GetComponent<Punch>();
        // This follows SetIdle so that the drill's state is the one that stays.
        if (fist && fist->IsDrillPunch()) player->SetPunch();
    }
    // The person is released before the driver forgets them, because ReleasePerson looks them up
    // there.
    ReleasePerson();
    game->SetPerson(nullptr);
    if (Stage* stage = CurrentStage()) stage->SetWeapon();
    scene().Destroy(gameObject());
}

void MissileMovement::ReleasePerson() {
    GameManager* game = GameManager::instance();
    Person* person = game->PersonHeld();
    if (!person) return;
    Stage* stage = CurrentStage();
    // Only a person caught by the hand was attached to it. They get solid colliders and a moving
    // body again, and leave this object before it is destroyed.
    if (person->isCatchHand) {
        engine::GameObject& carried = person->gameObject();
        for (engine::Collider2D* collider : carried.GetComponents<engine::Collider2D>()) {
            collider->isTrigger = false;
        }
        if (auto* body = carried.GetComponent<engine::RigidBody2D>()) {
            body->bodyType = engine::BodyType2D::Dynamic;
        }
        person->AniCatchEnd();
        carried.SetParent(stage ? stage->gameObjectPtr() : nullptr);
        if (const Player* player = game->Player()) {
            // The position is set after the change of parent, so the person ends up beside the
            // player whatever the new parent's transform is.
            carried.transform().SetPosition(player->transform().position() +
                                            glm::vec3(PERSON_RELEASE_OFFSET_X, 0.0f, 0.0f));
            carried.transform().SetRotation(player->transform().rotation());
        }
    }
    person->Rescue();
}

void MissileMovement::UpdateEnemyMotions() {
    const float scareDistance = StageManager::instance()->ScareMinDistance();
    const glm::vec3 here = transform().position();
    for (const engine::Ref<Enemy>& ref : enemies) {
        Enemy* enemy = ref.Get();
        if (!enemy || enemy->isDie) continue;
        // The comparison is strict: with a scare distance of 3, an enemy 2.5 away is scared and
        // one exactly 3 away dances. On the way back every living enemy dances, however near.
        if (!back && glm::distance(here, enemy->transform().position()) < scareDistance) {
            enemy->SetMotion(MotionType::Scare);
            enemy->SetScareFacialRotate();
        } else {
            enemy->SetMotion(MotionType::Dance);
        }
    }
}
