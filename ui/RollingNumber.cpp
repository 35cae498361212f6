/*
 * Counts a label from one number to another. PlayToTime stores both ends and starts the Roll
 * coroutine, which moves a local value a little each frame with GetMovedValue and prints it
 * through Write and FormatNumber. The end value is read afresh each frame, while the step size
 * stays fixed from the start.
 */
#include "ui/RollingNumber.h"

#include <cmath>
#include <cstdlib>

#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace {
const engine::TypeRegistration<RollingNumber> rollingNumberRegistration(
    "RollingNumber", [](auto& t) {
        t.Field("m_numberText", &RollingNumber::m_numberText);
        t.Field("m_During", &RollingNumber::m_During);
    });

constexpr int GROUP_DIGITS = 3;
}  // namespace

std::string FormatNumber(long long value) {
    const std::string digits = std::to_string(std::llabs(value));
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / GROUP_DIGITS + 1);
    if (value < 0) grouped.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left, this one included, are a multiple of three:
        // 1234567 gets one at i = 1 (6 left) and i = 4 (3 left). Testing i > 0 keeps 123456 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % GROUP_DIGITS == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

void RollingNumber::PlayToTime(int current, int next) {
    m_currentValue = static_cast<float>(current);
    m_nextValue = static_cast<float>(next);
    if (!gameObject().activeSelf()) return;
    (void)StartRoutine(Roll());
}

float RollingNumber::Abs(float value) {
    return value < 0.0f ? -value : value;
}

float RollingNumber::GetMovedValue(float start, float end, float distance) {
    if (start == end || Abs(start - end) < distance) return end;
    return start < end ? start + distance : start - distance;
}

void RollingNumber::Write(float value) const {
    if (m_numberText) m_numberText->text = FormatNumber(static_cast<long long>(std::trunc(value)));
}

engine::Routine RollingNumber::Roll() {
    // A later PlayToTime steers this roll toward its new end, but the roll
    // still finishes on the target it started with.
    const float target = m_nextValue;
    float value = m_currentValue;
    const float distance = Abs(m_currentValue - m_nextValue);
    float timeLeft = m_During;
    co_await engine::NextFrame();
    while (true) {
        const float deltaTime = scene().time().deltaTime;
        // Scaled by frame time: a distance of 100 over 1 s moves 2 in a 0.02 s frame. A duration
        // of zero or less takes the whole distance at once and avoids the division.
        const float step = m_During > 0.0f ? distance * deltaTime / m_During : distance;
        if (value != m_nextValue) value = GetMovedValue(value, m_nextValue, step);
        Write(value);
        if (timeLeft < 0.0f) {
            Write(target);
            co_return;
        }
        timeLeft -= deltaTime;
        co_await engine::NextFrame();
    }
}
