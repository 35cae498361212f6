#pragma once
// A picture standing in the room at its object's 3D position: the room's
// view (BaseRoomView) projects it and sorts it by depth. Its size is in room
// units, scaled by the object's scale, with the pivot (0..1 from the bottom
// left) on the position. Pictures face +x; one that follows its object's
// turn is mirrored while the object looks toward -x.

#include <glm/glm.hpp>

#include "platform/animation/AnimationTargets.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

class RoomSprite : public engine::Component,
                   public engine::PictureTarget,
                   public engine::ColorTarget {
public:
    engine::Asset<engine::Texture> sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f, 0.0f};
    // Ties at the same depth: the lower order is drawn first.
    int sortingOrder = 0;
    // Added to the depth: a rug lies under what stands on it.
    float depthBias = 0.0f;
    // Drawn mirrored (the other leaf of a door).
    bool flipX = false;
    bool faceTurn = false;

    void SetAnimatedPicture(const engine::Asset<engine::Texture>& picture) override {
        sprite = picture;
    }
    glm::vec4 AnimatedColor() const override { return color; }
    void SetAnimatedColor(const glm::vec4& tint) override { color = tint; }
    // Mirrored now: flipped, or following the turn while its object looks
    // toward -x (not both).
    bool Mirrored() const;
};
