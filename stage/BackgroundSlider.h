#pragma once
// A slider that sets the speed of the five background layers at once, the
// nearer layers faster (a parallax).

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Slider;
}  // namespace engine

class BackgroundScroll;

class slider : public engine::Component {
public:
    // Speed of the first layer per unit of the slider's value; layer i goes i times as fast.
    static constexpr float SPEED_STEP = -0.001f;

    // Scene values.
    engine::Ref<engine::Slider> mySlider;
    engine::Ref<BackgroundScroll> myBackgroundScroll1;
    engine::Ref<BackgroundScroll> myBackgroundScroll2;
    engine::Ref<BackgroundScroll> myBackgroundScroll3;
    engine::Ref<BackgroundScroll> myBackgroundScroll4;
    engine::Ref<BackgroundScroll> myBackgroundScroll5;

    void Start() override;

private:
    void OnValueChanged(float value);
};
