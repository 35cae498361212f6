#pragma once
// A hit-point bar over a damaged object, as the actors see it, and the host
// that lends them out. The UI root provides the host while it lives; without
// it (a test of the actors alone) no bar is shown.

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

class HpBar : public engine::Component {
public:
    // The fill shown, 0..1.
    virtual float Hp() const = 0;
    virtual engine::GameObject* Target() const = 0;
};

class HpBarHost {
public:
    // The bar following `target` (one per target), showing `ratio`.
    virtual HpBar* ShowHP(engine::GameObject* target, float ratio) = 0;
    // Gives back the bar of the object with `instanceID`.
    virtual void ReturnHP(int instanceID, HpBar* bar) = 0;

protected:
    ~HpBarHost() = default;
};
