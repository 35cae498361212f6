#include "baseroom/RoomSprite.h"

#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<RoomSprite> roomSpriteRegistration("RoomSprite", [](auto& t) {
    t.Field("sprite", &RoomSprite::sprite);
    t.Field("color", &RoomSprite::color);
    t.Field("size", &RoomSprite::size);
    t.Field("pivot", &RoomSprite::pivot);
    t.Field("sortingOrder", &RoomSprite::sortingOrder);
    t.Field("depthBias", &RoomSprite::depthBias);
    t.Field("flipX", &RoomSprite::flipX);
    t.Field("faceTurn", &RoomSprite::faceTurn);
});
}  // namespace

bool RoomSprite::Mirrored() const {
    if (!faceTurn) return flipX;
    // A walker looks along its forward axis, as a turn about y carries it.
    const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return flipX != (forward.x < 0.0f);
}
