#pragma once
// One flying coin of the UI root's pool: it flies in two eased legs, from a
// first point to a second and on to the gold counter, then credits its gold
// (gold drops only) and goes back to the pool by itself.

#include <glm/glm.hpp>

#include "data/table/GameEnums.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class Item_Drop : public engine::Component {
public:
    // The coins of one burst land one after the other, this far apart.
    static constexpr float INDEX_DELAY = 0.03f;

    // The canvas world points are converted with.
    void Initialize(engine::Canvas* canvas);
    // Starts a flight. `startPosition01` and `startPosition02` are world
    // points, or canvas points when `isUI`; `endPosition` is a canvas point.
    void Show(ItemType itemType, glm::vec3 startPosition01, glm::vec3 startPosition02,
              glm::vec2 endPosition, int addValue, int index, bool isUI);
    // Puts the drop at its current point of the flight.
    void SetPosition();

    void Update() override;

    ItemType GetItemType() const { return itemType; }
    int AddValue() const { return m_addValue; }
    float FirstLegDuration() const { return m_time01_01; }
    float SecondLegDuration() const { return m_time02_01; }
    glm::vec2 Position() const { return m_position; }
    glm::vec2 EndPosition() const { return endPosition; }

    // Layout.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> m_gold;  // the coin picture
    engine::AnimationCurve m_dropAnimation01 = engine::AnimationCurve::Linear();
    float m_time01 = 1.0f;
    engine::AnimationCurve m_dropAnimation02 = engine::AnimationCurve::Linear();
    float m_time02 = 1.0f;

private:
    // Advances one leg; false once it was already done.
    bool Advance(float& elapsed, float duration, const engine::AnimationCurve& curve,
                 glm::vec2 from, glm::vec2 to);
    void Land();
    glm::vec2 ToCanvas(glm::vec3 point, bool isUI) const;

    float m_time01_01 = 1.0f;
    float m_time02_01 = 1.0f;
    int m_addValue = 0;
    float m_curTime01 = 0.0f;
    float m_curTime02 = 0.0f;
    engine::Ref<engine::Canvas> m_uiCanvas;
    glm::vec2 startPosition01{0.0f};
    glm::vec2 startPosition02{0.0f};
    glm::vec2 endPosition{0.0f};
    glm::vec2 m_position{0.0f};
    ItemType itemType = ItemType::None;
};
