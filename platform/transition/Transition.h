#pragma once
// Transitions started from code:
//
//   Transition::Scale(panel, 1.0f, 0.2f, Ease::OutBack).From(0.8f).RealTime().OnFinished([] { ...
//   });
//
// Move changes the local position (a UI object's anchored position), Scale
// the local scale, Fade the object's UI group alpha (else the alpha of what
// it draws), Rotate the angle in degrees. They run on game time unless set
// to real time (UI motion while the game is paused).

#include <functional>
#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/transition/Tween.h"

namespace engine {

class GameObject;
class TweenRunner;

// Reaches a started transition while it runs; does nothing once it has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenRunner* runner, int id);

    bool IsRunning() const;
    void Stop();
    // The setters below apply before the transition's first step; set them
    // in the statement that starts it. From shows the start value at once.
    TweenHandle& OnFinished(std::function<void()> callback);
    TweenHandle& From(const glm::vec4& value);
    TweenHandle& From(glm::vec2 value);
    TweenHandle& From(float value);
    TweenHandle& Delay(float seconds);
    TweenHandle& RealTime();
    TweenHandle& Curve(AnimationCurve curve);

private:
    Tween* tween() const;

    Ref<TweenRunner> m_runner;
    int m_id = 0;
};

class Transition {
public:
    static TweenHandle Move(GameObject& object, const glm::vec3& to, float seconds,
                            Ease ease = Ease::OutQuad);
    // Leaves z alone, for UI objects.
    static TweenHandle Move(GameObject& object, glm::vec2 to, float seconds,
                            Ease ease = Ease::OutQuad);
    static TweenHandle Scale(GameObject& object, const glm::vec3& to, float seconds,
                             Ease ease = Ease::OutQuad);
    // Scales x and y alike and leaves z alone.
    static TweenHandle Scale(GameObject& object, float to, float seconds,
                             Ease ease = Ease::OutQuad);
    static TweenHandle Fade(GameObject& object, float alpha, float seconds,
                            Ease ease = Ease::Linear);
    static TweenHandle Rotate(GameObject& object, float degrees, float seconds,
                              Ease ease = Ease::OutQuad);
    static TweenHandle Start(GameObject& object, Tween tween);
    static void StopAll(GameObject& object);
};

}  // namespace engine
