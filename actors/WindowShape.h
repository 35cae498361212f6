#pragma once
// What of the stage the player sees while it plays: the resting view of the
// camera (the letterbox keeps it in the reference shape, whatever the
// window), less the ad banner across its bottom while one shows. The
// stage's border walls stand just inside it, so nothing the player launches
// reaches past the screen's edge before it meets them.

#include <glm/vec2.hpp>

#include "actors/StageBorder.h"

class AspectUtility {
public:
    // How far a launched fist's picture can reach past the wall it meets:
    // the picture reaches 0.36 past its collider, and one step of its flight
    // (14 units a second) can carry the collider 0.23 into the wall before
    // the contact ends the flight.
    static constexpr float PUNCH_OVERHANG = 0.6f;
    // How far past each end of its visible edge a border wall reaches, so
    // the walls close the corners between them.
    static constexpr float CORNER_REACH = 1.0f;
    // The ad banner's share of the view's height.
    static float BannerShare();

    struct Area {
        glm::vec2 min;
        glm::vec2 max;
    };

    // The resting view: its centre, its half height (the camera's
    // orthographic size), its width over its height, and whether the
    // banner covers its bottom. The stage placed next takes it.
    static void SetCamera(glm::vec2 centre, float orthographicSize, float aspect,
                          bool bannerVisible);
    // The part of the resting view that nothing covers.
    static Area Visible();
    // Where the inner face of the wall on `border` goes (a coordinate on x
    // for the side walls, on y for the top and bottom); 0 for None.
    static float InnerFace(StageBorder border);

private:
    // The reference view without a banner until the first stage sets it.
    static inline Area visible{{-5.4f, -9.6f}, {5.4f, 9.6f}};
};
