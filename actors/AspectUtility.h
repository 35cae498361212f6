#pragma once
// The screen's shape against the layout the stages were made for. The game
// draws the 1080x1920 reference view letterboxed into any window, so the
// stage always sees the reference shape: Inset stays 0 and border walls
// keep the places the stages give them.

class AspectUtility {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // Takes the window's size; with letterboxing nothing of the stage moves.
    static void SetCamera(int windowWidth, int windowHeight);

    // How far walls move out, as a share of their distance from the centre.
    static inline float Inset = 0.0f;
    // The window's aspect (width / height) against the reference one.
    static inline float currentAspectRatio = 1.0f;
};
