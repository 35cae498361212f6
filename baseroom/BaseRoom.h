#pragma once
// The spawned room: its item slots (main objects, sub objects, punches),
// the characters and visitors walking its floor, the confetti over a
// visitor who joins, and its camera. The camera's object hangs under the
// pivot, whose parent is the rig's origin; the pivot moves over the floor
// and the camera looks at the pivot's projection. A drag moves the pivot
// inside its borders, a pinch or the mouse wheel zooms inside the limits,
// and a purchase flies the camera to its slot, where the item is built.

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "baseroom/RoomCamera.h"
#include "baseroom/RoomTouches.h"
#include "data/table/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
}  // namespace engine
class BaseItem;
class BaseObject;
class BaseRoomView;
class WalkDestination;

class BaseRoom : public engine::Component {
public:
    // Where spawned characters walk; visitors come from their own folder.
    static constexpr const char* WALKER_FOLDER = "Prefab/Base/Walker/";
    static constexpr const char* VISITOR_FOLDER = "Prefab/Character/Visitor/";
    // A walker's feet are raised this much above the floor point it picks.
    static constexpr float FLOOR_RAISE = 0.2f;
    // The size the camera shows an arriving visitor at.
    static constexpr float VISITOR_ZOOM = 30.0f;
    // A joining visitor idles this long before it walks.
    static constexpr float JOIN_IDLE = 2.0f;
    // The confetti rises this far above a joining visitor, and bursts this many pieces.
    static constexpr float CONFETTI_HEIGHT = 8.0f;
    static constexpr int CONFETTI_COUNT = 40;

    float minBorderX = -10.0f;
    float maxBorderX = 10.0f;
    float minBorderZ = -10.0f;
    float maxBorderZ = 10.0f;
    float minZoom = 20.0f;
    float maxZoom = 55.0f;
    engine::Ref<engine::Camera> baseRoomCamera;
    engine::Ref<BaseRoomView> roomView;
    std::vector<engine::Ref<BaseObject>> mainObjects;
    std::vector<engine::Ref<BaseObject>> subObjects;
    std::vector<engine::Ref<BaseObject>> punchObjects;
    engine::Ref<engine::GameObject> visitorTransform;
    engine::Ref<engine::GameObject> characterTransform;
    std::vector<engine::Ref<WalkDestination>> areas;
    engine::Ref<engine::GameObject> confettiParticle;

    // Once, after spawning: the camera's start and the slots' numbers.
    void Initialize();
    // Shows the room with everything the saves hold and resets the camera.
    void Enter();
    void Exit();

    // `index` is the slot's 0-based index.
    void GenerateItem(BaseItemType baseItemType, int index);
    BaseItem* GetBaseItem(BaseItemType baseItemType, int index) const;
    // Flies to the slot; its item is built when the camera arrives.
    void GenerateItemEffect(BaseItemType baseItemType, int index);
    void GenerateCharacter(int id);
    // A visitor walking the room, or with `cameraTarget`, waiting at the door
    // under a locked camera until the invitation decides.
    void GenerateVisitor(int id, bool cameraTarget);
    void JoinVisitor(int id, bool join);
    glm::vec3 GetAreaRandomPosition();
    void SetCameraTarget(engine::GameObject* target);

    void Update() override;

    engine::Camera* BaseRoomCamera() const { return baseRoomCamera.Get(); }
    engine::GameObject* Character(int id) const;
    engine::GameObject* Visitor(int id) const;
    int CharacterCount() const { return static_cast<int>(characters.size()); }
    int VisitorCount() const { return static_cast<int>(visitors.size()); }
    bool CameraLock() const { return cameraLock; }
    float CameraTargetZoom() const { return cameraTargetZoom; }
    float CameraInitZoom() const { return cameraInitZoom; }
    const glm::vec3& CameraTargetPosition() const { return cameraTargetPosition; }
    engine::GameObject* CameraTarget() const { return cameraTarget.Get(); }
    // The pivot, the camera's parent; none without a camera.
    engine::GameObject* Pivot() const;
    roomcamera::Limits Limits() const;
    // Where a room point shows on screen (reference pixels), through the room camera.
    glm::vec2 RoomToScreen(const glm::vec3& room) const;

private:
    engine::GameObject* SpawnWalker(const std::string& path);
    // A walker spawned from `path`, recorded as `id` of `walkers`, standing
    // at a random floor point and turned at random; none when it cannot load.
    engine::GameObject* Arrive(std::map<int, engine::Ref<engine::GameObject>>& walkers, int id,
                               const std::string& path);
    void ResetCamera();
    // Puts the camera over the pivot's projection at the current size.
    void SyncCamera();
    void FollowTarget();
    // The rig's origin, the pivot's parent, in the world.
    glm::vec3 RigOrigin() const;
    // One frame of the pivot's easing toward its target.
    void EasePivot(engine::GameObject& pivot);
    void ReadTouches();
    void PlayConfetti(const glm::vec3& over);

    bool cameraLock = false;
    bool zoom = false;
    float cameraInitZoom = 0.0f;
    float cameraTargetZoom = 0.0f;
    engine::Ref<engine::GameObject> cameraTarget;
    glm::vec3 cameraInitPosition{0.0f};
    glm::vec3 cameraTargetPosition{0.0f};
    glm::vec2 prevTouchPosition{0.0f};
    glm::vec2 prevTouchPosition2{0.0f};
    std::map<int, engine::Ref<engine::GameObject>> characters;
    std::map<int, engine::Ref<engine::GameObject>> visitors;
    RoomTouches touches;
};
