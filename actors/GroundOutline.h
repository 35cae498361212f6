#pragma once
// The rim of carvable ground: a drill leaving the ground stops sparking.

#include "platform/scene/Component.h"

class GroundOutline : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
