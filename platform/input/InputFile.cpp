/*
 * Converts pointer recordings to and from JSON, and plays or captures them as input sources.
 * Reading stops at the first bad member with an error naming the file and the place in it. Parsed
 * events are sorted by frame because playback walks them with a single index that only moves
 * forward. The recorder wraps another source, copies what each Poll adds to the input, and writes
 * the file when it is destroyed.
 */
#include "platform/input/InputFile.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/util/JsonNumbers.h"

namespace engine {

namespace {
// These words must match the ones ReadEvent accepts, or a written file could not be read back.
const char* TypeName(PointerEvent::Type type) {
    switch (type) {
        case PointerEvent::Type::Down:
            return "down";
        case PointerEvent::Type::Move:
            return "move";
        case PointerEvent::Type::Up:
            return "up";
    }
    return "move";
}
// A member that must be a whole number fitting V.
template <class V>
Expected<V> ReadMember(const nlohmann::json& object, const char* name, const std::string& where) {
    // Errors carry the path to the member: with where "run.json: /events/3" and name "frame", the
    // message starts "run.json: /events/3/frame: ". A missing member is an error here, so callers
    // test for optional ones first.
    const auto member = object.find(name);
    if (member == object.end()) return Error{where + ": no \"" + name + "\""};
    auto read = ReadJsonInteger<V>(*member);
    if (!read) return Error{where + "/" + name + ": " + read.error().message};
    return read;
}

// A position in reference pixels: finite and within reach of the screen,
// so nothing that turns it into a world point meets infinity.
Expected<float> ReadPosition(const nlohmann::json& object, const char* name,
                             const std::string& where) {
    const auto member = object.find(name);
    if (member == object.end()) return Error{where + ": no \"" + name + "\""};
    auto read = ReadJsonNumber(*member, WORLD_NUMBER_LIMIT);
    if (!read) return Error{where + "/" + name + ": " + read.error().message};
    return read;
}

Expected<RecordedEvent> ReadEvent(const nlohmann::json& e, const std::string& where) {
    // The presence test comes before e["type"] because indexing a const JSON object with a missing
    // key is undefined.
    if (!e.is_object() || !e.contains("type") || !e["type"].is_string())
        return Error{where + ": expected frame, type, x and y"};
    RecordedEvent r;
    auto frame = ReadMember<long long>(e, "frame", where);
    if (!frame) return frame.error();
    r.frame = *frame;
    const std::string type = e["type"].get<std::string>();
    if (type == "down") {
        r.event.type = PointerEvent::Type::Down;
    } else if (type == "move") {
        r.event.type = PointerEvent::Type::Move;
    } else if (type == "up") {
        r.event.type = PointerEvent::Type::Up;
    } else {
        return Error{where + R"(/type: expected "down", "move" or "up")"};
    }
    auto x = ReadPosition(e, "x", where);
    if (!x) return x.error();
    auto y = ReadPosition(e, "y", where);
    if (!y) return y.error();
    r.event.position = {*x, *y};
    // Without an id the event keeps the default pointer 0. An id that is present but not a whole
    // number is still an error.
    if (e.contains("id")) {
        auto id = ReadMember<int>(e, "id", where);
        if (!id) return id.error();
        r.event.id = *id;
    }
    return r;
}

}  // namespace

Expected<InputRecording> ReadInputFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Error{file.string() + ": cannot read the input file"};
    std::stringstream text;
    text << in.rdbuf();
    return ParseInputFile(text.str(), file.string());
}

Expected<InputRecording> ParseInputFile(std::string_view text, const std::string& name) {
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches together with a wrong top-level shape.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") ||
        !doc["events"].is_array()) {
        return Error{name + ": expected {\"events\": [...]}"};
    }
    InputRecording recording;
    const nlohmann::json& events = doc["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        auto event = ReadEvent(events[i], name + ": /events/" + std::to_string(i));
        if (!event) return event.error();
        recording.events.push_back(*event);
    }
    // An absent list reads as an empty array. value() throws on anything but an object, so this
    // relies on the is_object test above.
    const nlohmann::json marks = doc.value("marks", nlohmann::json::array());
    if (!marks.is_array()) return Error{name + ": /marks: expected an array"};
    for (size_t i = 0; i < marks.size(); ++i) {
        const auto& m = marks[i];
        const std::string where = name + ": /marks/" + std::to_string(i);
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string())
            return Error{where + ": expected frame and name"};
        auto frame = ReadMember<long long>(m, "frame", where);
        if (!frame) return frame.error();
        recording.marks.push_back({*frame, m["name"].get<std::string>()});
    }
    // An absent length becomes -1, which InputRecording uses for not known.
    const nlohmann::json frames = doc.value("frames", nlohmann::json(-1));
    auto length = ReadJsonInteger<long long>(frames);
    if (!length) return Error{name + ": /frames: " + length.error().message};
    recording.frames = *length;
    auto& list = recording.events;
    auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    // The sort must be stable: a down and an up both at frame 12 keep their file order, otherwise
    // a tap could turn into a release followed by a press.
    std::stable_sort(list.begin(), list.end(), byFrame);
    std::stable_sort(recording.marks.begin(), recording.marks.end(), byFrame);
    return recording;
}

Status WriteInputFile(const std::filesystem::path& file, const InputRecording& recording) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : recording.events) {
        list.push_back({{"frame", r.frame},
                        {"type", TypeName(r.event.type)},
                        {"x", r.event.position.x},
                        {"y", r.event.position.y},
                        {"id", r.event.id}});
    }
    nlohmann::json marks = nlohmann::json::array();
    for (const auto& m : recording.marks) marks.push_back({{"frame", m.frame}, {"name", m.name}});
    std::ofstream out(file);
    if (!out) return Error{file.string() + ": cannot write the input file"};
    nlohmann::json doc{{"events", list}, {"marks", marks}};
    // A negative length is left out, and the parser turns its absence back into -1.
    if (recording.frames >= 0) doc["frames"] = recording.frames;
    out << doc.dump(1) << "\n";
    return out ? Ok() : Status(Error{file.string() + ": write failed"});
}

InputPlayback::InputPlayback(std::vector<RecordedEvent> events) : m_events(std::move(events)) {}

// Pushes each event whose frame has been reached, once. With events at frames 3, 3 and 5, Poll(3)
// pushes two, Poll(4) none and Poll(5) the last. Since the test is <=, events of skipped frames
// arrive late instead of blocking those behind them.
void InputPlayback::Poll(Input& input, long long frame) {
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) {
        input.Push(m_events[m_next++].event);
    }
}

InputRecorder::InputRecorder(std::unique_ptr<InputSource> inner, std::filesystem::path file)
    : m_inner(std::move(inner)), m_file(std::move(file)) {}

InputRecorder::~InputRecorder() {
    // Runs as the session ends: an exception while saving (out of memory)
    // would terminate the game instead of only losing the recording.
    try {
        // A failed save can only be logged, as a destructor has no caller to return the Status to.
        if (Status s = Save(); !s) log::Error(s.error().message);
    } catch (const std::exception& e) {
        log::Error(e.what());
    }
}

void InputRecorder::Poll(Input& input, long long frame) {
    // The input may already hold events of this frame from elsewhere. Only those the inner source
    // appends after this count are recorded.
    const size_t before = input.events().size();
    m_inner->Poll(input, frame);
    // Overwritten on each Poll, so it ends as the last frame polled. A recorder that was never
    // polled keeps -1 and writes no length.
    m_recording.frames = frame;
    for (size_t i = before; i < input.events().size(); ++i)
        m_recording.events.push_back({frame, input.events()[i]});
}

void InputRecorder::Mark(long long frame, std::string name) {
    // Marks are stored in call order; the parser sorts them by frame when the file is read.
    m_recording.marks.push_back({frame, std::move(name)});
}

// Writes everything recorded so far over the file, so it may be called during the session; the
// destructor saves again at the end.
Status InputRecorder::Save() const {
    return WriteInputFile(m_file, m_recording);
}

}  // namespace engine
