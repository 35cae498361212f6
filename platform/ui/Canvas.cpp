#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Field.h"

namespace engine {

namespace {
const TypeRegistration<Canvas> canvasType("Canvas", [](auto& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("sortOrder", &Canvas::sortOrder);
});
}  // namespace

float Canvas::scale() const {
    const float fit = std::min(Input::REFERENCE_WIDTH / std::max(referenceResolution.x, 1.0f),
                               Input::REFERENCE_HEIGHT / std::max(referenceResolution.y, 1.0f));
    return std::max(fit * scaleFactor, 1e-6f);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(Input::REFERENCE_WIDTH, Input::REFERENCE_HEIGHT) / scale();
}

}  // namespace engine
