/*
 * Keeps its own x in pos, starting from 0, and writes it to the object's local position each
 * frame, leaving y and z alone.
 */
#include "stage/BackgroundScroll.h"

#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<BackgroundScroll> backgroundScrollRegistration(
    "BackgroundScroll", [](auto& t) {
        t.Field("speed", &BackgroundScroll::speed);
        t.Field("tileSize", &BackgroundScroll::tileSize);
    });
}  // namespace

void BackgroundScroll::Start() {
    current = &gameObject();
}

void BackgroundScroll::Update() {
    if (!current) return;
    pos += speed;
    // Adding the width keeps the overshoot: with a tile of 10, -10.02 becomes -0.02.
    if (pos < -tileSize) pos += tileSize;
    engine::Transform& layer = current->transform();
    const glm::vec3 position = layer.localPosition();
    layer.SetLocalPosition({pos, position.y, position.z});
}
