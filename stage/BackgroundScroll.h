#pragma once
// One layer of the scrolling background: it slides along x by a fixed step
// each frame and jumps back by a tile when it has gone a whole tile left.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BackgroundScroll : public engine::Component {
public:
    // Scene values.
    float speed = 0.0f;     // world units a frame; negative moves left
    float tileSize = 0.0f;  // width of one repeat of the picture

    engine::Ref<engine::GameObject> current;  // the layer moved: this object
    float pos = 0.0f;                         // its x

    void Start() override;
    void Update() override;
};
