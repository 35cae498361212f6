#pragma once
// Starts the particle systems of its object with a burst each time the
// object is shown: an explosion throws all its pieces at once instead of a
// steady stream, and a reused effect does not show the particles it had
// when it was put away.

#include "platform/scene/Component.h"

class ParticleBurst : public engine::Component {
public:
    int count = 10;  // particles per system (asset value)

    void OnEnable() override;
};
