#pragma once
// A curve through keyframes: cubic Hermite between neighbouring keys, each
// key with its own incoming and outgoing slope, constant before the first
// key and after the last. Content writes a curve as a preset name
// ("EaseInOut") or a list of keys:
//
//   [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]
//   [[0, 0], [0.6, 1.1, 0, 0], [1, 1]]      // time, value[, in, out]

#include <string>
#include <vector>

#include "platform/scene/Field.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key, value per second
    float outTangent = 0.0f;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f,
                                 float v1 = 1.0f);
    // Starts flat and arrives at twice the average slope (like a square).
    static AnimationCurve EaseIn(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f,
                                 float v1 = 1.0f);
    static AnimationCurve EaseOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f,
                                  float v1 = 1.0f);
    // Flat at both ends (smoothstep).
    static AnimationCurve EaseInOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f,
                                    float v1 = 1.0f);
    // From 0 to 1 over 0..1, swinging past 1 by `overshoot` at 60 % of the
    // way and settling back: the springy popup motion.
    static AnimationCurve BackOut(float overshoot = 0.1f);
    // The curve of a preset by name (the names above); empty when unknown.
    static std::optional<AnimationCurve> Preset(const std::string& name);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }
    // Time of the last key (0 for an empty curve).
    float duration() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    std::vector<Keyframe> m_keys;
};

template <>
struct FieldTraits<AnimationCurve> {
    static Status Read(AnimationCurve& v, const nlohmann::json& j, FieldReader& r);
    static nlohmann::json Write(const AnimationCurve& v, FieldWriter& w);
    static FieldType Type();
};

}  // namespace engine
