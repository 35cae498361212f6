/*
 * Turns a finger's drag into a deflection of at most one base radius, shows it on the knob and
 * launches once per touch. OnDrag does the main work: it measures the finger from the base's
 * centre, stores the result, moves the knob and, past the threshold, passes an angle to the game
 * driver. Others read the same stored deflection through Direction, which applies the snapping.
 * Release, enabling and disabling all clear it, which also arms the next launch.
 */
#include "stage/Joystick.h"

#include <cmath>
#include <glm/glm.hpp>

#include "game/CommonFunc.h"
#include "platform/scene/Field.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiConvert.h"
#include "stage/GameManager.h"

namespace {
const engine::TypeRegistration<Joystick> joystickRegistration("Joystick", [](auto& t) {
    t.Field("handleRange", &Joystick::handleRange);
    t.Field("deadZone", &Joystick::deadZone);
    t.Field("axisOptions", &Joystick::axisOptions);
    t.Field("snapX", &Joystick::snapX);
    t.Field("snapY", &Joystick::snapY);
    t.Field("background", &Joystick::background);
    t.Field("handle", &Joystick::handle);
});

// With both axes free a snapped part is 0 when the deflection lies within
// this many degrees of the other axis (eight directions in all).
constexpr float SNAP_SECTOR_DEGREES = 22.5f;

// Zero would give -1 here, so Snap deals with it before calling.
float Sign(float value) {
    return value > 0.0f ? 1.0f : -1.0f;
}
}  // namespace

void Joystick::OnEnable() {
    // The home is worked out on the first enable only; later enables put the base back on the same
    // spot.
    if (!m_homeTaken) {
        m_homeTaken = true;
        baseRect = gameObject().GetComponent<engine::RectTransform>();
        canvas = engine::CanvasOf(gameObject());
        if (baseRect && canvas) {
            // Half across and a quarter up from the bottom edge, on whole
            // pixels; screen y runs down, so a quarter up is three quarters down.
            const glm::ivec2 screen(canvas->CanvasToScreen(canvas->size()));
            // A screen of 1080 by 1920 gives (540, 1920 - 480), that is (540, 1440). Whole-number
            // division drops an odd half pixel.
            const glm::vec2 home(screen.x / 2, screen.y - screen.y / 4);
            bgAnchoredPosition = engine::ScreenToWidget(*baseRect, home);
        }
    }
    if (background) {
        background->gameObject().SetActive(true);
        background->SetAnchoredPosition(bgAnchoredPosition);
    }
    ResetStick();
}

void Joystick::OnDisable() {
    ResetStick();
}

void Joystick::ResetStick() {
    // The deflection is cleared first because PlaceHandle draws the knob from it.
    input = glm::vec2(0.0f);
    PlaceHandle();
    isLaunch = false;
}

void Joystick::PlaceHandle() {
    if (!handle || !background) return;
    // With a base of 200 by 200 and a handleRange of 1, an input of (0.6, 0.8) puts the knob at
    // (60, -80).
    const glm::vec2 radius = background->rect().size * 0.5f;
    // The stick's up is +y, the canvas's y runs down.
    handle->SetAnchoredPosition(glm::vec2(input.x, -input.y) * radius * handleRange);
}

bool Joystick::AcceptsPress() const {
    return isActiveAndEnabled() && engine::GroupsAllowInteraction(gameObject());
}

void Joystick::OnPointerDown(const engine::PointerEventData& /*event*/) {
    // A press alone neither moves the base nor deflects the knob.
    onPressed.Emit();
}

std::optional<glm::vec2> Joystick::BaseScreenCentre() const {
    if (!background || !canvas) return std::nullopt;
    return canvas->CanvasToScreen(background->canvasPosition());
}

glm::vec2 Joystick::BaseScreenRadius() const {
    // The zero is never divided by in OnDrag, since BaseScreenCentre returns nothing under the
    // same condition and the drag stops there.
    if (!background || !canvas) return glm::vec2(0.0f);
    return background->rect().size * 0.5f * canvas->scale();
}

void Joystick::OnDrag(const engine::PointerEventData& event) {
    const std::optional<glm::vec2> centre = BaseScreenCentre();
    if (!centre) return;
    // With the centre at (540, 1440) and a radius of 100, a finger at (600, 1360) gives (0.6,
    // -0.8), which the flip below turns into (0.6, 0.8).
    glm::vec2 deflection = (event.screenPosition - *centre) / BaseScreenRadius();
    deflection.y = -deflection.y;
    // The locked axis is dropped before the length is taken, so the dead zone and the cap see only
    // the free one.
    if (axisOptions == AxisOptions::Horizontal) deflection.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) deflection.x = 0.0f;
    const float length = glm::length(deflection);
    if (length <= deadZone) {
        deflection = glm::vec2(0.0f);
    } else if (length > 1.0f) {
        deflection /= length;
    }
    input = deflection;
    PlaceHandle();
    onJoystickInfo.Emit(false);
    if (isLaunch || glm::length(input) <= LAUNCH_THRESHOLD) return;
    // The flag is set before the launch is tried, so a refused launch is not asked for again until
    // the finger lifts.
    isLaunch = true;
    const glm::vec2 direction = Direction();
    const float angle =
        CommonFunc::CalculateAngle(glm::vec3(0.0f), glm::vec3(direction.x, direction.y, 0.0f));
    GameManager::instance()->Launcher(angle);
}

void Joystick::OnPointerUp(const engine::PointerEventData& /*event*/) {
    ResetStick();
    if (background) background->SetAnchoredPosition(bgAnchoredPosition);
    onJoystickInfo.Emit(true);
}

glm::vec2 Joystick::Direction() const {
    return {snapX ? Snap(input.x, AxisOptions::Horizontal) : input.x,
            snapY ? Snap(input.y, AxisOptions::Vertical) : input.y};
}

float Joystick::Snap(float value, AxisOptions axis) const {
    if (value == 0.0f) return 0.0f;
    // With a single free axis there are no diagonals to tell apart, so the sign is enough.
    if (axisOptions != AxisOptions::Both) return Sign(value);
    // 0 along the vertical axis, 90 along the horizontal one.
    const float fromVertical = glm::degrees(std::atan2(std::abs(input.x), std::abs(input.y)));
    // An input of (0.3, 0.9) lies about 18 degrees from vertical, so x snaps to 0 and the
    // direction is (0, 1). One of (0.6, 0.8) lies about 37 degrees off, and both parts become 1.
    const bool nearOtherAxis = axis == AxisOptions::Horizontal
                                   ? fromVertical < SNAP_SECTOR_DEGREES
                                   : fromVertical > 90.0f - SNAP_SECTOR_DEGREES;
    return nearOtherAxis ? 0.0f : Sign(value);
}
