#include "platform/input/InputFile.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

namespace engine {

namespace {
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
}  // namespace

Expected<InputRecording> ReadInputFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Error{file.string() + ": cannot read the input file"};
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") ||
        !doc["events"].is_array()) {
        return Error{file.string() + ": expected {\"events\": [...]}"};
    }
    InputRecording recording;
    std::vector<RecordedEvent>& events = recording.events;
    for (size_t i = 0; i < doc["events"].size(); ++i) {
        const auto& e = doc["events"][i];
        const std::string where = file.string() + ": /events/" + std::to_string(i);
        if (!e.is_object() || !e.value("frame", nlohmann::json()).is_number_integer() ||
            !e.value("x", nlohmann::json()).is_number() ||
            !e.value("y", nlohmann::json()).is_number() ||
            !e.value("type", nlohmann::json()).is_string()) {
            return Error{where + ": expected frame, type, x and y"};
        }
        RecordedEvent r;
        r.frame = e["frame"].get<long long>();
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
        r.event.position = {e["x"].get<float>(), e["y"].get<float>()};
        r.event.id = e.value("id", 0);
        events.push_back(r);
    }
    const nlohmann::json marks = doc.value("marks", nlohmann::json::array());
    if (!marks.is_array()) return Error{file.string() + ": /marks: expected an array"};
    for (size_t i = 0; i < marks.size(); ++i) {
        const auto& m = marks[i];
        if (!m.is_object() || !m.value("frame", nlohmann::json()).is_number_integer() ||
            !m.value("name", nlohmann::json()).is_string()) {
            return Error{file.string() + ": /marks/" + std::to_string(i) +
                         ": expected frame and name"};
        }
        recording.marks.push_back({m["frame"].get<long long>(), m["name"].get<std::string>()});
    }
    const nlohmann::json frames = doc.value("frames", nlohmann::json(-1));
    if (!frames.is_number_integer())
        return Error{file.string() + ": /frames: expected a whole number"};
    recording.frames = frames.get<long long>();
    auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    std::stable_sort(events.begin(), events.end(), byFrame);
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
    if (recording.frames >= 0) doc["frames"] = recording.frames;
    out << doc.dump(1) << "\n";
    return out ? Ok() : Status(Error{file.string() + ": write failed"});
}

InputPlayback::InputPlayback(std::vector<RecordedEvent> events) : m_events(std::move(events)) {}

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
        if (Status s = Save(); !s) log::Error(s.error().message);
    } catch (const std::exception& e) {
        log::Error(e.what());
    }
}

void InputRecorder::Poll(Input& input, long long frame) {
    const size_t before = input.events().size();
    m_inner->Poll(input, frame);
    m_recording.frames = frame;
    for (size_t i = before; i < input.events().size(); ++i)
        m_recording.events.push_back({frame, input.events()[i]});
}

void InputRecorder::Mark(long long frame, std::string name) {
    m_recording.marks.push_back({frame, std::move(name)});
}

Status InputRecorder::Save() const {
    return WriteInputFile(m_file, m_recording);
}

}  // namespace engine
