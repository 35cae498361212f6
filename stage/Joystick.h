#pragma once
// The play screen's steering stick. A drag deflects the knob; the first drag
// of a touch whose deflection passes LAUNCH_THRESHOLD launches the fist at
// the deflection's angle, and while the finger stays down the flying fist
// turns toward Direction. Releasing it centres the knob, so the fist keeps
// its last heading.
//
// The stick's own rectangle is the area that takes the finger; the base
// (`background`) sits at a fixed home in it and the knob (`handle`) is a
// child of the base.

#include <glm/vec2.hpp>
#include <optional>

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "stage/AxisOptions.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class Joystick : public engine::Component, public engine::PointerHandler {
public:
    // A touch launches once, at the first drag deflected further than this.
    static constexpr float LAUNCH_THRESHOLD = 0.3f;

    // The reported deflection (length at most 1), each part snapped to -1, 0
    // or 1 when its snap flag is set. Up is +y.
    glm::vec2 Direction() const;
    // The deflection as dragged, before snapping.
    glm::vec2 Input() const { return input; }
    bool IsLaunch() const { return isLaunch; }
    // Where the base rests (its anchored position).
    glm::vec2 HomePosition() const { return bgAnchoredPosition; }
    // The base's centre on the screen (reference pixels), which a drag is
    // measured from, and the screen pixels of a full deflection along each
    // axis; none before the stick has found its canvas.
    std::optional<glm::vec2> BaseScreenCentre() const;
    glm::vec2 BaseScreenRadius() const;

    // Whether the stick's hints should show: hidden while a finger drags,
    // shown again on release. The play screen listens.
    engine::Signal<bool> onJoystickInfo;
    // Every press a stick takes (the replay's trace tells presses it did not).
    static inline engine::Signal<> onPressed;

    void OnEnable() override;
    void OnDisable() override;

    bool AcceptsPress() const override;
    bool AcceptsDrag() const override { return AcceptsPress(); }
    // The knob follows the finger from the first move, without the kit's drag threshold.
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // Scene values.
    float handleRange = 1.0f;  // how far the knob is drawn, in base radii
    float deadZone = 0.0f;     // deflections up to this length count as none
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;

private:
    // Centres the knob and forgets the deflection and the touch's launch.
    void ResetStick();
    void PlaceHandle();
    float Snap(float value, AxisOptions axis) const;

    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    glm::vec2 input{0.0f};
    glm::vec2 bgAnchoredPosition{0.0f};
    bool isLaunch = false;
    bool m_homeTaken = false;
};
