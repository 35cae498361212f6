#pragma once
// Drops a copy of a prefab (a crate) from its object's position, a little
// to either side and turned a little, each time its button is clicked.

#include "platform/assets/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

namespace engine {

class AudioSource;
class Button;

class CrateDropper final : public Component {
public:
    Ref<Button> button;
    Ref<AudioSource> sound;  // played for each drop
    Asset<PrefabAsset> prefab;
    float spread = 2.5f;  // world units either side
    float turn = 30.0f;   // degrees either way

    // Drops one now; the new object, or null when it could not be made.
    GameObject* Drop();

    void Start() override;
};

}  // namespace engine
