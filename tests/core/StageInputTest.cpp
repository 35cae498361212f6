// Recordings keep their events, the marks of each stage's first playable
// frame and their length; a replay takes one stage out of a recording and
// plays it from the stage's first playable frame, whenever that comes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/StageInput.h"
#include "engine/TempFolder.h"
#include "platform/input/InputFile.h"

namespace coretest {
namespace {

using engine::PointerEvent;
using engine::RecordedEvent;

// Only the frame, type and x vary between events, so x is enough to recognise an event later.
engine::RecordedEvent At(long long frame, PointerEvent::Type type, float x) {
    return {frame, {type, {x, 1440.0f}, 0}};
}

// A session: stage 1 from frame 100, stage 2 from 400, stage 1 again from 900.
engine::InputRecording Session() {
    engine::InputRecording session;
    session.events = {
        At(120, PointerEvent::Type::Down, 540), At(150, PointerEvent::Type::Up, 600),
        At(380, PointerEvent::Type::Down, 900), At(381, PointerEvent::Type::Up, 900),
        At(430, PointerEvent::Type::Down, 500), At(950, PointerEvent::Type::Down, 10)};
    // Stage 1 is marked twice so that a test can tell its first mark from its last. The press at
    // 380 and its release at 381 fall just before stage 2's mark at 400.
    session.marks = {{100, "Mode_1/Stage_1"}, {400, "Mode_1/Stage_2"}, {900, "Mode_1/Stage_1"}};
    session.frames = 1000;
    return session;
}

TEST(StageEvents, AStageIsPlayedFromItsFirstMarkOn) {
    // Returned frames count from the stage's mark, so the event at 430 becomes 430 - 400 = 30.
    const auto second = app::StageEvents(Session(), 1, 2);
    ASSERT_TRUE(second) << second.error().message;
    ASSERT_EQ(second->size(), 2u) << "the press on a result button before the mark stays out";
    EXPECT_EQ((*second)[0].frame, 30);
    EXPECT_EQ((*second)[0].event.position.x, 500.0f);
    // The event at 950 becomes 950 - 400 = 550. It is kept although stage 1 is marked again at
    // 900: a later mark does not end the stage's events.
    EXPECT_EQ((*second)[1].frame, 550);

    const auto first = app::StageEvents(Session(), 1, 1);
    ASSERT_TRUE(first);
    // 120 - 100 = 20. Counting from the second mark at 900 would have left only the event at 950.
    EXPECT_EQ(first->front().frame, 20) << "from the first of its marks";
    EXPECT_EQ(first->size(), 6u);

    // An unknown stage is an error that lists what the recording holds, with stage 1 named once
    // despite its two marks.
    const auto missing = app::StageEvents(Session(), 1, 5);
    ASSERT_FALSE(missing);
    EXPECT_EQ(
        missing.error().message,
        "the recording does not play Mode_1/Stage_5 (it plays Mode_1/Stage_1, Mode_1/Stage_2)");
}

TEST(StageEvents, AnInputWithoutMarksIsAStagesOwnInput) {
    engine::InputRecording own = Session();
    own.marks.clear();
    // Without marks there is nothing to look the stage up by or to count from, so every event
    // passes through with its frame unchanged, whichever stage is asked for.
    const auto events = app::StageEvents(own, 1, 4);
    ASSERT_TRUE(events);
    EXPECT_EQ(events->size(), own.events.size());
    EXPECT_EQ(events->front().frame, 120);
}

TEST(StageInputTest, PlaysTheEventsFromTheFirstPlayableFrame) {
    bool playable = false;
    // The callback reads the local flag by reference, so the loop below decides on which frame the
    // stage becomes playable.
    app::StageInput input({At(0, PointerEvent::Type::Down, 1), At(3, PointerEvent::Type::Up, 1)},
                          [&] { return playable; });
    engine::Input frameInput;
    for (long long frame = 1; frame <= 20; ++frame) {
        // Frame 12 is the first playable one and becomes the recording's frame 0. The press at 0
        // arrives on frame 12 and the release at 3 on frame 12 + 3 = 15.
        playable = frame >= 12;
        // The frame is opened before Poll fills it. The checks below also need the press of frame
        // 12 to be gone by frame 13.
        frameInput.BeginFrame();
        input.Poll(frameInput, frame);
        const bool pressed =
            !frameInput.events().empty() && frameInput.events()[0].type == PointerEvent::Type::Down;
        const bool released =
            !frameInput.events().empty() && frameInput.events()[0].type == PointerEvent::Type::Up;
        // Comparing on every frame also catches an event that comes early, late or twice.
        EXPECT_EQ(pressed, frame == 12) << frame;
        EXPECT_EQ(released, frame == 15) << frame;
    }
}

class InputFileTest : public ::testing::Test {
protected:
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a test reads it. Each call replaces the previous content.
    void Write(const std::string& text) const { std::ofstream(file) << text; }
    // Must stay declared before the path, which is built from it: members are initialised in order
    // of declaration.
    enginetest::TempFolder folder{"glimrath-input"};
    std::filesystem::path file = folder / "input.json";
};

TEST_F(InputFileTest, ARecordingKeepsItsEventsMarksAndLength) {
    ASSERT_TRUE(engine::WriteInputFile(file, Session()));
    const auto read = engine::ReadInputFile(file);
    ASSERT_TRUE(read) << read.error().message;
    // The sizes are asserted before indexing, so a short read ends the test instead of reaching
    // past the end.
    ASSERT_EQ(read->events.size(), Session().events.size());
    EXPECT_EQ(read->events[2].frame, 380);
    EXPECT_EQ(read->events[2].event.type, PointerEvent::Type::Down);
    EXPECT_EQ(read->events[2].event.position, glm::vec2(900, 1440));
    ASSERT_EQ(read->marks.size(), 3u);
    EXPECT_EQ(read->marks[1].frame, 400);
    EXPECT_EQ(read->marks[1].name, "Mode_1/Stage_2");
    EXPECT_EQ(read->frames, 1000);
}

TEST_F(InputFileTest, MarksAndLengthMayBeLeftOutButNotMisshapen) {
    Write(R"({"events":[{"frame":3,"type":"down","x":540,"y":1440}]})");
    const auto plain = engine::ReadInputFile(file);
    ASSERT_TRUE(plain) << plain.error().message;
    EXPECT_TRUE(plain->marks.empty());
    // A missing length reads as -1, which keeps it distinct from a recording of 0 frames.
    EXPECT_EQ(plain->frames, -1);
    const std::pair<const char*, const char*> bad[] = {
        {R"({"events":[],"marks":{}})", "/marks: expected an array"},
        {R"({"events":[],"marks":[{"frame":1}]})", "/marks/0: expected frame and name"},
        {R"({"events":[],"frames":"long"})", "/frames: expected an integer"},
    };
    for (const auto& [text, message] : bad) {
        Write(text);
        const auto read = engine::ReadInputFile(file);
        ASSERT_FALSE(read) << text;
        // The message is searched for, not compared whole, because the file's path stands in front
        // of it.
        EXPECT_NE(read.error().message.find(message), std::string::npos) << read.error().message;
    }
}

// What a hostile input file could hold: each is an error naming the file and
// the JSON path, never an uncaught type error or an overflowing conversion,
// and no position reaches the game as infinity.
TEST_F(InputFileTest, HostileValuesAreErrorsNamingThePath) {
    // Type and range are separate errors. 1e10 is a floating-point literal and so no integer,
    // while 10000000000 is an integer too large for 32 bits. 1e39 fits a double but not a float,
    // whose limit is about 3.4e38. 18446744073709551615 fits only an unsigned 64-bit integer, and
    // 99999999999999999999 fits none, so the parser reads it as floating point and it is refused
    // by type.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"events":[{"frame":1,"type":"down","x":5,"y":5,"id":"0"}]})",
         "/events/0/id: expected an integer"},
        {R"({"events":[{"frame":1,"type":"down","x":5,"y":5,"id":1e10}]})",
         "/events/0/id: expected an integer"},
        {R"({"events":[{"frame":1,"type":"down","x":5,"y":5,"id":10000000000}]})",
         "/events/0/id: the integer is out of range"},
        {R"({"events":[{"frame":1,"type":"down","x":1e39,"y":5}]})",
         "/events/0/x: the number is out of range"},
        {R"({"events":[{"frame":1,"type":"down","x":5,"y":-1e300}]})",
         "/events/0/y: the number is out of range"},
        {R"({"events":[{"frame":99999999999999999999,"type":"up","x":5,"y":5}]})",
         "/events/0/frame: expected an integer"},
        {R"({"events":[{"frame":18446744073709551615,"type":"up","x":5,"y":5}]})",
         "/events/0/frame: the integer is out of range"},
        {R"({"events":[{"type":"up","x":5,"y":5}]})", "/events/0: no \"frame\""},
        {R"({"events":[{"frame":1,"type":"up","y":5}]})", "/events/0: no \"x\""},
        {R"({"events":[7]})", "/events/0: expected frame, type, x and y"},
        {R"({"events":[],"marks":[{"frame":1e300,"name":"Mode_1/Stage_1"}]})",
         "/marks/0/frame: expected an integer"},
        {R"({"events":[],"frames":18446744073709551615})", "/frames: the integer is out of range"},
    };
    for (const auto& [text, message] : bad) {
        Write(text);
        const auto read = engine::ReadInputFile(file);
        ASSERT_FALSE(read) << text;
        EXPECT_NE(read.error().message.find(file.string() + ": "), std::string::npos)
            << read.error().message;
        EXPECT_NE(read.error().message.find(message), std::string::npos) << read.error().message;
    }
}

}  // namespace
}  // namespace coretest
