#pragma once
// An enemy's shield collider: the fist that enters it bounces home.

#include "platform/scene/Component.h"

class Shield : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
