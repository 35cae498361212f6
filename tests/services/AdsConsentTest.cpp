// The ads stand-in's consent flow: who is asked and when, what the answer
// does to the ads served, and that it is kept in the device's store so a
// later run neither asks again nor forgets it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/store/KeyValueStore.h"

namespace {

using engine::AdEventType;
using engine::AdFormat;
using engine::ConsentAnswer;

const std::string CONSENT_UNIT = "0123456789abcdef";

class AdsConsentTest : public adstest::AdsTest {
protected:
    AdsConsentTest() {
        auto opened = engine::KeyValueStore::OpenInMemory();
        EXPECT_TRUE(opened);
        store = std::move(opened.value());
    }
    // Whether the next interstitial the kit serves is a personalised one.
    std::optional<bool> ServedPersonalised(engine::AdsSdk& kit) {
        displayed.reset();
        kit.OnAdEvent([this](const engine::AdEvent& event) {
            if (event.type == AdEventType::Displayed) displayed = event.personalised;
        });
        kit.Load(AdFormat::Interstitial, CONSENT_UNIT);
        Frames(static_cast<int>(engine::AdsSdk::LOAD_FRAMES) + 1);
        kit.Show(CONSENT_UNIT, "Consent");
        Frames(2);
        // What the window's ad screen is told, too.
        EXPECT_EQ(kit.currentAd() ? std::optional(kit.currentAd()->personalised) : std::nullopt,
                  displayed);
        return displayed;
    }

    std::unique_ptr<engine::KeyValueStore> store;
    std::optional<bool> displayed;
};

struct ConsentCase {
    const char* name;
    bool flowApplies;
    std::optional<int> saved;  // what an earlier run kept
    ConsentAnswer script;
    bool asked;
    bool personalised;
    std::optional<int> kept;
};

TEST_F(AdsConsentTest, ANewPlayerUnderTheFlowIsAskedOnceAndTheAnswerDecidesTheAds) {
    const ConsentCase cases[] = {
        {"outside the flow", false, std::nullopt, ConsentAnswer::Decline, false, true,
         std::nullopt},
        {"new, accepts", true, std::nullopt, ConsentAnswer::Accept, true, true, 1},
        {"new, declines", true, std::nullopt, ConsentAnswer::Decline, true, false, 0},
        {"declined before", true, 0, ConsentAnswer::Accept, false, false, 0},
        {"accepted before", true, 1, ConsentAnswer::Decline, false, true, 1},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        if (c.saved) store->SetInt(engine::AdsSdk::CONSENT_KEY, *c.saved);
        engine::AdsSdk kit(engine.time());
        kit.SetConsentFlowApplies(c.flowApplies);
        kit.SetConsentAnswer(c.script);
        kit.KeepConsentIn(*store);
        const int askedBefore = CountLogged("consent flow for a new user");
        engine.AddSystem(kit);
        for (int frame = 0; frame < 120 && !kit.initialized(); ++frame) Frames(1);
        EXPECT_TRUE(kit.initialized());
        EXPECT_EQ(CountLogged("consent flow for a new user") - askedBefore, c.asked ? 1 : 0);
        EXPECT_EQ(ServedPersonalised(kit), c.personalised);
        EXPECT_EQ(kit.personalisedAds(), c.personalised);
        EXPECT_EQ(store->HasKey(engine::AdsSdk::CONSENT_KEY)
                      ? std::optional(store->GetInt(engine::AdsSdk::CONSENT_KEY))
                      : std::nullopt,
                  c.kept);
        kit.Close();
        Frames(1);
        engine.RemoveSystem(kit);
    }
}

TEST_F(AdsConsentTest, AWindowWaitsForThePlayerAndTheConsentButtonAsksAgain) {
    engine::AdsSdk kit(engine.time());
    kit.SetConsentFlowApplies(true);
    kit.KeepConsentIn(*store);
    std::vector<std::function<void(bool)>> prompts;
    kit.SetConsentPrompt([&](std::function<void(bool)> answer) { prompts.push_back(answer); });
    engine.AddSystem(kit);
    Seconds(3.0);
    // The start-up waits on the player, however long they take.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(kit.initialized());
    EXPECT_FALSE(kit.hasUserConsent());
    prompts[0](false);
    Frames(1);
    EXPECT_TRUE(kit.initialized());
    EXPECT_EQ(kit.hasUserConsent(), false);
    EXPECT_EQ(store->GetInt(engine::AdsSdk::CONSENT_KEY, -1), 0);

    // The game's consent button, pressed twice while the dialog is up: one
    // dialog, and both presses hear its answer at the end of its frame.
    int done = 0;
    kit.ShowConsentDialog([&] { ++done; });
    kit.ShowConsentDialog([&] { ++done; });
    ASSERT_EQ(prompts.size(), 2u);
    Frames(2);
    EXPECT_EQ(done, 0);
    prompts[1](true);
    EXPECT_EQ(done, 0) << "not inside the answer";
    Frames(1);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(kit.personalisedAds());
    EXPECT_EQ(store->GetInt(engine::AdsSdk::CONSENT_KEY, -1), 1);
    engine.RemoveSystem(kit);

    // The next run reads the answer and asks nobody.
    engine::AdsSdk next(engine.time());
    next.SetConsentFlowApplies(true);
    next.KeepConsentIn(*store);
    next.SetConsentPrompt([&](std::function<void(bool)> answer) { prompts.push_back(answer); });
    engine.AddSystem(next);
    Seconds(1.0);
    EXPECT_TRUE(next.initialized());
    EXPECT_EQ(prompts.size(), 2u);
    EXPECT_EQ(next.hasUserConsent(), true);
    engine.RemoveSystem(next);
}

}  // namespace
