/*
 * A Recorder appends one entry to a borrowed vector for each life-cycle call, and EngineTest owns
 * the engine whose RunFrame sets off those calls, so a test can compare their exact order.
 */
#pragma once
// A headless engine on a simulated clock (exactly 1/60 s a frame) and a
// component that records its life cycle.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace enginetest {

class Recorder : public engine::Component {
public:
    // Not owned; it must outlive the component, as OnDestroy still writes to it. Null turns
    // logging off.
    std::vector<std::string>* events = nullptr;
    std::string label;

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    // Label "c" gives "c.Awake"; an empty label gives plain "Awake".
    void Log(const std::string& what) {
        if (events) events->push_back(label.empty() ? what : label + "." + what);
    }
};

class EngineTest {
protected:
    EngineTest() : engine(std::make_unique<engine::SimulatedClock>()) {}

    engine::Scene& scene() { return engine.scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    engine::Engine engine;
};

}  // namespace enginetest
