/*
 * Runs the base room: it fills the slots with owned items, spawns the walkers and steers the
 * camera. Initialize records the camera's resting place and numbers the slots, so it has to come
 * before Enter, which spawns what the saved data lists and resets the camera. The camera is driven
 * through its parent, the pivot, which moves in room space; Update eases pivot and zoom towards
 * the camera targets, and SyncCamera then places the camera over the pivot's projection. Those
 * targets are set by fingers and wheel, by flights to a slot, and by a visitor's arrival or
 * leaving.
 */
#include "baseroom/BaseRoom.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "baseroom/BaseCharacter.h"
#include "baseroom/BaseItem.h"
#include "baseroom/BaseObject.h"
#include "baseroom/BaseRoomView.h"
#include "baseroom/WalkDestination.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/assets/Prefab.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiInput.h"

namespace {
const engine::TypeRegistration<BaseRoom> baseRoomRegistration("BaseRoom", [](auto& t) {
    t.Field("minBorderX", &BaseRoom::minBorderX);
    t.Field("maxBorderX", &BaseRoom::maxBorderX);
    t.Field("minBorderZ", &BaseRoom::minBorderZ);
    t.Field("maxBorderZ", &BaseRoom::maxBorderZ);
    t.Field("minZoom", &BaseRoom::minZoom);
    t.Field("maxZoom", &BaseRoom::maxZoom);
    t.Field("baseRoomCamera", &BaseRoom::baseRoomCamera);
    t.Field("roomView", &BaseRoom::roomView);
    t.Field("mainObjects", &BaseRoom::mainObjects);
    t.Field("subObjects", &BaseRoom::subObjects);
    t.Field("punchObjects", &BaseRoom::punchObjects);
    t.Field("visitorTransform", &BaseRoom::visitorTransform);
    t.Field("characterTransform", &BaseRoom::characterTransform);
    t.Field("areas", &BaseRoom::areas);
    t.Field("confettiParticle", &BaseRoom::confettiParticle);
});

// The camera stands in front of the room's view plane.
constexpr float BASE_ROOM_CAMERA_Z = -10.0f;

glm::quat BaseRoomYaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

bool BaseRoomContains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Each slot of `slots` with a saved number (slot i holds item i + 1) gets its item.
void BaseRoomFill(BaseRoom& room, BaseItemType type,
                  const std::vector<engine::Ref<BaseObject>>& slots,
                  const std::vector<int>& owned) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        // Stops a build clip or effect that was left running when the room was last shown.
        slots[i]->Clear();
        // Saved numbers count from 1 but GenerateItem takes a position from 0, so saved number 3
        // fills slot 2.
        if (BaseRoomContains(owned, static_cast<int>(i) + 1))
            room.GenerateItem(type, static_cast<int>(i));
    }
}
}  // namespace

engine::GameObject* BaseRoom::Pivot() const {
    return baseRoomCamera ? baseRoomCamera->gameObject().parent() : nullptr;
}

roomcamera::Limits BaseRoom::Limits() const {
    return {minBorderX, maxBorderX, minBorderZ, maxBorderZ, minZoom, maxZoom};
}

// Takes the camera's current zoom and pivot position as the resting view that ResetCamera and a
// visitor sent away return to. Running it after the camera has moved would make that place the new
// rest.
void BaseRoom::Initialize() {
    if (baseRoomCamera) cameraInitZoom = baseRoomCamera->orthographicSize;
    if (engine::GameObject* pivot = Pivot()) cameraInitPosition = pivot->transform().position();
    const auto number = [](const std::vector<engine::Ref<BaseObject>>& slots, BaseItemType type) {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i]) slots[i]->Initialize(type, static_cast<int>(i) + 1);
        }
    };
    number(mainObjects, BaseItemType::Main);
    number(subObjects, BaseItemType::Sub);
    number(punchObjects, BaseItemType::Punch);
}

// Can run again after Exit: slots that have an item and walkers already in the maps are skipped,
// so only what was gained since is spawned.
void BaseRoom::Enter() {
    gameObject().SetActive(true);
    const UserDataManager& user = *UserDataManager::instance();
    const TableManager& tables = *TableManager::instance();
    BaseRoomFill(*this, BaseItemType::Main, mainObjects, user.MainBaseItemList());
    BaseRoomFill(*this, BaseItemType::Sub, subObjects, user.SubBaseItemList());
    const auto& punches = tables.PunchInfoList();
    for (size_t i = 0; i < punchObjects.size(); ++i) {
        if (!punchObjects[i]) continue;
        punchObjects[i]->Clear();
        const int id = static_cast<int>(i) + 1;
        // The table row is found by position and not by its id, so row 0 speaks for punch 1. A
        // slot past the end of the table depends on the saved data alone.
        const bool fromStart = i < punches.size() && punches[i].getType == 1;
        if (fromStart || user.IsHavePunch(id))
            GenerateItem(BaseItemType::Punch, static_cast<int>(i));
    }
    for (const TableChInfo& ch : tables.ChInfoList()) {
        if (ch.getType == 1 || user.IsHaveCh(ch.id)) GenerateCharacter(ch.id);
    }
    for (const TableVisitorInfo& visitor : tables.VisitorInfoList()) {
        // False lets the visitor simply walk about, without the camera move and the freeze of a
        // new arrival.
        if (BaseRoomContains(user.VisitorList(), visitor.id)) GenerateVisitor(visitor.id, false);
    }
    ResetCamera();
}

// Sets the current values and their targets alike; otherwise the next Update would ease the camera
// away again. A flight still under way is dropped, and its slot is not built by FollowTarget.
void BaseRoom::ResetCamera() {
    if (engine::GameObject* pivot = Pivot()) pivot->transform().SetPosition(cameraInitPosition);
    cameraTargetPosition = cameraInitPosition;
    if (baseRoomCamera) baseRoomCamera->orthographicSize = cameraInitZoom;
    cameraTargetZoom = cameraInitZoom;
    cameraLock = false;
    cameraTarget = nullptr;
    touches.Clear();
    zoom = false;
    SyncCamera();
}

void BaseRoom::Exit() {
    gameObject().SetActive(false);
    if (confettiParticle) confettiParticle->SetActive(false);
}

void BaseRoom::GenerateItem(BaseItemType baseItemType, int index) {
    const std::vector<engine::Ref<BaseObject>>* slots = nullptr;
    switch (baseItemType) {
        case BaseItemType::Main:
            slots = &mainObjects;
            break;
        case BaseItemType::Sub:
            slots = &subObjects;
            break;
        case BaseItemType::Punch:
            slots = &punchObjects;
            break;
        case BaseItemType::None:
            return;
    }
    // `index` counts from 0 here, one less than the number the slot itself holds.
    if (index < 0 || index >= static_cast<int>(slots->size()) || !(*slots)[index]) return;
    (*slots)[index]->GenerateItem();
}

// Punch slots always give null, since only main and sub slots have a build effect.
BaseItem* BaseRoom::GetBaseItem(BaseItemType baseItemType, int index) const {
    const std::vector<engine::Ref<BaseObject>>* slots = nullptr;
    if (baseItemType == BaseItemType::Main) slots = &mainObjects;
    if (baseItemType == BaseItemType::Sub) slots = &subObjects;
    if (!slots || index < 0 || index >= static_cast<int>(slots->size())) return nullptr;
    return dynamic_cast<BaseItem*>((*slots)[index].Get());
}

// Only starts the flight. The item is built by FollowTarget when the pivot gets there, so that the
// player sees it appear.
void BaseRoom::GenerateItemEffect(BaseItemType baseItemType, int index) {
    if (BaseItem* slot = GetBaseItem(baseItemType, index)) SetCameraTarget(&slot->gameObject());
}

void BaseRoom::SetCameraTarget(engine::GameObject* target) {
    cameraTarget = target;
    // The position is read once, so the flight goes to where the target stood at this call even if
    // it moves on.
    if (target) cameraTargetPosition = target->transform().position();
}

engine::GameObject* BaseRoom::SpawnWalker(const std::string& path) {
    auto spawned = engine::Instantiate(scene(), path, characterTransform.Get());
    if (!spawned) {
        engine::log::Error("BaseRoom: cannot spawn {}: {}", path, spawned.error().message);
        return nullptr;
    }
    return *spawned;
}

// Spawns a walker, records it under its id and puts it at a random floor point facing a random
// way. A failed spawn records nothing, so the id can be tried again.
engine::GameObject* BaseRoom::Arrive(std::map<int, engine::Ref<engine::GameObject>>& walkers,
                                     int id, const std::string& path) {
    engine::GameObject* walker = SpawnWalker(path);
    if (!walker) return nullptr;
    walkers[id] = walker;
    walker->transform().SetPosition(GetAreaRandomPosition());
    walker->transform().SetRotation(BaseRoomYaw(scene().random().Range(0.0f, 360.0f)));
    return walker;
}

void BaseRoom::GenerateCharacter(int id) {
    if (characters.contains(id)) return;
    const TableChInfo* info = TableManager::instance()->GetChInfo(id);
    engine::GameObject* walker =
        info ? Arrive(characters, id, WALKER_FOLDER + info->name) : nullptr;
    if (!walker) return;
    auto* character = walker->GetComponent<BaseCharacter>();
    // Characters may come without the component and get it here; visitors have to bring their own.
    if (!character) character = walker->AddComponent<BaseCharacter>();
    character->Initialize(*this);
}

// With `target` set, the visitor is staged at the door with the camera locked on it until
// JoinVisitor is called with the player's choice. Without it the visitor starts as an ordinary
// walker.
void BaseRoom::GenerateVisitor(int id, bool target) {
    if (visitors.contains(id)) return;
    const TableVisitorInfo* info = TableManager::instance()->GetVisitorInfo(id);
    engine::GameObject* walker = info ? Arrive(visitors, id, VISITOR_FOLDER + info->name) : nullptr;
    if (!walker) return;
    auto* character = walker->GetComponent<BaseCharacter>();
    if (!character) {
        engine::log::Error("BaseRoom: visitor {} has no BaseCharacter", info->name);
        return;
    }
    character->Initialize(*this);
    if (!target) return;
    // None stops the timer and the walking that Initialize has just started, so the visitor waits
    // where it is put.
    character->SetState(BaseCharacterState::None, BaseCharacterState::None, -1.0f);
    if (visitorTransform) {
        const engine::Transform& door = visitorTransform->transform();
        walker->transform().SetPosition(door.position());
        const glm::vec3 facing = door.right();
        // Walkers look along +z, so this yaw turns them to the door's right axis: a right of (1,
        // 0, 0) gives atan2(1, 0), a quarter turn.
        walker->transform().SetRotation(
            glm::angleAxis(std::atan2(facing.x, facing.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // Must come before the pivot moves, because it sets the cameraTargetPosition that the next
    // line reads.
    SetCameraTarget(walker);
    if (engine::GameObject* pivot = Pivot()) pivot->transform().SetPosition(cameraTargetPosition);
    // cameraTargetZoom is left alone, so once the lock is lifted the view eases back to the zoom
    // it had before.
    if (baseRoomCamera) baseRoomCamera->orthographicSize = VISITOR_ZOOM;
    cameraLock = true;
    // Update returns early while the camera is locked, so the new view has to be applied here.
    SyncCamera();
}

// Ends the staging begun by GenerateVisitor. A visitor who joins idles for JOIN_IDLE and then
// walks, the Walk being reserved so that chance cannot pick another idle. One sent away is
// destroyed and the camera targets return to the resting view.
void BaseRoom::JoinVisitor(int id, bool join) {
    cameraLock = false;
    auto found = visitors.find(id);
    engine::GameObject* visitor = found != visitors.end() ? found->second.Get() : nullptr;
    if (join) {
        if (!visitor) return;
        if (auto* character = visitor->GetComponent<BaseCharacter>())
            character->SetState(BaseCharacterState::Idle, BaseCharacterState::Walk, JOIN_IDLE);
        PlayConfetti(visitor->transform().position());
        return;
    }
    if (visitor) scene().Destroy(*visitor);
    // Frees the id; GenerateVisitor would otherwise take the visitor as still present and do
    // nothing.
    if (found != visitors.end()) visitors.erase(found);
    cameraTargetZoom = cameraInitZoom;
    cameraTargetPosition = cameraInitPosition;
}

void BaseRoom::PlayConfetti(const glm::vec3& over) {
    if (!confettiParticle) return;
    const glm::vec3 top = over + glm::vec3(0.0f, CONFETTI_HEIGHT, 0.0f);
    // Particles live in the view's plane: the burst starts over the visitor's picture.
    const glm::vec2 at = roomView ? roomView->Project(top) : glm::vec2(top);
    confettiParticle->transform().SetPosition(glm::vec3(at, 0.0f));
    confettiParticle->SetActive(true);
    for (auto* particles : confettiParticle->GetComponentsInChildren<engine::ParticleSystem>()) {
        // Removes what is left of an earlier burst, so two quick calls do not pile up.
        particles->Clear();
        particles->Emit(CONFETTI_COUNT);
    }
}

// Picks one of the areas that still exist, whatever their sizes, and a point within it, raised by
// FLOOR_RAISE. With no area left walkers are sent to the room's own position.
glm::vec3 BaseRoom::GetAreaRandomPosition() {
    std::vector<WalkDestination*> live;
    for (const auto& area : areas) {
        if (area) live.push_back(area.Get());
    }
    if (live.empty()) return transform().position();
    // The upper end is not drawn: with three areas the pick is 0, 1 or 2, a valid index each time.
    const int pick = scene().random().Range(0, static_cast<int>(live.size()));
    return live[pick]->GetRandomDestination() + glm::vec3(0.0f, FLOOR_RAISE, 0.0f);
}

engine::GameObject* BaseRoom::Character(int id) const {
    auto found = characters.find(id);
    return found != characters.end() ? found->second.Get() : nullptr;
}

engine::GameObject* BaseRoom::Visitor(int id) const {
    auto found = visitors.find(id);
    return found != visitors.end() ? found->second.Get() : nullptr;
}

// Goes by way of the view plane: the room point is projected to it, at z 0, and the camera turns
// that into a screen point. Gives (0, 0) when the camera or the view is not set.
glm::vec2 BaseRoom::RoomToScreen(const glm::vec3& room) const {
    if (!baseRoomCamera || !roomView) return glm::vec2(0.0f);
    return baseRoomCamera->WorldToScreenPoint(glm::vec3(roomView->Project(room), 0.0f));
}

void BaseRoom::SyncCamera() {
    engine::GameObject* pivot = Pivot();
    if (!pivot || !roomView) return;
    const glm::vec2 at = roomView->Project(pivot->transform().position());
    // As the pivot's child the camera is carried along when the pivot moves, so its world position
    // is set afresh after each move.
    baseRoomCamera->transform().SetPosition(glm::vec3(at, BASE_ROOM_CAMERA_Z));
}

// Ends a flight once the pivot is within ARRIVE_DISTANCE. Called only while cameraTarget is set,
// which it relies on when it looks for a slot there; a visitor has no BaseItem and just ends the
// flight.
void BaseRoom::FollowTarget() {
    engine::GameObject* pivot = Pivot();
    if (!pivot) return;
    if (glm::length(pivot->transform().position() - cameraTargetPosition) <
        roomcamera::ARRIVE_DISTANCE) {
        if (auto* item = cameraTarget->GetComponent<BaseItem>()) {
            // Building comes first because it shows the slot's holder, on which CreateEffect then
            // plays its clip.
            item->GenerateItem();
            item->CreateEffect();
        }
        cameraTarget = nullptr;
    }
}

// Turns fingers and wheel into new camera targets; the camera itself moves only when Update eases
// towards them on the next frame. Two or more fingers pinch, using the first two, and a single one
// drags.
void BaseRoom::ReadTouches() {
    engine::GameObject* pivot = Pivot();
    if (!pivot) return;
    const std::vector<RoomTouches::Finger> fingers = touches.Fingers();
    if (fingers.size() >= 2) {
        // The first frame of a pinch stores the fingers' places as the previous ones too. Both
        // distances are then equal, instead of being measured from an old drag.
        if (!zoom) {
            zoom = true;
            prevTouchPosition = fingers[0].position;
            prevTouchPosition2 = fingers[1].position;
        }
        cameraTargetZoom = roomcamera::Pinch(
            cameraTargetZoom, glm::distance(prevTouchPosition, prevTouchPosition2),
            glm::distance(fingers[0].position, fingers[1].position));
        prevTouchPosition = fingers[0].position;
        prevTouchPosition2 = fingers[1].position;
    } else if (fingers.size() == 1) {
        const RoomTouches::Finger& finger = fingers[0];
        // A finger that has just landed, or is left over from a pinch, only has its place stored.
        // The stored one may belong to another finger, and dragging from it would make the room
        // jump.
        if (zoom || finger.began) {
            zoom = false;
        } else if (finger.position != prevTouchPosition && baseRoomCamera && roomView) {
            // The drag carries the pivot's target, so the floor keeps up with the finger.
            const glm::vec3 origin = RigOrigin();
            // The borders are relative to the rig, so its origin is taken off before the drag and
            // added back after it.
            const glm::vec3 local = roomcamera::Drag(
                cameraTargetPosition - origin, finger.position - prevTouchPosition,
                baseRoomCamera->orthographicSize, roomView->Projection(), Limits());
            cameraTargetPosition = local + origin;
        }
        prevTouchPosition = finger.position;
    }
    const float wheel = engine::Engine::Current().input().wheel();
    if (wheel != 0.0f) cameraTargetZoom += wheel * roomcamera::WHEEL_ZOOM;
    // Clamps after both pinch and wheel, so neither can leave a target beyond the zoom limits.
    cameraTargetZoom = roomcamera::ClampZoom(cameraTargetZoom, Limits());
}

// The point the borders are measured from: the world position of the pivot's parent, or the world
// origin when it has none.
glm::vec3 BaseRoom::RigOrigin() const {
    const engine::GameObject* pivot = Pivot();
    const engine::GameObject* rig = pivot ? pivot->parent() : nullptr;
    return rig ? rig->transform().position() : glm::vec3(0.0f);
}

void BaseRoom::EasePivot(engine::GameObject& pivot) {
    // The easing swings along an arc about the room's origin, which may bulge
    // past the borders: a pivot inside them stays inside, but for a flight to
    // a slot or visitor (those may stand outside).
    const glm::vec3 local = pivot.transform().position() - RigOrigin();
    glm::vec3 next =
        roomcamera::Slerp(pivot.transform().position(), cameraTargetPosition, roomcamera::FOLLOW) -
        RigOrigin();
    // Clamping leaves a pivot inside the borders unchanged, so equality means "inside". One that a
    // flight left outside fails the test and eases back in rather than snapping to the border.
    if (!cameraTarget && roomcamera::ClampPivot(local, Limits()) == local)
        next = roomcamera::ClampPivot(next, Limits());
    pivot.transform().SetPosition(next + RigOrigin());
}

void BaseRoom::Update() {
    // Read even while the camera is locked, so the record of fingers on the screen stays current.
    touches.Read(engine::UiInput::WorldEvents());
    if (cameraLock) return;
    engine::GameObject* pivot = Pivot();
    if (!pivot || !baseRoomCamera) return;
    baseRoomCamera->orthographicSize =
        roomcamera::EaseZoom(baseRoomCamera->orthographicSize, cameraTargetZoom);
    EasePivot(*pivot);
    // During a flight touches do not steer, so a drag cannot pull the camera off before the slot
    // is reached and built.
    if (cameraTarget) {
        FollowTarget();
        // The fingers keep their places, so a drag after the flight starts where they are.
        for (const auto& finger : touches.Fingers()) prevTouchPosition = finger.position;
    } else {
        ReadTouches();
    }
    // Comes last, so the camera shows the pivot where this frame's easing left it.
    SyncCamera();
}
