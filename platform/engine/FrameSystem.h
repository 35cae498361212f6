#pragma once
// A part of the engine that takes its turn in the frame (physics, drawing,
// audio, the store). The frame order is fixed by Engine::RunFrame.

namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // After input is read, before any handler runs (physics puts bodies
    // back from their drawn, interpolated poses here).
    virtual void BeginFrame() {}
    // Once per physics step, after the FixedUpdate handlers.
    virtual void FixedStep(float /*dt*/) {}
    // After the objects destroyed this frame are removed.
    virtual void EndFrame() {}
    // `interpolation` is how far game time is between the last two physics
    // steps (0..1), for drawing bodies smoothly.
    virtual void Draw(float /*interpolation*/) {}
};

}  // namespace engine
