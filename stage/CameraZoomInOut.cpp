/*
 * Moves and zooms the camera between a close-up and the stage's resting view. In a close-up a
 * transition slides the camera while Update blends its size; a timed routine then starts the
 * pull-back, where Update blends position and size together. A second timed routine ends the
 * pull-back, however far the blend has got. Start has to run first, because it records the resting
 * height and depth that the other steps aim for.
 */
#include "stage/CameraZoomInOut.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/transition/Transition.h"

namespace {
const engine::TypeRegistration<CameraZoomInOut> cameraZoomInOutRegistration(
    "CameraZoomInOut", [](auto& t) {
        t.Field("inOutTime", &CameraZoomInOut::inOutTime);
        t.Field("animationCurve", &CameraZoomInOut::animationCurve);
        t.Field("orthographicSizeIn", &CameraZoomInOut::orthographicSizeIn);
        t.Field("orthographicSizeOut", &CameraZoomInOut::orthographicSizeOut);
        t.Field("zoomInWaitTime", &CameraZoomInOut::zoomInWaitTime);
        t.Field("moveTime", &CameraZoomInOut::moveTime);
    });
}  // namespace

void CameraZoomInOut::Start() {
    tweenTarget = &gameObject();
    camera = engine::Camera::Main(scene());
    const glm::vec3 position = transform().position();
    posY = position.y;
    posZ = position.z;
}

void CameraZoomInOut::Init(const glm::vec3& pos, engine::Camera* newCamera) {
    transform().SetPosition({pos.x, pos.y + LOOK_ABOVE, posZ});
    if (newCamera) camera = newCamera;
    // The size comes before the clamp, which depends on it: at size 5 with a zoomed-out size of
    // 9.6, the centre may sit at most 4.6 above or below posY.
    SetCameraSize(INIT_ORTHOGRAPHIC_SIZE);
    KeepInRestingView();
}

void CameraZoomInOut::ZoomOut() {
    zoomOutStartPos = transform().position();
    zoomOutEndPos = {0.0f, posY, posZ};
    curTime = 0.0f;
    // This stays set until EndZoomOut, while Update clears zoomOut as soon as the curve has run
    // its time.
    zoom = true;
    zoomOut = true;
    (void)StartRoutine(EndZoomOutAfter(moveTime));
}

void CameraZoomInOut::ZoomIn(const glm::vec3& pos) {
    curTime = 0.0f;
    zoom = true;
    zoomIn = true;
    if (tweenTarget) {
        (void)engine::Transition::Move(*tweenTarget, glm::vec3(pos.x, pos.y + LOOK_ABOVE, posZ),
                                       moveTime, engine::Ease::Linear);
    } else {
        engine::log::Warning("CameraZoomInOut: no tween target to move for the close-up");
    }
    (void)StartRoutine(ZoomOutAfter(zoomInWaitTime));
}

void CameraZoomInOut::EndZoomOut() {
    // The end values are set outright because the routine can fire before the blend is complete,
    // and ahead of the signal so that listeners find the camera at rest.
    transform().SetPosition(zoomOutEndPos);
    SetCameraSize(orthographicSizeOut);
    onZoomOutEnded.Emit();
    zoom = false;
    zoomOut = false;
}

void CameraZoomInOut::Update() {
    if (!zoom) return;
    const float frameTime = scene().time().deltaTime;
    if (zoomIn) {
        curTime += frameTime;
        SetCameraSize(orthographicSizeOut + (orthographicSizeIn - orthographicSizeOut) * Blend());
        if (Progress() >= 1.0f) zoomIn = false;
    }
    if (zoomOut) {
        // With an inOutTime of 1 the blend is over after 1 / 1.5, about 0.67 seconds; the camera
        // then holds still until EndZoomOut runs at moveTime.
        curTime += frameTime * ZOOM_OUT_SPEED;
        const float c = Blend();
        transform().SetPosition(zoomOutStartPos + (zoomOutEndPos - zoomOutStartPos) * c);
        SetCameraSize(orthographicSizeIn + (orthographicSizeOut - orthographicSizeIn) * c);
        KeepInRestingView();
        if (Progress() >= 1.0f) zoomOut = false;
    }
}

engine::Routine CameraZoomInOut::EndZoomOutAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    EndZoomOut();
}

engine::Routine CameraZoomInOut::ZoomOutAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    ZoomOut();
}

float CameraZoomInOut::Progress() const {
    // A zero-length curve is over at once.
    return inOutTime > 0.0f ? curTime / inOutTime : 1.0f;
}

float CameraZoomInOut::Blend() const {
    return std::clamp(animationCurve.Evaluate(Progress()), 0.0f, 1.0f);
}

void CameraZoomInOut::KeepInRestingView() {
    if (!camera) return;
    const float size = camera->orthographicSize;
    if (size <= 0.0f) return;
    // At a width-to-height ratio of 0.5, sizes 5 and 9.6 leave 2.3 of room sideways and 4.6 up and
    // down. A size above the resting one leaves none, which pins the view to the resting centre.
    const float aspect = camera->HalfWidth() / size;
    // How far the view's centre may stray from the resting centre.
    const glm::vec2 room = glm::max(glm::vec2(orthographicSizeOut * aspect, orthographicSizeOut) -
                                        glm::vec2(size * aspect, size),
                                    glm::vec2(0.0f));
    glm::vec3 position = transform().position();
    position.x = std::clamp(position.x, -room.x, room.x);
    position.y = std::clamp(position.y, posY - room.y, posY + room.y);
    transform().SetPosition(position);
}

void CameraZoomInOut::SetCameraSize(float size) {
    if (camera) camera->orthographicSize = size;
}
