// Our physics layer against Box2D on a shipped stage: stage 5 of mode 1
// played from its recorded winning input, headless. Every physics step of
// the play is timed whole (our sync before Box2D's step, the step, the
// kinematic pass, the write back, the events), and Box2D's own profile of
// the same step says how long its solve took on exactly that world: their
// ratio is what our layer costs over Box2D stepping the same bodies.

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "Goal.h"
#include "core/app/GameApp.h"
#include "core/app/ReplayCommand.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "stage/StageManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int MODE = 1;
constexpr int STAGE = 5;

// Stands in the engine's systems for the physics world and times its steps
// while the stage plays.
class TimedPhysics final : public engine::FrameSystem {
public:
    explicit TimedPhysics(engine::PhysicsWorld& physics) : m_physics(physics) {}

    void BeginFrame() override { m_physics.BeginFrame(); }
    void EndFrame() override { m_physics.EndFrame(); }
    void Draw(float interpolation) override { m_physics.Draw(interpolation); }
    void FixedStep(float dt) override {
        const auto start = std::chrono::steady_clock::now();
        m_physics.FixedStep(dt);
        if (!timing) return;
        ours += std::chrono::steady_clock::now() - start;
        raw += std::chrono::duration<double, std::milli>(m_physics.box2d().GetProfile().step);
        ++steps;
    }

    bool timing = false;
    std::chrono::duration<double> ours{};
    std::chrono::duration<double> raw{};
    long long steps = 0;

private:
    engine::PhysicsWorld& m_physics;
};

void BM_StagePhysicsOursAndRaw(benchmark::State& state) {
    engine::log::Init(engine::log::Level::Off, {});
    app::LaunchOptions options;
    options.headless = true;
    options.replay = app::StageAddress{MODE, STAGE};
    options.input = fs::path(GLIMRATH_SOURCE_DIR) / "tests" / "replays" / "Mode_1" / "Stage_5.json";
    options.dataDir = fs::path(GLIMRATH_SOURCE_DIR) / "assets";
    options.frames = app::REPLAY_DEFAULT_FRAMES;
    for (auto _ : state) {
        std::string save = (fs::temp_directory_path() / "glimrath-bench-XXXXXX").string();
        if (!mkdtemp(save.data())) return state.SkipWithError("no temporary save folder");
        options.saveDir = save;
        std::optional<TimedPhysics> timed;
        bool cleared = false;
        const int code = app::RunFrames(
            options,
            [&](engine::Engine& engine) {
                if (!timed) {
                    engine::PhysicsWorld* physics = engine::Service<engine::PhysicsWorld>::Get();
                    if (!physics) return true;
                    timed.emplace(*physics);
                    engine.RemoveSystem(*physics);
                    engine.AddSystem(*timed);
                }
                timed->timing = StageManager::instance()->StagePlay();
                cleared = app::StageResultShown();
                return cleared;
            },
            [&](engine::Engine& engine) {
                if (timed) engine.RemoveSystem(*timed);
            });
        std::error_code ignored;
        fs::remove_all(save, ignored);
        if (code != 0 || !cleared || !timed || timed->steps == 0)
            return state.SkipWithError("the stage did not play to its result");
        const double ratio = timed->ours / timed->raw;
        bench::ReportGoal("physics_ratio", "Mode_1/Stage_5", ratio);
        state.counters["ours_us"] = timed->ours.count() * 1e6 / static_cast<double>(timed->steps);
        state.counters["raw_us"] = timed->raw.count() * 1e6 / static_cast<double>(timed->steps);
        state.counters["ratio"] = ratio;
        state.counters["steps"] = static_cast<double>(timed->steps);
    }
}
BENCHMARK(BM_StagePhysicsOursAndRaw)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
