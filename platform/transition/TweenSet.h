#pragma once
// Transitions authored on an object and started by name:
//
//   {"type": "TweenSet", "transitions": [
//     {"name": "Popup_In", "kind": "Scale", "from": [0.8, 0.8], "useFrom": true, "to": [1, 1],
//      "seconds": 0.2, "ease": "OutBack", "timeMode": "Real"},
//     {"name": "Popup_In", "kind": "Fade", "fromValue": 0, "useFrom": true, "toValue": 1,
//      "seconds": 0.2, "timeMode": "Real"}]}
//
// Entries sharing a name run together; Play's callback runs once, when the
// last of them has finished. Move and Scale use `to` and `from` (x and y;
// z is left alone), Fade and Rotate `toValue` and `fromValue`. A relative
// entry's target is added to the value the property has when it starts.

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/animation/Ease.h"
#include "platform/animation/NamedEnumField.h"
#include "platform/animation/TimeModeField.h"
#include "platform/scene/Component.h"
#include "platform/transition/Transition.h"

namespace engine {

enum class TweenKind { Move, Scale, Fade, Rotate };

template <>
struct EnumNames<TweenKind> {
    static constexpr std::array names{"Move", "Scale", "Fade", "Rotate"};
};
template <>
struct FieldTraits<TweenKind> : NamedEnumTraits<TweenKind> {};

struct TweenSpec {
    std::string name;
    TweenKind kind = TweenKind::Move;
    glm::vec2 to{0.0f};
    glm::vec2 from{0.0f};
    float toValue = 0.0f;
    float fromValue = 0.0f;
    bool useFrom = false;
    bool relative = false;
    float seconds = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    TimeMode timeMode = TimeMode::Game;
};

template <>
struct RecordFields<TweenSpec> {
    static constexpr auto members = std::make_tuple(
        std::pair{"name", &TweenSpec::name}, std::pair{"kind", &TweenSpec::kind},
        std::pair{"to", &TweenSpec::to}, std::pair{"from", &TweenSpec::from},
        std::pair{"toValue", &TweenSpec::toValue}, std::pair{"fromValue", &TweenSpec::fromValue},
        std::pair{"useFrom", &TweenSpec::useFrom}, std::pair{"relative", &TweenSpec::relative},
        std::pair{"seconds", &TweenSpec::seconds}, std::pair{"delay", &TweenSpec::delay},
        std::pair{"ease", &TweenSpec::ease}, std::pair{"timeMode", &TweenSpec::timeMode});
};

class TweenSet : public Component {
public:
    std::vector<TweenSpec> transitions;
    std::string playOnEnable;  // the name started each time the object is shown

    // Starts every entry named `name`; false, with a logged warning, when none is.
    bool Play(const std::string& name, std::function<void()> onFinished = {});
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;

    void OnEnable() override;

private:
    struct Started {
        std::string name;
        TweenHandle handle;
    };
    std::vector<Started> m_started;
};

}  // namespace engine
