#pragma once
// A screen or a popup the screen manager shows by name. Init brings its
// contents to their opening state; Show and Hide put it up and take it down
// (its panel: its own object unless the screen names another).

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

class UIScreen : public engine::Component {
public:
    virtual void Init() {}
    virtual void Show();
    virtual void Hide();
    bool IsShown() const;
    // The back key (Esc, Android's back) while this is the top screen: a
    // popup closes; a full screen goes back as it sees fit.
    virtual void OnBack() { Hide(); }

protected:
    // The object shown and hidden; none when the layout lacks it.
    virtual engine::GameObject* Panel() const;
};
