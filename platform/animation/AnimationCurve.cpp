/*
 * Builds, evaluates and serialises curves made of cubic Hermite segments. The presets are ordinary
 * key lists whose tangents give the wanted shape, so Evaluate needs no special case for them. The
 * constructor and AddKey both keep the keys sorted by time, which the binary search in Evaluate
 * depends on. Content is read from a preset name or a key list and is written back as a key list.
 */
#include "platform/animation/AnimationCurve.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/util/JsonNumbers.h"

namespace engine {

namespace {

// Where the Back preset peaks, as a share of its length.
constexpr float BACK_PEAK_TIME = 0.6f;

// Average slope between two points; a span of zero or negative length gives 0 instead of a
// division by zero.
float Slope(float t0, float v0, float t1, float v1) {
    return t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
}

// Accepts the array and the object form. Tangents that are left out stay 0, so a key [1, 1] is
// flat on both sides, and so does any member missing from an object.
Expected<Keyframe> ReadKey(const nlohmann::json& j) {
    Keyframe key;
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4)
            return Error{"a key is [time, value] or [time, value, in, out]"};
        // Lists the members in the order of the array form, so two numbers fill time and value and
        // four fill the tangents as well.
        float* parts[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return Error{"a key holds numbers"};
            auto number = ReadJsonNumber(j[i], WORLD_NUMBER_LIMIT);
            if (!number) return number.error();
            *parts[i] = *number;
        }
        return key;
    }
    if (!j.is_object()) return Error{"expected a key"};
    for (const auto& [name, value] : j.items()) {
        float* part = name == "time"         ? &key.time
                      : name == "value"      ? &key.value
                      : name == "inTangent"  ? &key.inTangent
                      : name == "outTangent" ? &key.outTangent
                                             : nullptr;
        if (!part) return Error{name + ": unknown member of a key"};
        auto number = ReadJsonNumber(value, WORLD_NUMBER_LIMIT);
        if (!number) return Error{name + ": " + number.error().message};
        *part = *number;
    }
    return key;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // A stable sort keeps keys of equal time in the given order, which decides the two sides of a
    // jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float s = Slope(t0, v0, t1, v1);
    return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

// Over 0..1 the end tangent is 2 and the Hermite formula reduces to s², so the halfway value is
// 0.25.
AnimationCurve AnimationCurve::EaseIn(float t0, float v0, float t1, float v1) {
    const float s = Slope(t0, v0, t1, v1);
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 2.0f * s, 2.0f * s}});
}

// The mirror image of EaseIn: over 0..1 the start tangent of 2 gives 2s - s², so the halfway value
// is 0.75.
AnimationCurve AnimationCurve::EaseOut(float t0, float v0, float t1, float v1) {
    const float s = Slope(t0, v0, t1, v1);
    return AnimationCurve({{t0, v0, 2.0f * s, 2.0f * s}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::BackOut(float overshoot) {
    const float peak = 1.0f + overshoot;
    // Leaving at 1.5 times the average slope keeps the rise free of wobble.
    const float start = 1.5f * peak / BACK_PEAK_TIME;
    // With an overshoot of 0.1 the peak is 1.1 and the starting slope 2.75. The rise is then peak
    // * (1.5s - 0.5s³), whose slope falls to zero only at the peak; the second segment eases down
    // to 1 with flat ends.
    return AnimationCurve(
        {{0.0f, 0.0f, start, start}, {BACK_PEAK_TIME, peak, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// Names must match exactly, including case, and each preset uses its default arguments.
std::optional<AnimationCurve> AnimationCurve::Preset(const std::string& name) {
    if (name == "Linear") return Linear();
    if (name == "EaseIn") return EaseIn();
    if (name == "EaseOut") return EaseOut();
    if (name == "EaseInOut") return EaseInOut();
    if (name == "BackOut") return BackOut();
    return std::nullopt;
}

// Outside the keys the end values hold, and a curve without keys is 0 everywhere. Past these
// checks `time` lies strictly between the first and last key, so both neighbours exist.
float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per second while s runs from 0 to 1, so each is multiplied by the span.
    // For EaseIn at 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, which gives 0.5 * 1 - 0.125 *
    // 2 = 0.25.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // Inserts after keys of equal time, so the order stays the same as if the key had come last in
    // the constructor's list.
    const auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, key);
}

// `v` is assigned only after everything has been read, so an error leaves the old curve in place.
// An empty list is accepted and gives an empty curve.
Status FieldTraits<AnimationCurve>::Read(AnimationCurve& v, const nlohmann::json& j, FieldReader&) {
    if (j.is_string()) {
        auto preset = AnimationCurve::Preset(j.get<std::string>());
        if (!preset)
            return Error{fmt::format("\"{}\" is not a curve preset", j.get<std::string>())};
        v = *preset;
        return Ok();
    }
    if (!j.is_array()) return Error{"expected a curve preset or a list of keys"};
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        auto key = ReadKey(j[i]);
        if (!key) return Error{fmt::format("[{}]: {}", i, key.error().message)};
        keys.push_back(*key);
    }
    v = AnimationCurve(std::move(keys));
    return Ok();
}

// Writes all four numbers for each key, so a curve that came from a preset name is saved as its
// keys, which Read accepts again.
nlohmann::json FieldTraits<AnimationCurve>::Write(const AnimationCurve& v, FieldWriter&) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : v.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return keys;
}

FieldType FieldTraits<AnimationCurve>::Type() {
    return {
        "curve: a preset (Linear, EaseIn, EaseOut, EaseInOut, BackOut) or a list of keys "
        "[time, value] / [time, value, inTangent, outTangent] / {\"time\", \"value\", ...}",
        {},
        {}};
}

}  // namespace engine
