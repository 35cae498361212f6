// The room's walkers stay on its floor, and its doors open exactly while
// someone stands in the doorway.

#include <gtest/gtest.h>

#include "baseroom/BaseDoor.h"
#include "baseroom/BaseRoomFixture.h"
#include "baseroom/WalkDestination.h"
#include "engine/EngineFixture.h"

namespace baseroomtest {
namespace {

bool OnTheFloor(const BaseRoom& room, const glm::vec3& position) {
    constexpr float EDGE = 1e-3f;
    for (const auto& area : room.areas) {
        const float floorY = area->transform().position().y + BaseRoom::FLOOR_RAISE;
        if (area->Contains(position, EDGE) && std::abs(position.y - floorY) < EDGE) return true;
    }
    return false;
}

TEST_F(BaseRoomTest, AWalkerNeverLeavesTheFloorAreasInTenThousandSeconds) {
    Enter();
    engine::GameObject* walkerObject = Room().Character(1);
    ASSERT_NE(walkerObject, nullptr);
    BaseCharacter& walker = *walkerObject->GetComponent<BaseCharacter>();
    ASSERT_TRUE(OnTheFloor(Room(), walkerObject->transform().position()));
    constexpr int STEPS = static_cast<int>(10000.0f / engine::Time::FIXED_DELTA_TIME);
    int walks = 0;
    int idles = 0;
    BaseCharacterState previous = walker.CurState();
    for (int step = 0; step < STEPS; ++step) {
        walker.FixedUpdate();
        const glm::vec3 at = walkerObject->transform().position();
        ASSERT_TRUE(OnTheFloor(Room(), at))
            << "step " << step << " at " << at.x << ", " << at.y << ", " << at.z;
        if (walker.CurState() != previous) {
            (walker.CurState() == BaseCharacterState::Walk ? walks : idles) += 1;
            previous = walker.CurState();
        }
    }
    // Thousands of changes: it really walked about, both ways at random.
    EXPECT_GT(walks, 500);
    EXPECT_GT(idles, 500);
}

TEST_F(BaseRoomTest, AWalkerThatArrivesChoosesItsNextStateInTheSameStep) {
    Enter();
    BaseCharacter& walker = *Room().Character(1)->GetComponent<BaseCharacter>();
    walker.SetState(BaseCharacterState::Walk, BaseCharacterState::Idle, -1.0f);
    EXPECT_EQ(walker.CurTime(), BaseCharacter::WALK_TIMEOUT);
    walker.transform().SetPosition(walker.TargetPosition() + glm::vec3(0.05f, 0.0f, 0.0f));
    walker.FixedUpdate();
    EXPECT_EQ(walker.transform().position(), walker.TargetPosition()) << "it stops on the point";
    EXPECT_EQ(walker.CurState(), BaseCharacterState::Idle) << "the reserved state follows";
    EXPECT_EQ(walker.ReservedState(), BaseCharacterState::None);
    EXPECT_LE(walker.CurTime(), BaseCharacter::IDLE_MAX);
}

// A door on its own with two walkers that the test moves.
class DoorTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    DoorTest() {
        engine::GameObject& object = scene().CreateObject("Door");
        object.transform().SetLocalPosition({10.0f, 0.0f, 40.0f});
        door = object.AddComponent<BaseDoor>();
        door->doorSpped = 10.0f;
        door->doorwaySize = {8.0f, 0.0f, 6.0f};
        door->leftDoor = &scene().CreateObject("Left", &object);
        door->rightDoor = &scene().CreateObject("Right", &object);
        door->closeLeftDoorPosition = {-2.0f, 0.0f, 0.0f};
        door->openLeftDoorPosition = {-5.5f, 0.0f, 0.0f};
        door->closeRightDoorPosition = {2.0f, 0.0f, 0.0f};
        door->openRightDoorPosition = {5.5f, 0.0f, 0.0f};
        door->leftDoor->transform().SetLocalPosition(door->closeLeftDoorPosition);
        door->rightDoor->transform().SetLocalPosition(door->closeRightDoorPosition);
        engine::GameObject& walkers = scene().CreateObject("Walkers");
        door->walkers = &walkers;
        a = &scene().CreateObject("A", &walkers);
        b = &scene().CreateObject("B", &walkers);
    }

    BaseDoor* door = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
};

TEST_F(DoorTest, ADoorIsOpenExactlyWhileSomeoneIsInTheDoorway) {
    const glm::vec3 inside{12.0f, 0.2f, 38.5f};
    const glm::vec3 edge{13.9f, 0.2f, 37.1f};  // inside, by a hair
    const glm::vec3 outside{10.0f, 0.2f, 36.9f};
    struct Step {
        glm::vec3 a, b;
        bool open;
        int occupants;
    };
    const Step steps[] = {
        {outside, outside, false, 0}, {inside, outside, true, 1},   {inside, edge, true, 2},
        {outside, edge, true, 1},     {outside, outside, false, 0}, {edge, outside, true, 1},
        {outside, outside, false, 0},
    };
    for (const Step& step : steps) {
        a->transform().SetPosition(step.a);
        b->transform().SetPosition(step.b);
        door->FixedUpdate();
        EXPECT_EQ(door->OpenState(), step.open);
        EXPECT_EQ(door->OccupantCount(), step.occupants);
    }
}

TEST_F(DoorTest, TheLeavesSlideAtTheirSpeedAndSnapOntoTheirStops) {
    a->transform().SetPosition({10.0f, 0.0f, 40.0f});
    const float step = door->doorSpped * engine::Time::FIXED_DELTA_TIME;
    door->FixedUpdate();
    EXPECT_FLOAT_EQ(door->leftDoor->transform().localPosition().x, -2.0f - step);
    EXPECT_FLOAT_EQ(door->rightDoor->transform().localPosition().x, 2.0f + step);
    for (int i = 0; i < 100; ++i) door->FixedUpdate();
    EXPECT_EQ(door->leftDoor->transform().localPosition(), door->openLeftDoorPosition);
    EXPECT_EQ(door->rightDoor->transform().localPosition(), door->openRightDoorPosition);

    // A walker removed from the room has left the doorway.
    scene().DestroyImmediate(*a);
    door->FixedUpdate();
    EXPECT_FALSE(door->OpenState());
    for (int i = 0; i < 100; ++i) door->FixedUpdate();
    EXPECT_EQ(door->leftDoor->transform().localPosition(), door->closeLeftDoorPosition);
}

}  // namespace
}  // namespace baseroomtest
