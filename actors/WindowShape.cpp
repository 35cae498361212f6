#include "actors/WindowShape.h"

#include "platform/input/Input.h"

void AspectUtility::SetCamera(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const float windowAspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    currentAspectRatio =
        windowAspect / (engine::Input::REFERENCE_WIDTH / engine::Input::REFERENCE_HEIGHT);
    // The letterbox bars take up the difference: nothing of the stage moves out.
    Inset = 0.0f;
}
