#pragma once
// A number in a text that counts up or down to a new value over a fixed
// time, whatever the distance, and always ends on the exact target.

#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// Whole number with "," between groups of three digits ("1,234", "-5,000").
std::string FormatNumber(long long value);

class RollingNumber : public engine::Component {
public:
    // Starts a roll from `current` to `next`, only while this object's own
    // visibility flag is on; otherwise the text keeps what it shows.
    void PlayToTime(int current, int next);

    float DurinTime() const { return m_During; }
    float CurrentValue() const { return m_currentValue; }
    float NextValue() const { return m_nextValue; }

    static float Abs(float value);
    // `end` when within `distance` of `start`, else one `distance` toward it.
    static float GetMovedValue(float start, float end, float distance);

    // Layout.
    engine::Ref<engine::Text> m_numberText;
    float m_During = 1.0f;  // seconds a roll takes

private:
    engine::Routine Roll();
    void Write(float value) const;

    float m_currentValue = 0.0f;
    float m_nextValue = 0.0f;
};
