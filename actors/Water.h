#pragma once
// A pool of water: a trigger that drowns the enemies, the hostages and the
// character that fall into it. The stage's liquid passes through it untouched.

#include "platform/scene/Component.h"

class Water : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
