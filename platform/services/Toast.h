#pragma once
// Local stand-in for the toast plug-in: a short line of text over the game
// for LONG_SECONDS of real time. Every toast is logged; a window shows it on
// a view (a prefab with a text at "Label") when one is attached.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class GameObject;
class Scene;

class Toast final : public Component {
public:
    static constexpr double LONG_SECONDS = 3.5;
    static constexpr int SORT_ORDER = 29500;

    // Makes the toast on a root object that survives scene changes; with a
    // view prefab, shown in the window.
    static Toast& Spawn(Scene& scene, const std::string& viewPrefab);

    void ShowLong(const std::string& text);
    // The text on screen now; empty when none.
    const std::string& current() const { return m_current; }

    void Update() override;

private:
    Ref<GameObject> m_view;
    std::string m_current;
    double m_hideAt = 0.0;
};

}  // namespace engine
