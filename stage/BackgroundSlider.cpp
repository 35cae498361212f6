/*
 * Passes each change of the slider's value on to the background layers as a new speed. Start
 * subscribes to the slider, and OnValueChanged writes the speeds that the layers then use in their
 * own updates.
 */
#include "stage/BackgroundSlider.h"

#include <array>

#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/Slider.h"
#include "stage/BackgroundScroll.h"

namespace {
const engine::TypeRegistration<slider> sliderRegistration("slider", [](auto& t) {
    t.Field("mySlider", &slider::mySlider);
    t.Field("myBackgroundScroll1", &slider::myBackgroundScroll1);
    t.Field("myBackgroundScroll2", &slider::myBackgroundScroll2);
    t.Field("myBackgroundScroll3", &slider::myBackgroundScroll3);
    t.Field("myBackgroundScroll4", &slider::myBackgroundScroll4);
    t.Field("myBackgroundScroll5", &slider::myBackgroundScroll5);
});
}  // namespace

void slider::Start() {
    if (!mySlider) {
        engine::log::Warning("slider: no slider to listen to");
        return;
    }
    // The slider may outlive this component; a dead listener does nothing.
    mySlider->onValueChanged.Subscribe([self = engine::Ref<slider>(this)](float value) {
        if (self) self->OnValueChanged(value);
    });
}

void slider::OnValueChanged(float value) {
    engine::log::Info("{}", value);
    const std::array layers{myBackgroundScroll1, myBackgroundScroll2, myBackgroundScroll3,
                            myBackgroundScroll4, myBackgroundScroll5};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The factor comes from the place in the array: a value of 50 gives the first layer -0.05
        // and the fifth -0.25. An unset layer is skipped without shifting the others' factors.
        if (layers[i]) layers[i]->speed = value * SPEED_STEP * static_cast<float>(i + 1);
    }
}
