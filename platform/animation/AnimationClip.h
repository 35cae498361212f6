#pragma once
// A clip: keyframe tracks on the animated object and its children (found by
// a path of names, "" for the object itself) and events at times. Clips are
// assets, "Animation/<name>" being the data folder's Animation/<name>.json:
//
//   { "length": 0.5, "loop": false,
//     "tracks": [
//       {"path": "Panel", "property": "scale", "interpolation": "Smooth",
//        "keys": [{"time": 0, "value": 0.8}, {"time": 0.2, "value": [1, 1]}]},
//       {"path": "Panel/Star", "property": "active", "keys": [{"time": 0.3, "value": true}]},
//       {"path": "Panel/Star", "property": "color", "keys": [{"time": 0, "value": "#FFFFFF00"}]},
//       {"path": "Panel/Star", "property": "picture", "keys": [{"time": 0.3, "value":
//       "Image/UI/Star_On"}]}],
//     "events": [{"time": 0.5, "function": "EndEvent", "value": 1}] }
//
// Properties: "position" (the local position; a UI object's anchored
// position), "rotation" (degrees), "scale" (a number scales x and y),
// "active", "color" (the tint of what the object draws), "alpha" (a UI
// group's opacity, else the tint's alpha) and "picture" (a sprite swap).
// Positions and scales given with two numbers leave z alone.

#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/AssetKind.h"
#include "platform/base/Expected.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, Active, Color, Alpha, Picture };
enum class Interpolation { Linear, Step, Smooth };

struct ClipKey {
    float time = 0.0f;
    glm::vec4 value{0.0f};
    Asset<Texture> picture;  // picture tracks only
};

struct ClipTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    int dimension = 3;          // numbers a position or scale key gives (2 keeps z)
    std::vector<ClipKey> keys;  // sorted by time

    // The value at `time`; for picture and active tracks the key in force.
    glm::vec4 Sample(float time) const;
    // The key in force at `time` (the last one not after it, else the first).
    const ClipKey& KeyAt(float time) const;
    // Active and picture tracks switch instead of blending.
    bool IsDiscrete() const {
        return property == AnimatedProperty::Active || property == AnimatedProperty::Picture;
    }
};

struct ClipEvent {
    float time = 0.0f;
    std::string function;
    int value = 0;
};

struct AnimationClip {
    std::string name;  // the file's name without folder and extension
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time
};

// Reads a clip document; `name` names it in errors and becomes its name.
Expected<std::shared_ptr<AnimationClip>> ParseAnimationClip(const nlohmann::json& document,
                                                            const std::string& name);
// Reads DataFolder()/path.json.
Expected<std::shared_ptr<AnimationClip>> LoadAnimationClip(const std::string& path);
// Registers LoadAnimationClip with the asset database.
void RegisterAnimationClipLoader();

template <>
struct AssetKind<AnimationClip> {
    static constexpr const char* name = "animation clip";
};

}  // namespace engine
