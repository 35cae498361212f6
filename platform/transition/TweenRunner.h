#pragma once
// Runs the transitions of one object; Transition adds it when first needed.
// Transitions stop with their object: a destroyed or hidden object runs
// none (hidden ones resume when shown again). A new transition of a
// property replaces the one running on it, whose callback is then not called.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/transition/Tween.h"

namespace engine {

class TweenRunner : public Component {
public:
    // Returns the id a TweenHandle uses to reach the transition. A given
    // start value is shown at once, so nothing is seen at the old value
    // until the first step.
    int Add(Tween tween);
    Tween* Find(int id);
    void SetFrom(int id, const glm::vec4& value);
    void Stop(int id);
    void StopAll();
    int runningCount() const { return static_cast<int>(m_running.size()); }

    void Update() override;

private:
    struct Running {
        int id = 0;
        Tween tween;
        glm::vec4 start{0.0f};
        float elapsed = 0.0f;
        bool begun = false;
    };
    // Moves one transition on; true when it has ended.
    bool Step(Running& running);

    std::vector<Running> m_running;
    int m_nextId = 1;
};

}  // namespace engine
