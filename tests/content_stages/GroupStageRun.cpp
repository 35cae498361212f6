/*
 * Drives a headless game from start-up until the stage under test has finished opening, then hands
 * that stage to the test. Play() steps frames and takes a log line as its signal, while recording
 * body positions and camera views for tests to read afterwards. Seconds() steps the same run
 * further, so it needs a Play() that opened one.
 */
#include "GroupStageRun.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/RigidBody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace contenttest {

namespace {

// Start-up, the cover and the stage's opening (with the camera zoom of the
// early stages) take well under this.
constexpr int MAX_OPENING_FRAMES = 900;
// Matched as a substring of what the game logs: if the two texts drift apart, Play() uses up its
// frames and fails.
constexpr const char* OPENING_ENDED = "Stage StageInit !!";

}  // namespace

GroupStageRun::GroupStageRun()
    : m_saveDir(std::filesystem::temp_directory_path() /
                // Named by process too: other checkouts may run the same test at once.
                ("glimrath-content-stages-" + std::to_string(getpid()) + "-" +
                 std::to_string(GetParam()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(m_saveDir);
}

GroupStageRun::~GroupStageRun() {
    // Members outlive this body, so without the reset the game would close after its save folder
    // had gone.
    m_run.reset();
    std::filesystem::remove_all(m_saveDir);
}

long GroupStageRun::OpeningsEnded() const {
    const std::vector<std::string> lines = m_capture.Messages();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find(OPENING_ENDED) != std::string::npos;
    });
}

Stage* GroupStageRun::Play() {
    // A test may play the stage again: the earlier run goes first.
    m_run.reset();
    // The keys point at bodies of the run just destroyed.
    m_placed.clear();
    m_views.clear();
    // The capture spans the whole test, so a second Play() starts with 1 line already logged and
    // waits for 2.
    const long openingsBefore = OpeningsEnded();
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
    options.saveDir = m_saveDir;
    options.replay = app::StageAddress{1, GetParam()};
    auto run = app::GameRun::Open(options);
    EXPECT_TRUE(run) << (run ? "" : run.error().message);
    if (!run) return nullptr;
    m_run = std::move(run.value());
    const engine::Status started = m_run->Start("Prefab/Startup");
    EXPECT_TRUE(started) << (started ? "" : started.error().message);
    if (!started) return nullptr;
    for (int frame = 0; frame < MAX_OPENING_FRAMES; ++frame) {
        m_run->engine().RunFrame();
        // The opening's last step logs this line, whether or not it zoomed.
        const StageManager* stages =
            StageManager::IsInstance() ? StageManager::instance() : nullptr;
        Stage* stage = stages ? stages->CurrentStage() : nullptr;
        if (!stage) continue;
        // Filled once; while no simulated body is found, the next frame tries again.
        if (m_placed.empty()) {
            for (const auto* body :
                 stage->gameObject().GetComponentsInChildren<engine::RigidBody2D>()) {
                if (body->simulated) m_placed[body] = body->position();
            }
        }
        if (const engine::Camera* main = engine::Camera::Main(m_run->engine().scene())) {
            m_views.push_back({glm::vec2(main->transform().position()),
                               glm::vec2(main->HalfWidth(), main->orthographicSize)});
        }
        // Tested after the recording above, so the opening's last frame is in m_views too.
        if (OpeningsEnded() > openingsBefore) return stage;
    }
    ADD_FAILURE() << "stage " << GetParam() << " did not finish its opening within "
                  << MAX_OPENING_FRAMES << " frames";
    return nullptr;
}

void GroupStageRun::Seconds(float seconds) {
    // Counts 60 frames to a second, rounded to the nearest: 5.0 gives 300, 0.01 gives 1.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) m_run->engine().RunFrame();
}

std::string StageName(const ::testing::TestParamInfo<int>& info) {
    return "Stage_" + std::to_string(info.param);
}

}  // namespace contenttest
