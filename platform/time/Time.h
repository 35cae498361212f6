#pragma once
// The game's clocks as the frame loop advances them.

namespace engine {

struct Time {
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // Longest game-time step one frame may take, so a stall does not make
    // the physics run dozens of steps to catch up.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    double time = 0.0;  // scaled game time since start, seconds
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;  // scaled
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;  // 0 pauses game time
    long long frameCount = 0;
    double fixedTime = 0.0;  // game time of the last physics step
    int targetFrameRate = 60;
};

}  // namespace engine
