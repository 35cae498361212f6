#include "game/CommonFunc.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numeric>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiConvert.h"

namespace {
constexpr float FULL_TURN = 360.0f;
constexpr float PARALLEL = 1e-6f;

// The shortest rotation taking unit `a` onto unit `b`. Opposite directions
// have no single shortest one; the turn about the view axis is taken.
glm::quat FromToRotation(const glm::vec3& a, const glm::vec3& b) {
    const float cosine = glm::dot(a, b);
    if (cosine < -1.0f + PARALLEL) return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1));
    const glm::vec3 axis = glm::cross(a, b);
    const float s = std::sqrt((1.0f + cosine) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

// The z angle of a rotation split into a turn about z first, then about x,
// then about y: the roll a flat game reads from a rotation.
float EulerZDegrees(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    return glm::degrees(std::atan2(m[0][1], m[1][1]));
}
}  // namespace

float CommonFunc::CalculateAngle(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 direction = to - from;
    const float length = glm::length(direction);
    if (length <= 0.0f) return 0.0f;
    float degrees = EulerZDegrees(FromToRotation(glm::vec3(0, 1, 0), direction / length));
    if (degrees < 0.0f) degrees += FULL_TURN;
    // A hair below 0 rounds up to a full turn when 360 is added.
    if (degrees >= FULL_TURN) degrees -= FULL_TURN;
    return degrees;
}

glm::vec2 CommonFunc::WorldToUISpace(const engine::Camera& cam, const engine::Canvas& parentCanvas,
                                     const glm::vec3& worldPos, float offsetX, float offsetY) {
    const glm::vec2 canvasPoint =
        engine::WorldToCanvas(cam, parentCanvas, worldPos + glm::vec3(offsetX, offsetY, 0.0f));
    return engine::SpaceOf(parentCanvas.gameObject()).ToLocal(canvasPoint);
}

std::optional<glm::vec2> CommonFunc::WorldToUIWorldSpace(const engine::Canvas& parentCanvas,
                                                         const glm::vec3& worldPos, float offset) {
    const engine::Camera* main = engine::Camera::Main(parentCanvas.scene());
    if (!main) {
        engine::log::Warning("CommonFunc.WorldToUIWorldSpace: the scene has no main camera");
        return std::nullopt;
    }
    return engine::WorldToCanvas(*main, parentCanvas, worldPos + glm::vec3(0.0f, offset, 0.0f));
}

std::vector<int> CommonFunc::ShuffleIndex(int count) {
    if (count <= 0) return {};
    std::vector<int> remaining(static_cast<std::size_t>(count));
    std::iota(remaining.begin(), remaining.end(), 0);
    engine::Random& random = engine::Engine::Current().scene().random();
    std::vector<int> order;
    order.reserve(remaining.size());
    while (!remaining.empty()) {
        const auto pick =
            static_cast<std::size_t>(random.Range(0, static_cast<int>(remaining.size())));
        order.push_back(remaining[pick]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}
