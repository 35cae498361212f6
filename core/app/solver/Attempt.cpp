#include "core/app/solver/Attempt.h"

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>
#include <memory>

#include "actors/Enemy.h"
#include "actors/Person.h"
#include "core/app/solver/CpuTime.h"
#include "core/app/solver/StickDriver.h"
#include "game/GameMode.h"
#include "platform/engine/Engine.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace solver {

namespace {

Player* StagePlayer() {
    return GameManager::IsInstance() ? GameManager::instance()->Player() : nullptr;
}

// The stage would take a launch now, and the fist is home.
bool CanLaunch() {
    const StageManager* stages = StageManager::instance();
    const Stage* stage = stages->CurrentStage();
    const Player* player = StagePlayer();
    return stage && player && !player->IsDie() && !player->MissileMove() &&
           !stage->IsCheckResult() && !stages->StageResult() && stages->MissileCount() > 0 &&
           stages->LaunchMissileCount() > 0;
}

// How near the flying fist came to each enemy and hostage. What counts at
// the end is the nearest pass at one still to be reached (an enemy alive, a
// hostage not home): the one it hit is at no distance, and tells nothing of
// the way to the rest.
class NearestPasses {
public:
    void Watch(const Stage& stage, const MissileMovement& flight) {
        const glm::vec3 at = flight.transform().position();
        const auto pass = [&at](const engine::Component& target, float& nearest) {
            const glm::vec3 to = target.transform().position();
            nearest = std::min(nearest, glm::length(glm::vec2(to.x - at.x, to.y - at.y)));
        };
        Track(stage.Enemies(), m_enemies, pass);
        Track(stage.PersonList(), m_hostages, pass);
    }
    float ToThoseLeft(const Stage& stage) const {
        float nearest = NONE;
        const auto left = [&](const auto& list, const std::vector<float>& passes, auto done) {
            for (size_t i = 0; i < list.size() && i < passes.size(); ++i) {
                if (list[i] && !done(*list[i])) nearest = std::min(nearest, passes[i]);
            }
        };
        left(stage.Enemies(), m_enemies, [](const Enemy& e) { return e.isDie; });
        left(stage.PersonList(), m_hostages, [](const Person& p) { return p.isRescue; });
        return nearest;
    }

private:
    static constexpr float NONE = 1e9f;
    template <class T, class Pass>
    static void Track(const std::vector<engine::Ref<T>>& list, std::vector<float>& passes,
                      Pass pass) {
        passes.resize(list.size(), NONE);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]) pass(*list[i], passes[i]);
        }
    }

    std::vector<float> m_enemies;
    std::vector<float> m_hostages;
};

// Nothing under the stage moves faster than the stage's rest check allows
// (bodies hanging on a hinge are left out, as that check leaves them).
bool AtRest(const Stage& stage) {
    for (const engine::RigidBody2D* body :
         stage.gameObject().GetComponentsInChildren<engine::RigidBody2D>()) {
        if (!body->simulated) continue;
        const auto* hinge = body->gameObject().GetComponent<engine::HingeJoint2D>();
        if (hinge && hinge->connectedBody) continue;
        if (glm::length(body->velocity()) > Stage::REST_SPEED) return false;
    }
    return true;
}

// The play screen's result, where a replay reads it: the stage's own flags
// can still turn (a clear under way fails when the character dies first).
const UIPlay* ResultScreen() {
    const UIPlay* play = UIManager::IsInstance() ? UIManager::instance()->UiPlay() : nullptr;
    return play && play->IsResultShown() ? play : nullptr;
}

}  // namespace

std::vector<engine::RecordedEvent> AttemptResult::Input() const {
    std::vector<engine::RecordedEvent> input;
    for (int i = 0; i < eventCount; ++i) {
        engine::RecordedEvent recorded;
        recorded.frame = events[i].frame;
        recorded.event.type = static_cast<engine::PointerEvent::Type>(events[i].type);
        recorded.event.position = {events[i].x, events[i].y};
        input.push_back(recorded);
    }
    return input;
}

int ClearStars() {
    const StageManager* stages = StageManager::instance();
    if (stages->CurrentModeNo() == ModeNo(GameMode::Challenge)) return 3;
    return std::min(stages->MissileCount(), 2) + 1;
}

AttemptResult PlayAttempt(engine::Engine& engine, const StickPlan& plan) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    StageManager* stages = StageManager::instance();
    const int launchesBefore = stages->MissileCount();
    auto owned = std::make_unique<StickDriver>(plan, CanLaunch);
    const StickDriver& driver = *owned;
    engine.SetInputSource(std::move(owned));

    AttemptResult result;
    result.outcome = AttemptResult::Outcome::None;
    NearestPasses passes;
    int settled = 0;
    int resting = 0;
    for (int frame = 1; frame <= MAX_ATTEMPT_FRAMES; ++frame) {
        engine.RunFrame();
        result.frames = frame;
        const Stage* stage = stages->CurrentStage();
        if (!stage) break;
        const Player* player = StagePlayer();
        const MissileMovement* flight = player ? player->MissileMove() : nullptr;
        if (flight && !flight->IsBack()) passes.Watch(*stage, *flight);
        if (const UIPlay* screen = ResultScreen()) {
            result.outcome = screen->IsClearShown() ? AttemptResult::Outcome::Clear
                                                    : AttemptResult::Outcome::Fail;
            break;
        }
        // A result on its way (every enemy is down, or the stage failed)
        // is waited for.
        const bool quiet = driver.Done() && !flight && !stage->IsClear() && !stage->IsResult();
        settled = quiet ? settled + 1 : 0;
        resting = quiet && AtRest(*stage) ? resting + 1 : 0;
        if (settled > SETTLE_FRAMES || resting > REST_FRAMES) break;
    }

    if (const Stage* stage = stages->CurrentStage()) {
        result.closest = passes.ToThoseLeft(*stage);
        // One the stage removed counts as done, as the clear checks have it.
        for (const engine::Ref<Enemy>& enemy : stage->Enemies()) {
            ++result.enemies;
            if (!enemy || enemy->isDie) ++result.enemiesDead;
        }
        for (const engine::Ref<Person>& person : stage->PersonList()) {
            ++result.hostages;
            if (!person || person->isRescue) ++result.hostagesHome;
        }
    }
    result.launches = launchesBefore - stages->MissileCount();
    if (result.cleared()) result.stars = ClearStars();
    const auto& events = driver.Events();
    result.eventCount = static_cast<int32_t>(std::min<size_t>(events.size(), MAX_ATTEMPT_EVENTS));
    for (int i = 0; i < result.eventCount; ++i) {
        const engine::RecordedEvent& e = events[i];
        result.events[i] = {static_cast<int32_t>(e.frame), static_cast<int32_t>(e.event.type),
                            e.event.position.x, e.event.position.y};
    }
    result.playSeconds =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    result.playCpuSeconds = static_cast<float>(ProcessCpuSeconds() - cpuStart);
    return result;
}

}  // namespace solver
