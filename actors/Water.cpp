#include "actors/Water.h"

#include <glm/glm.hpp>

#include "actors/Enemy.h"
#include "actors/Person.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "stage/Player.h"

namespace {
const engine::TypeRegistration<Water> waterRegistration("Water");

// The drowned bleed at their own blood placement: nothing in a flat world
// lies along the view axis for a splash point to be found on.
constexpr glm::vec3 SPLASH_POINT{0.0f};
}  // namespace

void Water::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Enemy")) {
        if (auto* enemy = object.GetComponent<Enemy>()) enemy->Die(SPLASH_POINT);
    } else if (object.CompareTag("Player")) {
        if (auto* player = object.GetComponent<Player>()) player->Die(SPLASH_POINT);
    } else if (object.CompareTag("Person")) {
        if (auto* person = object.GetComponent<Person>()) person->Die(SPLASH_POINT);
    }
}
