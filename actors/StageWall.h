#pragma once
// A wall of the stage. The four border walls (those with a `border`) move
// when the stage starts so that their inner faces stand just inside what
// the player sees (AspectUtility): a fist that meets one never shows past
// the screen's edge or under the ad banner. A border wall moved inwards
// keeps its outer face and grows thicker, so nothing slips behind it; one
// moved outwards keeps its thickness; along its edge it reaches past both
// ends of the view, into the corners. (Border walls are unturned boxes.)
// Walls inside the stage stay put.

#include "actors/StageBorder.h"
#include "platform/scene/Component.h"

class StageWall : public engine::Component {
public:
    // Set in the stage asset.
    StageBorder border = StageBorder::None;

    void Start() override;
};
