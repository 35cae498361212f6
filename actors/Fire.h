#pragma once
// A flame (tag "Fire", a trigger) that kills the hostages it touches until
// liquid has put it out: every liquid contact takes strength away, and a
// tenth of a second after the last of it has gone the flame dies down and
// what is left of it shows.

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class Fire : public engine::Component {
public:
    // Seconds between the strength running out and the flame going out.
    static constexpr float PUT_OUT_DELAY = 0.1f;

    bool IsFireOff() const { return isFireOff; }
    float Hp() const { return hp; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Stage asset values.
    engine::Ref<engine::GameObject> fireOnEffect;
    engine::Ref<engine::GameObject> fireOffEffect;
    float maxHp = 0.0f;
    float decreaseHpValue = 0.0f;

    bool isFireOff = false;
    float hp = 0.0f;

private:
    engine::Routine PutOut();
};
