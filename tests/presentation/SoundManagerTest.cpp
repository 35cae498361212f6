/*
 * Plays shipped sounds through SoundManager into the silent output and watches the SoundPlay
 * objects in the scene, the pool count of a type and the output's voices. A one-shot sound uses a
 * separate player for each overlapping call and gives it back to the pool when the clip ends.
 * Rolling instead keeps one shared player, which is counted as pooled even while it sounds. The
 * managers must be spawned before the instance is fetched, and sound must be on, since Play
 * returns null when it is off.
 */
#include <gtest/gtest.h>

#include <set>

#include "PresentationFixture.h"
#include "platform/audio/AudioSource.h"
#include "presentation/SoundManager.h"

namespace presentationtest {
namespace {

using engine::GameObject;

class SoundManagerTest : public PresentationTest {
protected:
    SoundManagerTest() {
        SpawnManagers();
        sounds = SoundManager::instance();
        SetSound(Setting::On);
    }
    // Includes inactive objects because pooled players are deactivated; without them a waiting
    // player would drop out of the count.
    int Players() {
        return static_cast<int>(
            scene().FindObjectsOfType<SoundPlay>(GameObject::Inactive::Include).size());
    }
    // Gives 0 for a clip that does not load, which a caller can test for before it bases a waiting
    // time on the length.
    static float LengthOf(const std::string& clip) {
        auto loaded = engine::AssetDatabase::Get().Load<engine::AudioClip>(clip);
        return loaded ? loaded.value()->length() : 0.0f;
    }

    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, OneShotPlayersArePooledOnceTheirClipsEnd) {
    const float length = LengthOf("Sound/DieEnemy");
    ASSERT_GT(length, 0.0f);
    std::set<SoundPlay*> first;
    // No frame runs between the three calls, so no clip can end and each call needs another
    // player.
    for (int i = 0; i < 3; ++i) first.insert(sounds->Play(SoundType::DieEnemy));
    EXPECT_EQ(first.size(), 3u) << "each overlapping death got its own player";
    EXPECT_EQ(Players(), 3);
    EXPECT_EQ(audio.voices().size(), 3u);
    EXPECT_EQ(sounds->PooledCount(SoundType::DieEnemy), 0);

    // The extra 0.1 s is six frames past the clip's end, in which the players return to the pool.
    RunSeconds(length + 0.1);
    EXPECT_EQ(sounds->PooledCount(SoundType::DieEnemy), 3);
    for (SoundPlay* player : first) EXPECT_FALSE(player->gameObject().activeSelf());

    std::set<SoundPlay*> second;
    for (int i = 0; i < 3; ++i) second.insert(sounds->Play(SoundType::DieEnemy));
    // Compared as sets, because the order in which the pool hands its players out does not matter.
    EXPECT_EQ(second, first);
    EXPECT_EQ(Players(), 3) << "no new players once the pool has enough";
}

TEST_F(SoundManagerTest, APlayerReportsItsClipsLengthAndPlaysAtTheEntrysVolume) {
    SoundPlay* player = sounds->Play(SoundType::Button);
    ASSERT_TRUE(player);
    EXPECT_FLOAT_EQ(player->ClipLength(), LengthOf("Sound/Button"));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->SoundType(), SoundType::Button);
    ASSERT_EQ(audio.voices().size(), 1u);
    const auto& voice = audio.voices().begin()->second;
    EXPECT_EQ(voice.clip->file().stem(), "Button");
    EXPECT_FLOAT_EQ(voice.volume, 0.8f);
    EXPECT_EQ(player->gameObject().parent(), &sounds->gameObject());
}

TEST_F(SoundManagerTest, ASoundThatIsNoOneShotReusesOneSharedPlayerThatReleaseStops) {
    SoundPlay* rolling = sounds->Play(SoundType::Rolling);
    ASSERT_TRUE(rolling);
    // Runs past the clip's length: a one-shot would have ended and been put away by now.
    RunSeconds(LengthOf("Sound/Rolling") + 0.2);
    EXPECT_TRUE(rolling->IsPlaying()) << "the rolling sound loops";
    EXPECT_EQ(sounds->Play(SoundType::Rolling), rolling);
    // The count is 1 although the player is sounding, unlike a one-shot's, which is 0 until its
    // clip ends.
    EXPECT_EQ(sounds->PooledCount(SoundType::Rolling), 1);
    EXPECT_EQ(Players(), 1);

    sounds->ReleaseSound(SoundType::Rolling);
    EXPECT_FALSE(rolling->IsPlaying());
    EXPECT_EQ(sounds->Play(SoundType::Rolling), rolling) << "the shared player stays registered";
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndNoPlayerIsMade) {
    SetSound(Setting::Off);
    // Covers Rolling as well as one-shots, so neither way of getting a player may create one while
    // sound is off.
    for (SoundType type :
         {SoundType::Button, SoundType::DieEnemy, SoundType::Rolling, SoundType::Win}) {
        EXPECT_EQ(sounds->Play(type), nullptr) << NameOf(type);
    }
    EXPECT_EQ(Players(), 0);
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(SoundManagerTest, ATypeWithoutAnEntryGivesNone) {
    sounds->soundDatas.clear();
    EXPECT_EQ(sounds->Play(SoundType::Win), nullptr);
    EXPECT_EQ(sounds->Play(SoundType::None), nullptr);
    EXPECT_EQ(Players(), 0);
}

TEST_F(SoundManagerTest, StopStopsTheManagersOwnPlayer) {
    ASSERT_TRUE(sounds->audioSource);
    sounds->audioSource->clip.asset =
        engine::AssetDatabase::Get().Load<engine::AudioClip>("Sound/Win").value();
    sounds->audioSource->Play();
    // Makes sure that the player really runs first; otherwise the check after Stop would pass
    // without proving anything.
    ASSERT_TRUE(sounds->audioSource->isPlaying());
    sounds->Stop();
    EXPECT_FALSE(sounds->audioSource->isPlaying());
}

TEST_F(SoundManagerTest, EveryPlayedSoundTypeHasAnEntryWithAClip) {
    // The list is written by hand and not derived from the enum, so a further type is checked only
    // once it is added here.
    for (SoundType type : {SoundType::Button, SoundType::DieEnemy, SoundType::WeaponDrill,
                           SoundType::Win, SoundType::Fail, SoundType::Rolling}) {
        SoundPlay* player = sounds->Play(type);
        ASSERT_TRUE(player) << NameOf(type);
        EXPECT_GT(player->ClipLength(), 0.0f) << NameOf(type);
    }
}

}  // namespace
}  // namespace presentationtest
