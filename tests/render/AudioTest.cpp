/*
 * Tests clip loading, playback and volume against an output that needs no sound device. The
 * fixture writes sounds into a temporary data folder, loads them through the asset database and
 * plays them on sources in the engine's scene, while its output is provided as the audio service.
 * Tests step frames and then compare the source's own state with the output's table of voices. The
 * last test uses no fixture and checks which output is created for a mode.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/EngineFixture.h"
#include "platform/app/Service.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudio.h"

namespace rendertest {
namespace {

// Sources on a headless engine with the null output provided.
class AudioTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    AudioTest() : service(output) {}

    engine::AudioSource& AddSource(const std::string& clip, float seconds) {
        data.WriteSound(clip, seconds);
        auto& object = scene().CreateObject("Speaker");
        auto* source = object.AddComponent<engine::AudioSource>();
        auto loaded = engine::AssetDatabase::Get().Load<engine::AudioClip>("Sound/" + clip);
        // The message is evaluated only when the check fails, so error() is not asked of a load
        // that succeeded.
        EXPECT_TRUE(loaded) << loaded.error().message;
        source->clip.path = "Sound/" + clip;
        source->clip.asset = loaded.value();
        return *source;
    }

    TempDataFolder data;
    // Declared before the service that is built from it, so it is constructed first and destroyed
    // after it.
    engine::NullAudio output;
    engine::ScopedService<engine::Audio> service;
};

TEST_F(AudioTest, ClipsKnowTheirLengthFromTheFile) {
    data.WriteSound("Hit", 0.25, 22050);
    auto clip = engine::AssetDatabase::Get().Load<engine::AudioClip>("Sound/Hit");
    ASSERT_TRUE(clip) << clip.error().message;
    EXPECT_NEAR((*clip)->length(), 0.25f, 1e-4);
    auto missing = engine::AssetDatabase::Get().Load<engine::AudioClip>("Sound/Nope");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Sound/Nope.wav: no such sound file");
}

TEST_F(AudioTest, APlayingSourceEndsWithItsClipOnTheRunsClock) {
    auto& source = AddSource("Whoosh", 0.5);
    source.playOnAwake = false;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(output.voices().size(), 1u);
    // 20 frames of 1/60 s are 0.333 s, inside the clip; the 11 below bring the total to 0.517 s.
    Frames(20);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 20 / 60.0f, 1e-4);
    Frames(11);
    EXPECT_FALSE(source.isPlaying()) << "31 frames are past half a second";
    EXPECT_TRUE(output.voices().empty()) << "the finished voice was given back";
    EXPECT_FLOAT_EQ(source.clipLength(), 0.5f);
}

TEST_F(AudioTest, LoopsPlayUntilStoppedAndHidingStops) {
    auto& source = AddSource("Engine", 0.1);
    source.loop = true;
    source.Play();
    // Half a second is five times the clip's 0.1 s, so the time checked below has to have wrapped.
    Frames(30);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.1f);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(output.voices().empty());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledAndGamePausesDoNotHoldSoundBack) {
    data.WriteSound("Jingle", 0.2);
    auto& object = scene().CreateObject("Jingle");
    // Inactive until the clip is assigned, so that enabling the source is what starts it, with
    // something to play.
    object.SetActive(false);
    auto* source = object.AddComponent<engine::AudioSource>();
    source->clip.asset =
        engine::AssetDatabase::Get().Load<engine::AudioClip>("Sound/Jingle").value();
    EXPECT_FALSE(source->isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    engine.time().timeScale = 0;
    // 13 frames are 0.217 s, just past the 0.2 s clip.
    Frames(13);
    EXPECT_FALSE(source->isPlaying()) << "sound runs on real time, as the mixer does";
}

TEST_F(AudioTest, VolumesReachTheOutputAndTheMasterVolumeIsClamped) {
    auto& source = AddSource("Pop", 1.0);
    source.Play();
    source.SetVolume(0.3f);
    // Stops the test here on failure, because the next line dereferences the first voice.
    ASSERT_EQ(output.voices().size(), 1u);
    EXPECT_FLOAT_EQ(output.voices().begin()->second.volume, 0.3f);
    engine::Audio::SetMasterVolume(1.7f);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 1.0f);
    engine::Audio::SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(output.appliedMasterVolume(), 0.25f);
    engine::NullAudio later;
    EXPECT_FLOAT_EQ(later.appliedMasterVolume(), 0.25f)
        << "outputs made later start at the master volume";
    // The master volume outlives the outputs, so it is put back for tests that run later in the
    // same process.
    engine::Audio::SetMasterVolume(1.0f);
}

TEST(AudioOutput, SilentRunsGetTheNullOutputAndDeviceRunsGetOneEither) {
    auto silent = engine::CreateAudio({engine::AudioOptions::Mode::Silent});
    EXPECT_NE(dynamic_cast<engine::NullAudio*>(silent.get()), nullptr);
    // With or without a sound device there is an output to play into.
    ExpectInChild(
        [] { EXPECT_NE(engine::CreateAudio({engine::AudioOptions::Mode::Device}), nullptr); });
}

}  // namespace
}  // namespace rendertest
