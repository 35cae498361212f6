#pragma once
// The window and what is drawn in it, or nothing at all in headless runs.
// The frame loop calls it as a system (Draw); the start-up code asks it for
// the window's input and whether the window was closed.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/base/Expected.h"
#include "platform/engine/FrameSystem.h"
#include "platform/input/Input.h"

namespace engine {

class GameObject;

struct VideoOptions {
    enum class Mode { Window, Headless };
    // Without vsync (a software renderer, a virtual display) Display waits
    // out the rest of each 1/60 s after presenting; Unpaced never waits, for
    // runs that draw every frame and should finish as fast as they can
    // (screenshots).
    enum class Pacing { Display, Unpaced };

    Mode mode = Mode::Window;
    std::string title = "Glimrath";
    Pacing pacing = Pacing::Display;
    glm::ivec2 windowSize{540, 960};
};

class Video : public FrameSystem {
public:
    // The window's pointer and key events; nullptr when there is no window.
    virtual std::unique_ptr<InputSource> CreateInputSource() = 0;
    // The player closed the window.
    virtual bool closeRequested() const = 0;
    // Writes what the main view shows to a PNG file.
    virtual Status SaveScreenshot(const std::filesystem::path& file) = 0;
    // Readies the pictures and texts of the UI under `root`, shown or not,
    // so that the frame that first shows them need not upload them (a screen
    // that comes up later: prepared while the player looks at another).
    // Without a window there is nothing to ready.
    virtual void Prepare(const GameObject& /*root*/) {}
};

// A window when one can be opened (an Error says why not), or the null video
// for Headless. Either way the texture loader is registered with the asset
// database, so "Image/..." assets load (headless runs decode them on the CPU).
Expected<std::unique_ptr<Video>> CreateVideo(const VideoOptions& options);

}  // namespace engine
