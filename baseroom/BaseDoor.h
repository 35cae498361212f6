#pragma once
// Sliding double doors that stay open exactly while someone stands in the
// doorway. The doorway is a box on the floor around the door's position
// (`doorwaySize`, x and z); the walkers are the children of `walkers` (the
// room's character placement). Walkers have no bodies in the room, so the
// door tests their positions each physics step and treats a walker coming
// in or going out as a trigger's enter and exit.

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class BaseDoor : public engine::Component {
public:
    float doorSpped = 8.0f;
    engine::Ref<engine::GameObject> leftDoor;
    engine::Ref<engine::GameObject> rightDoor;
    glm::vec3 openLeftDoorPosition{0.0f};
    glm::vec3 closeLeftDoorPosition{0.0f};
    glm::vec3 openRightDoorPosition{0.0f};
    glm::vec3 closeRightDoorPosition{0.0f};
    glm::vec3 doorwaySize{4.0f, 0.0f, 4.0f};
    engine::Ref<engine::GameObject> walkers;

    void FixedUpdate() override;
    // Someone came into the doorway, or left it.
    void OnEnter(engine::GameObject& other);
    void OnExit(engine::GameObject& other);

    bool OpenState() const { return openState; }
    int OccupantCount() const { return static_cast<int>(occupants.size()); }
    bool InDoorway(const glm::vec3& position) const;

private:
    void Track();
    static void Slide(const engine::Ref<engine::GameObject>& leaf, const glm::vec3& target,
                      float step);

    bool openState = false;
    std::vector<engine::Ref<engine::GameObject>> occupants;
};
