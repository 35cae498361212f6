#pragma once
// What clips and transitions can change on an object besides its transform
// and active flag. Components that draw implement these, so a clip's tint or
// picture track and a fade reach a UI image and a sprite alike.

#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Field.h"

namespace engine {

class Texture;

// A colour that multiplies what the component draws (its tint).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual glm::vec4 AnimatedColor() const = 0;
    virtual void SetAnimatedColor(const glm::vec4& color) = 0;
};

// An opacity for a whole subtree (a UI group); a fade prefers it to the
// alpha of the colours on the object.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float AnimatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

// The picture a component draws (a sprite swap).
class PictureTarget {
public:
    virtual ~PictureTarget() = default;
    virtual void SetAnimatedPicture(const Asset<Texture>& picture) = 0;
};

// Receives a clip's events: `function` is the handler named in the clip
// (such as "EndEvent") and `value` the integer it carries. Every component
// on the animated object that implements this gets each event.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function, int value) = 0;
};

}  // namespace engine
