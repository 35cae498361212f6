#pragma once
// The opening camera move of early stages: the camera starts close on the
// character, then pulls back to the whole stage and play opens. A close-up
// on any point (ZoomIn) ends with the same pull-back.
//
// The view never leaves the resting view (the size `orthographicSizeOut`
// around (0, posY)), which a stage's art covers: a close-up near the edge
// shows the edge of the art, never what lies beyond it.
//
// The end of every pull-back tells `onZoomOutEnded`: the stage flow listens
// to it to make the stage playable, show the enemies' health bars and open
// the drawing input. It is one event for every controller (the main camera's
// and a stage's effect camera's alike), so the stage flow subscribes once.

#include <glm/vec3.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/base/Signal.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CameraZoomInOut : public engine::Component {
public:
    // The size Init gives the camera, whatever the zoomed-in size is.
    static constexpr float INIT_ORTHOGRAPHIC_SIZE = 5.0f;
    // The camera sits this far above the point it looks at.
    static constexpr float LOOK_ABOVE = 2.0f;
    // The pull-back runs this many times faster than a close-up.
    static constexpr float ZOOM_OUT_SPEED = 1.5f;

    // Told each time a pull-back ends, with the camera at its resting place.
    static inline engine::Signal<> onZoomOutEnded;

    // Scene values.
    float inOutTime = 1.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear();
    float orthographicSizeIn = 5.0f;
    float orthographicSizeOut = 9.6f;
    float zoomInWaitTime = 1.0f;
    float moveTime = 1.0f;

    engine::Ref<engine::GameObject> tweenTarget;
    glm::vec3 zoomOutStartPos{0.0f};
    glm::vec3 zoomOutEndPos{0.0f};
    bool zoom = false;
    bool zoomIn = false;
    bool zoomOut = false;
    engine::Ref<engine::Camera> camera;
    float posY = 0.0f;
    float posZ = 0.0f;
    float curTime = 0.0f;

    // Puts the camera just above `pos` at size 5; a given camera becomes the
    // one whose size this controller changes.
    void Init(const glm::vec3& pos, engine::Camera* newCamera = nullptr);
    // Pulls back to (0, posY, posZ); the pull-back ends `moveTime` seconds
    // later even if this controller is disabled meanwhile.
    void ZoomOut();
    // Closes in on `pos` and pulls back after `zoomInWaitTime` seconds.
    void ZoomIn(const glm::vec3& pos);
    // Ends the pull-back now: resting place, zoomed-out size, `onZoomOutEnded`.
    void EndZoomOut();

    void Start() override;
    void Update() override;

private:
    engine::Routine EndZoomOutAfter(float seconds);
    engine::Routine ZoomOutAfter(float seconds);
    // The curve's blend at the current time, 0..1.
    [[nodiscard]] float Blend() const;
    [[nodiscard]] float Progress() const;
    void SetCameraSize(float size);
    // Moves the camera back inside the resting view at its current size.
    void KeepInRestingView();
};
