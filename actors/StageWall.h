#pragma once
// A stage's border wall: moved out with the screen's inset when the screen
// is wider than the stage was laid out for.

#include "platform/scene/Component.h"

class StageWall : public engine::Component {
public:
    void Start() override;
};
