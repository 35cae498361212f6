#pragma once
// The developer's scene switcher: each frame the space key is held, it opens
// the scene whose build number follows the open one (0 -> 1 -> ... -> 6 -> 0,
// or back to 0 after the last scene of a smaller build); in a scene the
// build does not number 0 to 6 it does nothing. It acts in debug mode only
// and plays no part in the game's flow. Its object moves to the root and
// survives the changes it makes; the start-up scene opened again brings no
// second one.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class PlayerControl : public engine::Component {
public:
    // The scenes the switcher steps through: build numbers 0 to this.
    static constexpr int LAST_SCENE = 6;

    // The build number after `active` in a build of `count` scenes; -1 when
    // there is none to go to.
    static int NextScene(int active, int count);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static inline engine::Ref<PlayerControl> s_current;
};
