#pragma once
// The window's shape against the one the stages were laid out for. The game
// letterboxes its 1080x1920 reference view into any window, so the stage is
// always drawn in the reference shape: Inset stays 0 and border walls keep
// the places the stages give them, whatever the window.

class AspectUtility {
public:
    // Takes the window's size in pixels (a size of 0 changes nothing).
    static void SetCamera(int windowWidth, int windowHeight);

    // How far walls move out, as a share of their distance from the centre.
    static inline float Inset = 0.0f;
    // The window's aspect (width / height) over the reference aspect.
    static inline float currentAspectRatio = 1.0f;
};
