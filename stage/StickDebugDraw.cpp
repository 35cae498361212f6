/*
 * Draws the stick from one shared label, first as a world arrow at the flying fist or the wrist,
 * then at the stick's base on the screen. The world part has to come first, because the painter is
 * switched to the screen once and not back. A resting stick skips the world part.
 */
#include "stage/StickDebugDraw.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "game/CommonFunc.h"
#include "platform/render/DebugPainter.h"
#include "stage/Joystick.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"

namespace {

const glm::vec4 STICK_COLOR{0.3f, 1.0f, 1.0f, 1.0f};
const glm::vec4 IDLE_COLOR{0.3f, 1.0f, 1.0f, 0.6f};
// The world ray's length, in world units.
constexpr float RAY_LENGTH = 3.0f;

}  // namespace

void DrawStickDebug(engine::DebugPainter& painter, const Joystick& stick, const Player* player) {
    const glm::vec2 direction = stick.Direction();
    const bool deflected = glm::length(direction) > 0.0f;
    const float angle = CommonFunc::CalculateAngle(glm::vec3(0.0f), glm::vec3(direction, 0.0f));
    const std::string label =
        deflected ? fmt::format("{:.1f}° ({:.2f})", angle, glm::length(stick.Input()))
                  : std::string("stick idle");

    // The deflected test also protects the normalize below, which would divide by zero for a
    // resting stick.
    if (player && deflected) {
        const MissileMovement* flight = player->MissileMove();
        const engine::GameObject* from = flight ? &flight->gameObject() : player->leftWrist.Get();
        if (from) {
            const glm::vec3 start = from->transform().position();
            const glm::vec2 at(start.x, start.y);
            // Normalising keeps the arrow's length fixed however far the stick is pushed: from (1,
            // 2) with direction (0, 0.5) the tip is (1, 5).
            const glm::vec2 tip = at + glm::normalize(direction) * RAY_LENGTH;
            painter.Arrow(at, tip, STICK_COLOR);
            painter.Label(
                label, tip, STICK_COLOR,
                direction.x > 0 ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left);
        }
    }

    painter.UseScreen();
    const std::optional<glm::vec2> centre = stick.BaseScreenCentre();
    // Returning only after the switch leaves the painter in the screen even when the stick has no
    // base there.
    if (!centre) return;
    const glm::vec2 radius = stick.BaseScreenRadius();
    // The screen's y runs down, the stick's up.
    const glm::vec2 reach = glm::vec2(direction.x, -direction.y) * radius;
    if (deflected) {
        painter.Arrow(*centre, *centre + reach, STICK_COLOR);
    } else {
        painter.Dot(*centre, 16.0f, IDLE_COLOR);
    }
    // Below the base's left edge, clear of the finger.
    painter.Label(label, *centre + glm::vec2(-radius.x, radius.y),
                  deflected ? STICK_COLOR : IDLE_COLOR, engine::HorizontalAlign::Left);
}
