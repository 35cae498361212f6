/*
 * Calls an end-of-animation handler directly for each of its types, then plays a real gauge clip
 * and follows the gold multiplier it drives. The first two tests build bare objects in the
 * fixture's scene, so no clip has to run to its end. The last one samples the multiplier and the
 * displayed amount at set times from the clip's start, takes the offer, and plays the clip again
 * to see the multiplier hold.
 */
#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "platform/animation/Animation.h"
#include "platform/ui/Text.h"
#include "ui/AniEndEvent.h"

namespace playscreentest {
namespace {

using AniEndEventTest = PlayScreenTest;

TEST_F(AniEndEventTest, EndEventsActByTheirType) {
    struct Case {
        const char* name;
        AniEndEventType type;
        int value;
        bool removed;
        bool shown;
        bool playing;
    };
    // With StageLoading the value decides: COVER_OPENED hides the object without destroying it,
    // while 7 leaves it shown.
    const Case cases[] = {
        {"remove", AniEndEventType::Remove, 0, true, true, false},
        {"off does nothing", AniEndEventType::Off, 1, false, true, false},
        {"none does nothing", AniEndEventType::None, 1, false, true, false},
        {"another animation", AniEndEventType::Ani, 0, false, true, true},
        {"the cover has opened", AniEndEventType::StageLoading, AniEndEvent::COVER_OPENED, false,
         false, false},
        {"a loading value of no meaning", AniEndEventType::StageLoading, 7, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = scene().CreateObject(c.name);
        auto* animation = object.AddComponent<engine::Animation>();
        auto clip = engine::AssetDatabase::Get().Load<engine::AnimationClip>(
            "Animation/UI/UI_FingerTutorial");
        ASSERT_TRUE(clip) << clip.error().message;
        animation->clips.push_back({"Animation/UI/UI_FingerTutorial", *clip});
        auto* event = object.AddComponent<AniEndEvent>();
        event->eventType = c.type;
        // The clip is registered under its full path, but the event names only the last part; the
        // Ani row passes only if the two are matched up.
        event->aniName = "UI_FingerTutorial";
        // This reference turns empty once the object is destroyed. The plain reference above must
        // not be used after that, hence the early continue below.
        engine::Ref<engine::GameObject> alive(&object);
        event->OnAnimationEvent(AniEndEvent::EVENT_FUNCTION, c.value);
        Frames(1);
        EXPECT_EQ(!alive, c.removed);
        if (!alive) continue;
        EXPECT_EQ(object.activeSelf(), c.shown);
        EXPECT_EQ(animation->IsPlaying(), c.playing);
    }
}

TEST_F(AniEndEventTest, OnlyEndEventsCount) {
    engine::GameObject& object = scene().CreateObject("Cover");
    auto* event = object.AddComponent<AniEndEvent>();
    event->eventType = AniEndEventType::StageLoading;
    // The value alone would hide the object, as in the table above, so the function name has to be
    // what stops it.
    event->OnAnimationEvent("SomethingElse", AniEndEvent::COVER_OPENED);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(AniEndEventTest, TheGaugeSetsTheMultiplierItPassesUntilTheOfferIsTaken) {
    engine::Animation* gauge = play->ClearGoldOffer().aniGauge.Get();
    ASSERT_NE(gauge, nullptr);
    play->StageResult(true, 0);  // 100 gold for one star
    Seconds(UIResultClear::RESULT_START_WAIT + 0.1);
    play->ResultClear().uiClearAddGoldType_New->SetActive(true);
    ASSERT_TRUE(gauge->Play(UIClearGoldOffer::GAUGE_CLIP));
    // The needle crosses a segment boundary every 100 px; the clip marks each.
    struct Step {
        double at;
        int multiplier;
    };
    const Step steps[] = {{0.05, 2}, {0.25, 3}, {0.5, 4}, {0.7, 5},
                          {0.9, 4},  {1.35, 2}, {1.6, 3}, {2.1, 5}};
    const double start = Now();
    for (const Step& step : steps) {
        // Waits only for what is left until this step, so small overruns do not add up: from 0.05
        // to 0.25 it is about 0.2 seconds.
        Seconds(step.at - (Now() - start));
        EXPECT_EQ(Stages().GoldDoubleValue(), step.multiplier) << step.at;
        EXPECT_EQ(Widget(std::string(NEW_GROUP) + "/AddGold/Face/Amount")
                      .GetComponent<engine::Text>()
                      ->text,
                  std::to_string(100 * step.multiplier))
            << step.at;
    }
    // Once the offer was taken the gauge no longer moves the multiplier.
    StartAds();
    sdk.SetDisplaySeconds(5.0);
    Press(OLD_OFFER);
    ASSERT_TRUE(play->ClearGoldOffer().IsClearAddGoldGet());
    const int frozen = Stages().GoldDoubleValue();
    ASSERT_TRUE(gauge->Play(UIClearGoldOffer::GAUGE_CLIP));
    // One second takes the gauge across several boundaries, as the steps up to 0.9 show, so an
    // unchanged value means they were ignored.
    Seconds(1.0);
    EXPECT_EQ(Stages().GoldDoubleValue(), frozen);
}

}  // namespace
}  // namespace playscreentest
