// A replay's input and the recording of one count their frames from the
// first frame the stage takes input, whenever that comes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/app/StageInput.h"
#include "platform/input/InputFile.h"

namespace coretest {
namespace {

using engine::PointerEvent;

// A window that gets a press at every frame.
class Pressing final : public engine::InputSource {
public:
    void Poll(engine::Input& input, long long frame) override {
        input.Push({PointerEvent::Type::Down, {static_cast<float>(frame), 0.0f}, 0});
    }
};

TEST(StageInputTest, PlaysTheFileFromTheFirstPlayableFrame) {
    bool playable = false;
    app::StageInput input(
        {{0, {PointerEvent::Type::Down, {1, 2}, 0}}, {3, {PointerEvent::Type::Up, {1, 2}, 0}}},
        [&] { return playable; });
    engine::Input frameInput;
    for (long long frame = 1; frame <= 20; ++frame) {
        playable = frame >= 12;
        frameInput.BeginFrame();
        input.Poll(frameInput, frame);
        const bool pressed =
            !frameInput.events().empty() && frameInput.events()[0].type == PointerEvent::Type::Down;
        const bool released =
            !frameInput.events().empty() && frameInput.events()[0].type == PointerEvent::Type::Up;
        EXPECT_EQ(pressed, frame == 12) << frame;
        EXPECT_EQ(released, frame == 15) << frame;
    }
    EXPECT_EQ(input.StartFrame(), 12);
}

TEST(StageInputTest, ARecordingPassesTheWindowOnAndWritesFromTheFirstPlayableFrame) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "glimrath-stage-recording.json";
    std::filesystem::remove(file);
    bool playable = false;
    engine::Input frameInput;
    {
        app::StageRecording recording(
            std::make_unique<Pressing>(), [&] { return playable; }, file);
        for (long long frame = 1; frame <= 6; ++frame) {
            playable = frame >= 4;
            frameInput.BeginFrame();
            recording.Poll(frameInput, frame);
            EXPECT_EQ(frameInput.events().size(), 1u)
                << "the game gets the window's input before play too";
        }
        EXPECT_EQ(recording.StartFrame(), 4);
    }
    auto written = engine::ReadInputFile(file);
    ASSERT_TRUE(written) << written.error().message;
    ASSERT_EQ(written->size(), 3u);
    for (long long i = 0; i < 3; ++i) {
        EXPECT_EQ((*written)[static_cast<size_t>(i)].frame, i);
        EXPECT_EQ((*written)[static_cast<size_t>(i)].event.position.x, static_cast<float>(4 + i));
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace coretest
