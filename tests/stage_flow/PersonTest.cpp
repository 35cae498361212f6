// A hostage's rescue and death reach the stage in play as events: the
// rescue of every hostage clears it, one death fails it, and a rescue
// after the death changes nothing.

#include <gtest/gtest.h>

#include "StageFlowFixture.h"

namespace {

using stageflowtest::StageFlowTest;

Person& HostageOf(const Stage& stage) {
    return *stage.PersonList().front();
}

TEST_F(StageFlowTest, AHostageBroughtHomeClearsTheRescueStage) {
    Stage* stage = Play(2, 1);
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->PersonList().size(), 1u);
    HostageOf(*stage).Rescue();
    ASSERT_TRUE(Until([stage] { return stage->IsResult(); }));
    EXPECT_TRUE(stage->IsClear());
    EXPECT_EQ(recorded.CountProgression("Complete", "2_1"), 1);
}

TEST_F(StageFlowTest, AHostagesDeathFailsTheStageAndWinsOverALaterRescue) {
    struct Case {
        const char* how;
        void (*kill)(Person&);
    };
    const Case cases[] = {
        {"liquid or fire", [](Person& p) { p.Die(glm::vec3(0.0f)); }},
        {"thrown along the steering", [](Person& p) { p.Die(glm::vec3(0.0f), 100.0f); }},
    };
    for (const Case& c : cases) {
        Stage* stage = Play(2, 1);
        ASSERT_NE(stage, nullptr) << c.how;
        Person& hostage = HostageOf(*stage);
        c.kill(hostage);
        EXPECT_TRUE(hostage.isDie) << c.how;
        EXPECT_TRUE(stage->IsResult()) << c.how << ": the fail takes the result at once";
        hostage.Rescue();
        Seconds(3.0);
        EXPECT_FALSE(stage->IsClear()) << c.how;
    }
    EXPECT_EQ(recorded.CountProgression("Fail", "2_1"), 2);
    EXPECT_EQ(recorded.CountProgression("Complete"), 0);
}

}  // namespace
