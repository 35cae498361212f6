#pragma once
// One stage of mode 1 played from the shipped assets: the real
// start-up goes straight into it (as a replay does) and the run stops once
// the stage's opening has ended.

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/GameRun.h"
#include "platform/log/Log.h"

class Stage;
namespace engine {
class RigidBody2D;
}

namespace contenttest {

// The main camera's view of a stage: 10.8 x 19.2 units around the origin.
constexpr float VIEW_HALF_WIDTH = 5.4f;
constexpr float VIEW_HALF_HEIGHT = 9.6f;
// The steering stick lives in the lower third of the screen.
constexpr float STICK_AREA_TOP = -VIEW_HALF_HEIGHT + 2.0f * VIEW_HALF_HEIGHT / 3.0f;

constexpr int GROUP_STAGE_COUNT = 5;

class GroupStageRun : public ::testing::TestWithParam<int> {
protected:
    GroupStageRun();
    ~GroupStageRun() override;

    // Starts the game into stage GetParam() and runs until its opening ends;
    // nullptr (with a failed expectation) when it does not get there. A
    // second call starts a new game on the same save.
    Stage* Play();
    void Seconds(float seconds);

    std::unique_ptr<app::GameRun> m_run;
    // Where the stage's simulated bodies were in the first frame it existed,
    // before its opening ran.
    std::map<const engine::RigidBody2D*, glm::vec2> m_placed;
    // The main camera's view in each frame from the stage's first to the
    // end of its opening: centre and half extents, world units.
    struct View {
        glm::vec2 centre;
        glm::vec2 half;
    };
    std::vector<View> m_views;

private:
    // How often the log has told of an opening's end.
    long OpeningsEnded() const;

    std::filesystem::path m_saveDir;
    engine::log::Capture m_capture;
};

std::string StageName(const ::testing::TestParamInfo<int>& info);

}  // namespace contenttest
