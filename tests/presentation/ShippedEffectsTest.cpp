/*
 * Holds the shipped effect prefabs against the EffectType enum and the entries EffectManager is
 * configured with. The enum ties them together: a type's name is its prefab's file name, its root
 * object's name and the end of its entry's path, and its value is its index in the list. A new
 * type therefore needs a prefab, an entry at the matching place and, if its root carries a damage
 * area, a case in IsExplosion.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PresentationFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/EffectManager.h"
#include "presentation/ParticleBurst.h"
#include "presentation/SoundPlay.h"

namespace presentationtest {
namespace {

using engine::GameObject;

// Decides which rules a prefab must meet: a type listed here needs the "Explosion" tag and a
// collider on its root, and the others must have neither. A newly added type counts as no
// explosion until it gets a case.
bool IsExplosion(EffectType type) {
    switch (type) {
        case EffectType::PunchExplosion:
        case EffectType::MissileExplosion:
        case EffectType::BombExplosion:
        case EffectType::HeadExplosion:
        case EffectType::GloveExplosion:
            return true;
        default:
            return false;
    }
}

class ShippedEffectsTest : public PresentationTest {
protected:
    // Used both as the expected entry count and as the loop's bound, which relies on the enum's
    // values running from 0 without gaps.
    static constexpr int TYPE_COUNT = static_cast<int>(engine::EnumNames<EffectType>::names.size());
};

TEST_F(ShippedEffectsTest, TheEffectFolderHoldsOnePrefabPerEffectType) {
    std::set<std::string> prefabs, types;
    for (const auto& file :
         std::filesystem::directory_iterator(ShippedAssets() / "Prefab" / "Effect")) {
        // stem() drops the extension, and the set folds files that share a stem into one name.
        prefabs.insert(file.path().stem().string());
    }
    for (const char* name : engine::EnumNames<EffectType>::names) types.insert(name);
    EXPECT_EQ(prefabs, types);
}

TEST_F(ShippedEffectsTest, EveryEffectPrefabLoadsAndPlaysWithinItsTypesDuration) {
    SpawnManagers();
    const auto& entries = EffectManager::instance()->m_effectList;
    // Has to stop the test on a mismatch, because the loop below indexes the entries up to
    // TYPE_COUNT.
    ASSERT_EQ(static_cast<int>(entries.size()), TYPE_COUNT);
    for (int i = 0; i < TYPE_COUNT; ++i) {
        const auto type = static_cast<EffectType>(i);
        const std::string name(NameOf(type));
        SCOPED_TRACE(name);
        const EffectData& entry = entries[static_cast<size_t>(i)];
        EXPECT_EQ(entry.effectType, type) << "one entry per type, in the order of the types";
        EXPECT_EQ(entry.effectAsset.path, "Prefab/Effect/" + name);
        EXPECT_GT(entry.duration, 0.0f);

        auto copy = engine::Instantiate(scene(), "Prefab/Effect/" + name);
        ASSERT_TRUE(copy) << copy.error().message;
        const GameObject& root = **copy;
        const Effect* effect = root.GetComponent<Effect>();
        ASSERT_TRUE(effect);
        EXPECT_EQ(root.name(), name);

        const auto systems = root.GetComponentsInChildren<engine::ParticleSystem>();
        EXPECT_FALSE(systems.empty());
        // Each system is held to the entry's duration: a lifetime of 0.8 s in an entry of 0.5 s
        // would fail, while an equal one passes.
        for (const engine::ParticleSystem* system : systems) {
            EXPECT_TRUE(system->texture) << system->gameObject().name() << ": an effect picture";
            EXPECT_LE(system->lifetime, entry.duration)
                << system->gameObject().name() << " is cut off";
            EXPECT_TRUE(system->gameObject().GetComponent<ParticleBurst>())
                << system->gameObject().name() << " would show stale particles when reused";
        }

        const auto* area = root.GetComponent<engine::Collider2D>();
        if (IsExplosion(type)) {
            EXPECT_EQ(root.tag(), "Explosion");
            EXPECT_TRUE(area) << "explosions damage through their area";
            // The switch-off time must lie strictly between 0 and the duration, so the area does
            // its damage for a while and is gone before the effect ends.
            EXPECT_GT(effect->m_colliderOffTime, 0.0f);
            EXPECT_LT(effect->m_colliderOffTime, entry.duration);
        } else {
            EXPECT_NE(root.tag(), "Explosion");
            EXPECT_FALSE(area);
        }
    }
}

TEST_F(ShippedEffectsTest, TheSoundPlayerPrefabLoadsWithAQuietPlayer) {
    auto copy = engine::Instantiate(scene(), "Prefab/AudioSource");
    ASSERT_TRUE(copy) << copy.error().message;
    const auto* source = (*copy)->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->playOnAwake) << "a pooled player plays only when asked";
    EXPECT_TRUE((*copy)->GetComponent<SoundPlay>());
    // Instantiating the prefab alone must not have started a voice in the silent output.
    EXPECT_TRUE(audio.voices().empty());
}

}  // namespace
}  // namespace presentationtest
