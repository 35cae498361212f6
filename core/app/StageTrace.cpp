/*
 * Turns the signals and state of one StageRun into lines of text numbered by input frame. The
 * handlers count or note what happens while a frame runs; AfterFrame, meant to follow each
 * RunFrame, matches the counts to that frame's pointer events and clears them. It ends by saving
 * why a press would launch nothing, for the presses of the next frame.
 */
#include "core/app/StageTrace.h"

#include <fmt/format.h>

#include "actors/Enemy.h"
#include "core/app/StageRun.h"
#include "platform/app/Service.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "stage/GameManager.h"
#include "stage/Joystick.h"
#include "stage/Player.h"
#include "stage/StageManager.h"
#include "stage/StageScreens.h"

namespace app {

StageTrace::StageTrace(StageRun& run) : m_run(run) {
    m_launched = GameManager::onLaunched.Connect([this](float angle) { OnLaunch(angle, {}); });
    m_refused = GameManager::onLaunchRefused.Connect(
        [this](float angle, const std::string& reason) { OnLaunch(angle, reason); });
    m_pressed = Joystick::onPressed.Connect([this] { ++m_pressesTaken; });
    m_enemyDied = Enemy::onDie.Connect(
        [this](Enemy& enemy) { Add("death: the enemy " + enemy.gameObject().name()); });
}

long long StageTrace::Frame() const {
    // -1 marks a line from before the first playable frame, which Format prints as "before play".
    return m_run.InputFrame().value_or(-1);
}

void StageTrace::Add(std::string text) {
    m_lines.push_back({Frame(), std::move(text)});
}

std::string StageTrace::Format(const Line& line) {
    return (line.frame < 0 ? std::string("before play") : "frame " + std::to_string(line.frame)) +
           ": " + line.text;
}

// An empty refusal means a launch. Both kinds count as asks, but only launches are numbered: a
// launch, a refusal and a launch read "launch 1", "press refused", "launch 2".
void StageTrace::OnLaunch(float angle, const std::string& refusal) {
    ++m_launchAsks;
    if (refusal.empty()) {
        Add(fmt::format("launch {} at {:.1f} degrees", ++m_launches, angle));
    } else {
        Add(fmt::format("press refused ({:.1f} degrees): {}", angle, refusal));
    }
}

// The first test that fails names the cause, so their order matters; the last text is what remains
// when all of them pass.
std::string StageTrace::UntakenPress() const {
    const StageManager* stages = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    if (!stages || !stages->StagePlay()) return "the stage is not playable yet";
    if (stages->StageResult()) return "the stage has its result";
    const StageScreens* screens = engine::Service<StageScreens>::Get();
    const engine::GameObject* cover = screens ? screens->StageLoading() : nullptr;
    if (cover && cover->activeInHierarchy()) return "the loading cover is still lifting";
    const Joystick* stick = m_run.game()->engine().scene().FindObjectOfType<Joystick>();
    if (!stick || !stick->AcceptsPress()) return "the stick is off";
    return "the stick did not take it: outside its area (it rests at 540, 1440) or under another "
           "widget";
}

void StageTrace::AfterFrame() {
    if (!m_playableTold && m_run.Playable()) {
        m_playableTold = true;
        // The difference gives back the run's start frame: run frame 241 with input frame 0 prints
        // 241.
        Add("the stage takes input (run frame " +
            std::to_string(m_run.frame() - *m_run.InputFrame()) + ")");
    }
    if (GameRun* game = m_run.game()) {
        const std::vector<engine::PointerEvent>& events = game->engine().input().events();
        for (const engine::PointerEvent& event : events) {
            if (event.type != engine::PointerEvent::Type::Down) continue;
            // The press signal names no touch, so presses are paired with Down events in order:
            // with one taken and two Downs, the first is kept as the stick's and the second
            // reported.
            if (m_pressesTaken > 0) {
                --m_pressesTaken;
                m_stickTouches[event.id] = false;
            } else {
                Add(fmt::format("press at ({:.0f}, {:.0f}) launches nothing: {}", event.position.x,
                                event.position.y, m_untaken));
            }
        }
        // A launch asked for in this frame came from a touch the stick holds.
        if (m_launchAsks > 0) {
            // The launch signals name no touch either, so every touch now held is marked.
            for (auto& [id, asked] : m_stickTouches) asked = true;
        }
        // Releases are handled after the marking, so a launch asked for in the frame of the
        // release itself still counts.
        for (const engine::PointerEvent& event : events) {
            if (event.type != engine::PointerEvent::Type::Up) continue;
            const auto touch = m_stickTouches.find(event.id);
            // A touch not in the map was not taken by the stick, and its press was reported when
            // it came down.
            if (touch == m_stickTouches.end()) continue;
            if (!touch->second)
                Add("release launches nothing: the drag never passed a third of the stick's "
                    "radius");
            m_stickTouches.erase(touch);
        }
        // Cleared even if no Down event matched, so a leftover count is not charged to a later
        // touch.
        m_pressesTaken = 0;
        m_launchAsks = 0;
    }
    const GameManager* driver = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    const Player* player = driver ? driver->Player() : nullptr;
    if (!m_playerDeathTold && player && player->IsDie()) {
        m_playerDeathTold = true;
        Add("death: the player's character");
    }
    // Comes after the death check, so a death in the same frame is listed before the result it led
    // up to.
    if (!m_resultTold && m_run.Ended()) {
        m_resultTold = true;
        Add("result: " + m_run.Result());
    }
    // Presses are routed as the next frame begins, so the state they meet
    // is this frame's last.
    m_untaken = UntakenPress();
}

}  // namespace app
