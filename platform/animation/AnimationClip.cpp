/*
 * Turns a clip's JSON document into an AnimationClip and samples its tracks. Loading reads the
 * file, parses the text and hands the document to ParseAnimationClip, which reads the tracks and
 * events one by one and stops at the first error, with the place in the document in its message.
 * Parsing also sets up what sampling relies on: each track has at least one key, and its keys are
 * sorted by time. Values of different kinds share one four-component vector, except pictures,
 * which sit in their own member of the key.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/animation/NamedEnumField.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/util/JsonNumbers.h"

namespace engine {

template <>
struct EnumNames<AnimatedProperty> {
    // The names stand in the order of the enumerators in the header; a new property needs its name
    // at the same position.
    static constexpr std::array names{"position", "rotation", "scale",  "active",
                                      "color",    "alpha",    "picture"};
};
template <>
struct EnumNames<Interpolation> {
    static constexpr std::array names{"Linear", "Step", "Smooth"};
};

namespace {

using nlohmann::json;

Status Fail(const std::string& where, const std::string& message) {
    return Error{where + ": " + message};
}

// Reads 2 or 3 numbers (or, for scale, one number for x and y).
Status ReadVector(ClipTrack& track, ClipKey& key, const json& value) {
    if (value.is_number() && track.property == AnimatedProperty::Scale) {
        auto scale = ReadJsonNumber(value, WORLD_NUMBER_LIMIT);
        if (!scale) return scale.error();
        // The number 0.8 becomes (0.8, 0.8, 1, 0), and dimension 2 marks z as not given, so the
        // object keeps its own.
        key.value = glm::vec4(*scale, *scale, 1.0f, 0.0f);
        track.dimension = 2;
        return Ok();
    }
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
        return Error{"expected 2 or 3 numbers"};
    // With two numbers the third component stays 0, which is only a filler: the dimension set
    // below tells that z was not given.
    glm::vec4 v(0.0f);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return Error{"expected 2 or 3 numbers"};
        auto number = ReadJsonNumber(value[i], WORLD_NUMBER_LIMIT);
        if (!number) return number.error();
        v[static_cast<int>(i)] = *number;
    }
    key.value = v;
    track.dimension = static_cast<int>(value.size());
    return Ok();
}

// Chooses the format by the track's property, so that must be set before any key is read.
// Rotation, alpha and active use only the x component, a colour fills all four, and a picture
// leaves the vector at zero.
Status ReadValue(ClipTrack& track, ClipKey& key, const json& value) {
    switch (track.property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            return ReadVector(track, key, value);
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Alpha: {
            auto number = ReadJsonNumber(value, WORLD_NUMBER_LIMIT);
            if (!number) return number.error();
            key.value.x = *number;
            return Ok();
        }
        case AnimatedProperty::Active:
            if (!value.is_boolean()) return Error{"expected true or false"};
            // Stored as 1 or 0 so that active tracks go through the same Sample call as the
            // numeric ones.
            key.value.x = value.get<bool>() ? 1.0f : 0.0f;
            return Ok();
        case AnimatedProperty::Color: {
            if (!value.is_string()) return Error{R"(expected a colour "#RRGGBB" or "#RRGGBBAA")"};
            auto color = ParseColor(value.get<std::string>());
            if (!color) return color.error();
            key.value = *color;
            return Ok();
        }
        case AnimatedProperty::Picture: {
            if (!value.is_string()) return Error{"expected a picture path"};
            // The texture is loaded while the clip is being parsed, so a picture that fails to
            // load makes the whole clip fail.
            auto picture = AssetDatabase::Get().Load<Texture>(value.get<std::string>());
            if (!picture) return picture.error();
            key.picture = {value.get<std::string>(), *picture};
            return Ok();
        }
    }
    return Ok();
}

// Works in two passes: first the members that describe the track, then the keys. A JSON object is
// walked in alphabetical order here, which puts "keys" before "property", yet a key's value can't
// be read until the property is known.
Status ReadTrack(ClipTrack& track, const json& node, const std::string& where) {
    if (!node.is_object()) return Fail(where, "expected an object");
    for (const auto& [name, value] : node.items()) {
        const std::string at = where + "/" + name;
        if (name == "path") {
            if (!value.is_string()) return Fail(at, "expected a path of names");
            track.path = value.get<std::string>();
        } else if (name == "property") {
            auto property = EnumFromName<AnimatedProperty>(value);
            if (!property) return Fail(at, property.error().message);
            track.property = *property;
        } else if (name == "interpolation") {
            auto interpolation = EnumFromName<Interpolation>(value);
            if (!interpolation) return Fail(at, interpolation.error().message);
            track.interpolation = *interpolation;
        } else if (name != "keys") {
            return Fail(at, "unknown member of a track");
        }
    }
    if (!node.contains("property")) return Fail(where, "a track needs a \"property\"");
    const json* keys = node.contains("keys") ? &node["keys"] : nullptr;
    // An empty list is refused because KeyAt, Sample and the length calculation in
    // ParseAnimationClip take the first or last key without checking.
    if (!keys || !keys->is_array() || keys->empty())
        return Fail(where + "/keys", "expected a list of keys");
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string at = where + "/keys/" + std::to_string(i);
        const json& k = (*keys)[i];
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() ||
            !k.contains("value")) {
            return Fail(at, R"(expected {"time": seconds, "value": ...})");
        }
        // Both required members are known to be present at this point, so any other size means an
        // extra member.
        if (k.size() != 2) return Fail(at, R"(a key has only "time" and "value")");
        ClipKey key;
        auto time = ReadJsonNumber(k["time"], WORLD_NUMBER_LIMIT);
        if (!time) return Fail(at + "/time", time.error().message);
        key.time = *time;
        if (Status s = ReadValue(track, key, k["value"]); !s)
            return Fail(at + "/value", s.error().message);
        track.keys.push_back(std::move(key));
    }
    // Keys may be written in any order. The stable sort keeps the written order of keys with equal
    // times, so two keys at 0.3 make a jump: the value heads for the first and continues from the
    // second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    return Ok();
}

// Each branch tests the name and the value together, so an unknown member and a value of the wrong
// type end in the same error. Only "function" is required; a missing time or value stays 0.
Status ReadEvent(ClipEvent& event, const json& node, const std::string& where) {
    if (!node.is_object()) return Fail(where, "expected an object");
    for (const auto& [name, value] : node.items()) {
        const std::string at = where + "/" + name;
        if (name == "time" && ReadJsonNumber(value, WORLD_NUMBER_LIMIT)) {
            event.time = *ReadJsonNumber(value, WORLD_NUMBER_LIMIT);
        } else if (name == "function" && value.is_string()) {
            event.function = value.get<std::string>();
        } else if (name == "value" && ReadJsonInteger<int>(value)) {
            event.value = *ReadJsonInteger<int>(value);
        } else {
            return Fail(at,
                        "an event has a \"time\" (seconds), a \"function\" (text) and a \"value\" "
                        "(integer)");
        }
    }
    if (event.function.empty()) return Fail(where, "an event needs a \"function\"");
    return Ok();
}

}  // namespace

// The search finds the first key later than `time`, and the one before it is in force. With keys
// at 0 and 0.2, time 0.1 gives the key at 0, and 0.2 already gives the second. Among keys with
// equal times the last one counts.
const ClipKey& ClipTrack::KeyAt(float time) const {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& k) { return t < k.time; });
    return next == keys.begin() ? keys.front() : *(next - 1);
}

// Handles the cases without blending first: switching tracks, Step, and times at or outside the
// ends. What remains lies strictly between the first and last key times, so the search below has a
// key on both sides.
glm::vec4 ClipTrack::Sample(float time) const {
    if (IsDiscrete() || interpolation == Interpolation::Step || time <= keys.front().time) {
        return KeyAt(time).value;
    }
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& a = *(next - 1);
    const ClipKey& b = *next;
    // The share of the way from a to b, from 0 up to but not including 1, as b is strictly later
    // than `time`.
    float s = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
    // Smoothstep, flat at both keys. For keys 0.8 at 0 and 1 at 0.2, time 0.05 gives s = 0.25,
    // which becomes 0.15625, so the result is 0.83125 where Linear gives 0.85.
    if (interpolation == Interpolation::Smooth) s = s * s * (3.0f - 2.0f * s);
    return a.value + (b.value - a.value) * s;
}

Expected<std::shared_ptr<AnimationClip>> ParseAnimationClip(const json& document,
                                                            const std::string& name) {
    const std::string file = name + ".json";
    if (!document.is_object()) return Error{file + ": the document must be an object"};
    auto clip = std::make_shared<AnimationClip>();
    // For "Animation/Popup" the clip is called "Popup", the name that Animation::Play compares,
    // while errors keep the folder, as in "Animation/Popup.json: /tracks/0/keys/1/time: ...".
    clip->name = std::filesystem::path(name).filename().string();
    bool hasLength = false;
    for (const auto& [key, value] : document.items()) {
        const std::string at = file + ": /" + key;
        if (key == "length") {
            const auto seconds = ReadJsonNumber(value, WORLD_NUMBER_LIMIT);
            // Zero is a valid length; only negative or unreadable numbers are refused.
            if (!seconds || *seconds < 0.0f) return Error{at + ": expected seconds"};
            clip->length = *seconds;
            hasLength = true;
        } else if (key == "loop") {
            if (!value.is_boolean()) return Error{at + ": expected true or false"};
            clip->loop = value.get<bool>();
        } else if (key == "tracks" || key == "events") {
            if (!value.is_array()) return Error{at + ": expected a list"};
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string where = at + "/" + std::to_string(i);
                Status read = Ok();
                if (key == "tracks") {
                    // The new track or event is filled in place. A half-read one never gets out,
                    // since an error returns without the clip.
                    read = ReadTrack(clip->tracks.emplace_back(), value[i], where);
                } else {
                    read = ReadEvent(clip->events.emplace_back(), value[i], where);
                }
                if (!read) return read.error();
            }
        } else {
            return Error{at + ": unknown key"};
        }
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // A written length is kept as it is, even when keys or events lie beyond it. Otherwise a last
    // key at 0.3 and an event at 0.5 give 0.5, and the result can't fall below the initial 0.
    if (!hasLength) {
        // Without a length the clip ends at its last key or event.
        for (const ClipTrack& track : clip->tracks)
            clip->length = std::max(clip->length, track.keys.back().time);
        for (const ClipEvent& event : clip->events)
            clip->length = std::max(clip->length, event.time);
    }
    return clip;
}

Expected<std::shared_ptr<AnimationClip>> LoadAnimationClip(const std::string& path) {
    std::ifstream in(DataFolder() / (path + ".json"), std::ios::binary);
    if (!in) return Error{path + ".json: no such clip file"};
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line turns into an Error.
    const json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return Error{path + ".json: not valid JSON"};
    return ParseAnimationClip(document, path);
}

void RegisterAnimationClipLoader() {
    AssetDatabase::Get().RegisterLoader<AnimationClip>(LoadAnimationClip);
}

}  // namespace engine
