/*
 * Drives EffectManager through its cycle: CreateEffect takes a hidden effect from the pool of its
 * type or spawns a new one, and the effect goes back when its time is up or it is released. The
 * tests tell reuse from spawning by comparing pointers and counting Effect objects in the scene,
 * hidden ones included. Time passes only through RunSeconds and Frames, so durations are checked a
 * little before and a little after they end. Other tests cover placement, the collider window, the
 * warm-up copies and DestroyTime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/epsilon.hpp>
#include <tuple>

#include "PresentationFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "presentation/DestroyTime.h"
#include "presentation/EffectManager.h"
#include "stage/GameManager.h"

namespace presentationtest {
namespace {

using engine::GameObject;

// Compares each component within 0.0001, since a turn by 90 degrees does not come out exact in
// floats.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Gives every test the managers and one parent object. The parent stands away from the origin, so
// that world and local placement give different results.
class EffectManagerTest : public PresentationTest {
protected:
    EffectManagerTest() {
        // The manager has to be spawned before instance() is asked for it.
        SpawnManagers();
        manager = EffectManager::instance();
        parent = &scene().CreateObject("Actor");
        parent->transform().SetPosition({3.0f, 2.0f, 0.0f});
    }

    // The default duration of 0 leaves the type's own duration in place; a positive one replaces
    // it, as a later test shows.
    Effect* Create(EffectType type, glm::vec3 pos = {0, 0, 0},
                   EffectSpace space = EffectSpace::World,
                   EffectAttach attach = EffectAttach::Detached, float duration = 0.0f) {
        return manager->CreateEffect(parent, type, pos, space, attach, duration);
    }
    // Reads the manager's live list, so a duration replaced by CreateEffect shows up here. A
    // missing type is recorded as a failure, but the test runs on with 0.
    float DurationOf(EffectType type) const {
        for (const EffectData& entry : manager->m_effectList) {
            if (entry.effectType == type) return entry.duration;
        }
        ADD_FAILURE() << "no entry for " << NameOf(type);
        return 0.0f;
    }
    // Inactive objects are included because pooled and warm-up copies are hidden. The count
    // therefore rises only when something new is spawned.
    int EffectObjects() {
        return static_cast<int>(
            scene().FindObjectsOfType<Effect>(GameObject::Inactive::Include).size());
    }
    // Pooled means hidden by its own flag and placed directly under the manager. Testing
    // activeSelf keeps an effect that is hidden merely through its parent from counting.
    bool IsPooled(const Effect& effect) {
        return !effect.gameObject().activeSelf() &&
               effect.gameObject().parent() == &manager->gameObject();
    }
    EffectManager* manager = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(EffectManagerTest, TwoAtOnceBothPlayAndTheOneReturnedFirstIsReusedFirst) {
    Effect* first = Create(EffectType::PunchExplosion);
    Effect* second = Create(EffectType::PunchExplosion);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->gameObject().activeInHierarchy() &&
                second->gameObject().activeInHierarchy());
    EXPECT_EQ(manager->PlayingCount(), 2);

    // Released in the reverse of the order of creation. A pool that gave back the latest return,
    // or went by age, would hand out `first` next; only first in, first out gives `second`.
    manager->ReleaseEffect(*second);
    manager->ReleaseEffect(*first);
    EXPECT_EQ(manager->PooledCount(EffectType::PunchExplosion), 2);
    EXPECT_EQ(manager->PlayingCount(), 0);
    EXPECT_TRUE(IsPooled(*first) && IsPooled(*second));

    EXPECT_EQ(Create(EffectType::PunchExplosion), second);
    EXPECT_EQ(Create(EffectType::PunchExplosion), first);
    EXPECT_EQ(EffectObjects(), 2) << "the pool was consulted before spawning";
    // The pool is empty again: the next one is a new copy.
    Effect* third = Create(EffectType::PunchExplosion);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(EffectObjects(), 3);
}

TEST_F(EffectManagerTest, PoolsAreKeptPerType) {
    Effect* punch = Create(EffectType::PunchExplosion);
    manager->ReleaseEffect(*punch);
    // The effect is already in the pool, so this call must change nothing. A second entry would
    // let two callers hold the same object.
    manager->ReleaseEffect(*punch);
    EXPECT_EQ(manager->PooledCount(EffectType::PunchExplosion), 1)
        << "a second release must not hand it out twice";
    // A punch effect is waiting at this point, yet the shield needs a new object: pools are not
    // shared between types.
    Effect* shield = Create(EffectType::ShieldExplosion);
    EXPECT_NE(shield, punch);
    EXPECT_EQ(shield->EffectType(), EffectType::ShieldExplosion);
    EXPECT_EQ(manager->PooledCount(EffectType::PunchExplosion), 1);
}

TEST_F(EffectManagerTest, AnEffectReturnsToItsPoolWhenItsDurationIsUp) {
    const float duration = DurationOf(EffectType::BloodExplosion);
    ASSERT_GT(duration, 0.0f);
    Effect* effect =
        Create(EffectType::BloodExplosion, {0, 0, 0}, EffectSpace::Local, EffectAttach::Attached);
    ASSERT_TRUE(effect);
    // Stops 0.1 s before the end, and the next run goes 0.1 s past it. The margins keep the checks
    // clear of the exact frame on which the timer ends.
    RunSeconds(duration - 0.1);
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_EQ(manager->PlayingCount(), 1);
    RunSeconds(0.2);
    EXPECT_TRUE(IsPooled(*effect));
    EXPECT_EQ(manager->PlayingCount(), 0);
    EXPECT_EQ(manager->PooledCount(EffectType::BloodExplosion), 1);
}

TEST_F(EffectManagerTest, ADurationArgumentReplacesTheTypesDurationFromThenOn) {
    Effect* effect = Create(EffectType::ShieldExplosion, {0, 0, 0}, EffectSpace::World,
                            EffectAttach::Detached, 0.25f);
    // The argument is written into the type's list entry, so it outlives the one effect it was
    // given for.
    EXPECT_FLOAT_EQ(DurationOf(EffectType::ShieldExplosion), 0.25f);
    RunSeconds(0.3);
    EXPECT_TRUE(IsPooled(*effect));
    // No duration is passed this time, so the 0.25 s now in the list applies and 0.3 s is enough
    // for the effect to return.
    Effect* again = Create(EffectType::ShieldExplosion);
    EXPECT_EQ(again, effect);
    RunSeconds(0.3);
    EXPECT_TRUE(IsPooled(*again)) << "the later effect kept the replaced duration";
}

TEST_F(EffectManagerTest, ReleaseAllEffectRecallsEveryPlayingEffectOnce) {
    Effect* punch = Create(EffectType::PunchExplosion);
    Effect* blood =
        Create(EffectType::BloodExplosion, {0, 0, 0}, EffectSpace::Local, EffectAttach::Attached);
    Effect* drip =
        Create(EffectType::BloodDrip, {0, 0, 0}, EffectSpace::Local, EffectAttach::Attached);
    // Lets the effects get under way, so that the recall meets running timers.
    RunSeconds(0.1);
    manager->ReleaseAllEffect();
    EXPECT_EQ(manager->PlayingCount(), 0);
    for (Effect* effect : {punch, blood, drip})
        EXPECT_TRUE(IsPooled(*effect)) << NameOf(effect->EffectType());
    // Their timers died with the hiding: nothing is released a second time.
    RunSeconds(DurationOf(EffectType::BloodDrip) + 0.5);
    EXPECT_EQ(manager->PooledCount(EffectType::PunchExplosion), 1);
    EXPECT_EQ(manager->PooledCount(EffectType::BloodExplosion), 1);
    EXPECT_EQ(manager->PooledCount(EffectType::BloodDrip), 1);
}

// An attached effect is a child of the actor and dies with it, while the manager may still list it
// as playing. The recall has to pass over it and still collect the detached one.
TEST_F(EffectManagerTest, EffectsDestroyedWithTheirParentAreSkipped) {
    Effect* attached =
        Create(EffectType::BloodDrip, {0, 0, 0}, EffectSpace::Local, EffectAttach::Attached);
    Effect* detached = Create(EffectType::PunchExplosion);
    ASSERT_TRUE(attached && detached);
    scene().Destroy(*parent);
    // A frame passes so that the destruction is done before the recall. `attached` must not be
    // dereferenced after this; only the counts are checked.
    Frames(1);
    manager->ReleaseAllEffect();
    EXPECT_EQ(manager->PooledCount(EffectType::BloodDrip), 0);
    EXPECT_EQ(manager->PooledCount(EffectType::PunchExplosion), 1);
    EXPECT_EQ(manager->PlayingCount(), 0);
}

// Where an effect is placed, and whether it follows its parent afterwards.
struct PlacementCase {
    EffectSpace space;
    EffectAttach attach;
    glm::vec3 expectedWorld;  // the parent at (3, 2) turned by 90 degrees, pos (1, 0)
    bool follows;
};

class EffectPlacementTest : public EffectManagerTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

// Checks the position on creation and then moves the parent, which shows whether the effect is
// tied to it.
TEST_P(EffectPlacementTest, PlacesAndAttachesAsAsked) {
    const PlacementCase& c = GetParam();
    parent->transform().SetAngleZ(90.0f);
    Effect* effect = Create(EffectType::DieWater, {1.0f, 0.0f, 0.0f}, c.space, c.attach);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(Near(effect->transform().position(), c.expectedWorld));
    EXPECT_EQ(effect->gameObject().parent(), c.follows ? parent : nullptr);

    // A shift of (-8, -2). An attached effect placed at (3, 3) lands at (-5, 1), and a detached
    // one stays where it was.
    parent->transform().SetPosition({-5.0f, 0.0f, 0.0f});
    const glm::vec3 after = effect->transform().position();
    EXPECT_EQ(Near(after, c.expectedWorld), !c.follows);
}

// For Local, (1, 0) turned by 90 degrees is (0, 1), and adding (3, 2) gives (3, 3). World ignores
// the parent when placing, but an effect that is also Attached still moves with it later.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectPlacementTest,
    ::testing::Values(PlacementCase{EffectSpace::World, EffectAttach::Detached, {1, 0, 0}, false},
                      PlacementCase{EffectSpace::World, EffectAttach::Attached, {1, 0, 0}, true},
                      PlacementCase{EffectSpace::Local, EffectAttach::Detached, {3, 3, 0}, false},
                      PlacementCase{EffectSpace::Local, EffectAttach::Attached, {3, 3, 0}, true}));

TEST_F(EffectManagerTest, APlayedEffectTakesItsAssetScaleAndBurstsWhereItWasPlaced) {
    Effect* effect = Create(EffectType::PunchExplosion, {4.0f, -1.0f, 0.0f});
    ASSERT_TRUE(effect);
    EXPECT_TRUE(Near(effect->transform().localScale(), effect->m_effectScale));
    const auto systems = effect->gameObject().GetComponentsInChildren<engine::ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    for (const engine::ParticleSystem* system : systems) {
        ASSERT_GT(system->particleCount(), 0);
        // Particle positions are compared with world coordinates; the 0.6 leaves room for the
        // spread of the burst.
        EXPECT_LT(glm::distance(system->particles().front().position, glm::vec2(4.0f, -1.0f)),
                  0.6f);
    }
    // Reused elsewhere, it starts over there instead of showing its old particles.
    manager->ReleaseEffect(*effect);
    // The same object has to come back, because `systems` points at the particle systems inside
    // it.
    ASSERT_EQ(Create(EffectType::PunchExplosion, {-4.0f, 1.0f, 0.0f}), effect);
    for (const engine::ParticleSystem* system : systems) {
        for (const auto& particle : system->particles()) {
            EXPECT_LT(glm::distance(particle.position, glm::vec2(-4.0f, 1.0f)), 0.6f);
        }
    }
}

// The collider is on from the showing until m_colliderOffTime has passed, and showing the effect
// again has to start that window afresh.
TEST_F(EffectManagerTest, AnExplosionsAreaIsLiveOnlyForItsWindowAfterEachShowing) {
    Effect* effect = Create(EffectType::MissileExplosion);
    ASSERT_TRUE(effect);
    auto* area = effect->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_TRUE(area);
    ASSERT_GT(effect->m_colliderOffTime, 0.0f);
    EXPECT_TRUE(area->enabled());
    RunSeconds(effect->m_colliderOffTime + 0.05);
    EXPECT_FALSE(area->enabled());
    // Goes back with its collider switched off, so the check after reuse proves that the showing
    // turns it on.
    manager->ReleaseEffect(*effect);
    ASSERT_EQ(Create(EffectType::MissileExplosion), effect);
    EXPECT_TRUE(area->enabled());
}

// A null parent still spawns the effect, but it goes straight to the pool without playing. The
// returned pointer is therefore not null, and the next call with a parent gets the same object.
TEST_F(EffectManagerTest, WithoutAParentTheEffectOnlyJoinsItsPool) {
    Effect* effect = manager->CreateEffect(nullptr, EffectType::HeadExplosion, {0, 0, 0},
                                           EffectSpace::World, EffectAttach::Detached, 0.0f);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(IsPooled(*effect));
    EXPECT_EQ(manager->PlayingCount(), 0);
    EXPECT_EQ(manager->PooledCount(EffectType::HeadExplosion), 1);
    EXPECT_EQ(Create(EffectType::HeadExplosion), effect);
}

// With the flag set, the blood types give null before anything is spawned, as the object count of
// 0 shows. Callers have to expect null here.
TEST_F(EffectManagerTest, TheChinaBuildShowsNoBlood) {
    GameManager::instance()->isChina = true;
    EXPECT_EQ(Create(EffectType::BloodDrip), nullptr);
    EXPECT_EQ(Create(EffectType::BloodExplosion), nullptr);
    EXPECT_EQ(EffectObjects(), 0);
    EXPECT_NE(Create(EffectType::DieWater), nullptr);
}

TEST_F(EffectManagerTest, ATypeWithoutAnEntryIsLoggedAndGivesNone) {
    // Taking the entry out of the manager's list makes the type unknown for this test.
    std::erase_if(manager->m_effectList,
                  [](const EffectData& e) { return e.effectType == EffectType::DieWater; });
    // Has to exist before the call, or the message would go unrecorded.
    engine::log::Capture capture;
    EXPECT_EQ(Create(EffectType::DieWater), nullptr);
    EXPECT_TRUE(capture.Contains("Effect is null : DieWater"));
    EXPECT_EQ(EffectObjects(), 0);
}

TEST_F(EffectManagerTest, TheWarmUpSpawnsOneHiddenCopyOfEachEffectAndRemovesThemAfterTwoSeconds) {
    // Counted from the shipped prefab files, so a newly added effect is expected here without
    // touching the test.
    int assets = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(ShippedAssets() / "Prefab" / "Effect")) {
        assets += file.path().extension() == ".json" ? 1 : 0;
    }
    manager->LoadeEffects();
    EXPECT_EQ(manager->WarmUpCount(), assets);
    const auto copies = scene().FindObjectsOfType<Effect>(GameObject::Inactive::Include);
    EXPECT_EQ(static_cast<int>(copies.size()), assets);
    for (const Effect* copy : copies) {
        EXPECT_FALSE(copy->gameObject().activeSelf());
        EXPECT_EQ(copy->gameObject().parent(), &manager->gameObject());
        // The copies are parked far from the play area.
        EXPECT_TRUE(Near(copy->transform().position(), {1000, 1000, 1000}));
    }
    // Goes through the enum by number, which relies on its values running from 0 without gaps.
    for (int type = 0; type < static_cast<int>(engine::EnumNames<EffectType>::names.size());
         ++type) {
        EXPECT_EQ(manager->PooledCount(static_cast<EffectType>(type)), 0)
            << "warm-up copies never enter the pool";
    }
    // The removal is bracketed: all copies are there 0.1 s before the limit and none 0.1 s after
    // it.
    RunSeconds(EffectManager::WARM_UP_SECONDS - 0.1);
    EXPECT_EQ(EffectObjects(), assets);
    RunSeconds(0.2);
    EXPECT_EQ(EffectObjects(), 0);
    EXPECT_EQ(manager->WarmUpCount(), 0);
}

TEST_F(EffectManagerTest, DestroyTimeRemovesItsObjectAfterItsWait) {
    GameObject& piece = scene().CreateObject("Piece");
    piece.AddComponent<DestroyTime>()->waitTime = 0.5f;
    // The Ref turns false once its object is destroyed, so it can be tested then; the plain
    // reference `piece` cannot.
    engine::Ref<GameObject> alive(&piece);
    RunSeconds(0.4);
    EXPECT_TRUE(alive);
    RunSeconds(0.2);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace presentationtest
