#pragma once
// A headless engine (1/60 s a frame) with the ads stand-in as its frame
// system, the shipped build settings (ad unit ids), the analytics kits
// recording into a list and, on request, the ads manager on a root object of
// the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/services/AdsSdk.h"
#include "platform/settings/BuildSettings.h"
#include "services/AdsManager.h"
#include "services/AnalyticsKits.h"

namespace adstest {

inline engine::BuildSettings ShippedSettings() {
    auto settings = engine::BuildSettings::Load(std::filesystem::path(GLIMRATH_SOURCE_DIR) /
                                                "assets/settings/build.json");
    EXPECT_TRUE(settings) << (settings ? "" : settings.error().message);
    return settings ? std::move(settings.value()) : engine::BuildSettings{};
}

// The answers one request got, in order.
struct Answers {
    std::vector<int> values;

    AdsManager::ResultCallback Callback() {
        return [this](int value) { values.push_back(value); };
    }
};

class AdsTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    AdsTest() {
        singleton::ResetForNewRun();
        engine.AddSystem(sdk);
    }

    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // The manager, with the kit initialised and both full-screen ads loaded.
    AdsManager& StartManager() {
        AdsManager& manager = *scene().CreateObject("AdsManager").AddComponent<AdsManager>();
        Seconds(0.5);
        return manager;
    }

    // Pacing out of the way, for tests about something else.
    static void NoPacing(AdsManager& manager) {
        manager.InterstitialStartTimer = 0.0f;
        manager.InterstitialTimer = 0.0f;
        manager.RvInterstitialTimer = 0.0f;
    }

    // Runs frames until the request is answered, at most `seconds`.
    void UntilAnswered(const Answers& answers, double seconds = 5.0) {
        for (int frame = 0; frame < std::lround(seconds * 60.0) && answers.values.empty(); ++frame)
            Frames(1);
    }

    int CountLogged(const std::string& part) const {
        const auto messages = capture.Messages();
        return static_cast<int>(std::count_if(
            messages.begin(), messages.end(),
            [&](const std::string& message) { return message.find(part) != std::string::npos; }));
    }

    engine::log::Capture capture;
    engine::BuildSettings settings = ShippedSettings();
    engine::ScopedService<engine::BuildSettings> settingsService{settings};
    engine::AdsSdk sdk{engine.time()};
    engine::ScopedService<engine::AdsSdk> sdkService{sdk};
    analyticstest::AnalyticsKits analytics;
    // What the analytics kits recorded.
    analyticstest::RecordedEvents& recorded = analytics.recorded;
};

}  // namespace adstest

// The test files' case tables live in their unnamed namespace, which is
// this one: failure messages name a case instead of dumping its bytes.
namespace {
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}
}  // namespace
