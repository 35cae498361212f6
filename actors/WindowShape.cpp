/*
 * Keeps one shared rectangle of visible stage and derives from it where each wall's inner face
 * goes. InnerFace reads whatever SetCamera stored last, so the camera has to be set before walls
 * are placed.
 */
#include "actors/WindowShape.h"

#include "platform/input/Input.h"
#include "platform/services/AdPlaceholder.h"

float AspectUtility::BannerShare() {
    return engine::AdPlaceholder::BANNER_HEIGHT / engine::Input::REFERENCE_HEIGHT;
}

void AspectUtility::SetCamera(glm::vec2 centre, float orthographicSize, float aspect,
                              bool bannerVisible) {
    const glm::vec2 half(orthographicSize * aspect, orthographicSize);
    visible = {centre - half, centre + half};
    // The view is twice the orthographic size tall: at size 9.6, a share of 0.1 would lift the
    // bottom edge by 1.92.
    if (bannerVisible) visible.min.y += 2.0f * orthographicSize * BannerShare();
}

AspectUtility::Area AspectUtility::Visible() {
    return visible;
}

float AspectUtility::InnerFace(StageBorder border) {
    switch (border) {
        case StageBorder::Left:
            return visible.min.x + PUNCH_OVERHANG;
        case StageBorder::Right:
            return visible.max.x - PUNCH_OVERHANG;
        case StageBorder::Bottom:
            return visible.min.y + PUNCH_OVERHANG;
        case StageBorder::Top:
            return visible.max.y - PUNCH_OVERHANG;
        case StageBorder::None:
            break;
    }
    return 0.0f;
}
