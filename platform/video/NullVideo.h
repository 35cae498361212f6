#pragma once
// Headless runs: nothing is drawn, nothing is read from a window.

#include "platform/video/Video.h"

namespace engine {

class NullVideo final : public Video {
public:
    std::unique_ptr<InputSource> CreateInputSource() override { return nullptr; }
    bool closeRequested() const override { return false; }
    Status SaveScreenshot(const std::filesystem::path& file) override {
        return Error{file.string() + ": a headless run has no picture to save"};
    }
};

}  // namespace engine
