#pragma once
// A trigger zone that lights a sprite: while anything is inside the trigger
// colliders of its object, the target sprite shows `occupiedColor`, and its
// own colour again once the zone is empty.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

namespace engine {

class SpriteRenderer;

class TriggerTint final : public Component {
public:
    Ref<SpriteRenderer> target;
    glm::vec4 occupiedColor{1.0f};

    int occupants() const { return m_occupants; }

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void Show();

    glm::vec4 m_emptyColor{1.0f};
    int m_occupants = 0;
};

}  // namespace engine
