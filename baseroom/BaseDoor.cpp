/*
 * Opens and closes a pair of door leaves according to who stands in the doorway. On each physics
 * step Track compares the walkers' positions with the occupant list and calls OnEnter or OnExit
 * for the differences; these keep openState equal to "the list is not empty". The leaves then
 * slide towards the open or closed place that openState selects, so a change halfway simply turns
 * them round.
 */
#include "baseroom/BaseDoor.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {
const engine::TypeRegistration<BaseDoor> baseDoorRegistration("BaseDoor", [](auto& t) {
    t.Field("doorSpped", &BaseDoor::doorSpped);
    t.Field("leftDoor", &BaseDoor::leftDoor);
    t.Field("rightDoor", &BaseDoor::rightDoor);
    t.Field("openLeftDoorPosition", &BaseDoor::openLeftDoorPosition);
    t.Field("closeLeftDoorPosition", &BaseDoor::closeLeftDoorPosition);
    t.Field("openRightDoorPosition", &BaseDoor::openRightDoorPosition);
    t.Field("closeRightDoorPosition", &BaseDoor::closeRightDoorPosition);
    t.Field("doorwaySize", &BaseDoor::doorwaySize);
    t.Field("walkers", &BaseDoor::walkers);
});
}  // namespace

// The size is a full width, so 4 reaches 2 to either side. The box follows the world axes and
// height is ignored.
bool BaseDoor::InDoorway(const glm::vec3& position) const {
    const glm::vec3 offset = position - transform().position();
    return std::abs(offset.x) <= doorwaySize.x * 0.5f && std::abs(offset.z) <= doorwaySize.z * 0.5f;
}

void BaseDoor::OnEnter(engine::GameObject& other) {
    const bool listed = std::any_of(occupants.begin(), occupants.end(),
                                    [&other](const auto& o) { return o.Get() == &other; });
    // A walker is listed once however often it enters, so OccupantCount counts walkers and not
    // calls.
    if (!listed) occupants.emplace_back(&other);
    openState = !occupants.empty();
}

void BaseDoor::OnExit(engine::GameObject& other) {
    std::erase_if(occupants, [&other](const auto& o) { return o.Get() == &other; });
    openState = !occupants.empty();
}

void BaseDoor::Track() {
    // A walker removed from the room (a visitor sent away) has left the doorway too.
    const auto before = occupants.size();
    std::erase_if(occupants, [](const auto& o) { return !o || !o->activeInHierarchy(); });
    if (occupants.size() != before) openState = !occupants.empty();
    if (!walkers) return;
    for (const auto& child : walkers->children()) {
        engine::GameObject& walker = *child;
        // A walker being destroyed can still be among the children; skipping it keeps it from
        // being entered as a new occupant.
        if (walker.isDestroying() || !walker.activeInHierarchy()) continue;
        const bool inside = InDoorway(walker.transform().position());
        const bool listed = std::any_of(occupants.begin(), occupants.end(),
                                        [&walker](const auto& o) { return o.Get() == &walker; });
        if (inside && !listed) OnEnter(walker);
        if (!inside && listed) OnExit(walker);
    }
}

void BaseDoor::Slide(const engine::Ref<engine::GameObject>& leaf, const glm::vec3& target,
                     float step) {
    if (!leaf) return;
    engine::Transform& t = leaf->transform();
    const glm::vec3 to = target - t.localPosition();
    const float distance = glm::length(to);
    // Moves by at most one step and then snaps to the target, so a leaf comes to rest exactly
    // there. The snap also keeps a distance of 0 out of the division.
    t.SetLocalPosition(distance <= step ? target : t.localPosition() + to / distance * step);
}

void BaseDoor::FixedUpdate() {
    Track();
    const float step = doorSpped * engine::Time::FIXED_DELTA_TIME;
    Slide(leftDoor, openState ? openLeftDoorPosition : closeLeftDoorPosition, step);
    Slide(rightDoor, openState ? openRightDoorPosition : closeRightDoorPosition, step);
}
