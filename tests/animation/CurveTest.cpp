/*
 * Checks the shapes of keyed animation curves and of the named ease functions. Both are sampled
 * over 0 to 1 by one scanning helper that records the lowest and highest value and whether the
 * samples ever fall. The tests combine that summary with exact end values and a few hand-computed
 * points, so a wrong shape shows up even where the single points agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Ease.h"

namespace animationtest {
namespace {

using engine::AnimationCurve;
using engine::Ease;

// The starting bounds lie far outside any expected value, so the first sample replaces both.
struct Extremes {
    float lowest = 1e9f;
    float highest = -1e9f;
    bool rising = true;  // never goes down
};

// Takes 1001 samples with both ends included. A drop of up to 1e-6 between neighbours still counts
// as rising, since rounding alone can cause one.
template <class Fn>
Extremes Scan(Fn f) {
    Extremes e;
    float last = f(0.0f);
    for (int i = 0; i <= 1000; ++i) {
        const float v = f(static_cast<float>(i) / 1000.0f);
        e.lowest = std::min(e.lowest, v);
        e.highest = std::max(e.highest, v);
        e.rising = e.rising && v >= last - 1e-6f;
        last = v;
    }
    return e;
}

TEST(CurveTest, PresetsRunFromZeroToOneWithTheirShapes) {
    struct Case {
        const char* name;
        // A negative value means the half-way check is skipped, as for BackOut, which is checked
        // at its peak instead.
        float atHalf;  // the value half way
        bool overshoots;
    };
    const Case cases[] = {{"Linear", 0.5f, false},
                          {"EaseIn", 0.25f, false},
                          {"EaseOut", 0.75f, false},
                          {"EaseInOut", 0.5f, false},
                          {"BackOut", -1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto curve = AnimationCurve::Preset(c.name);
        ASSERT_TRUE(curve);
        // The ends are compared exactly, without a tolerance, so an animation that finishes leaves
        // no residue.
        EXPECT_EQ(curve->Evaluate(0.0f), 0.0f);
        EXPECT_EQ(curve->Evaluate(1.0f), 1.0f);
        EXPECT_EQ(curve->Evaluate(-3.0f), 0.0f) << "constant before the first key";
        EXPECT_EQ(curve->Evaluate(7.0f), 1.0f) << "and after the last";
        if (c.atHalf >= 0.0f) {
            EXPECT_NEAR(curve->Evaluate(0.5f), c.atHalf, 1e-5);
        }
        const Extremes e = Scan([&](float t) { return curve->Evaluate(t); });
        EXPECT_GE(e.lowest, 0.0f);
        if (c.overshoots) {
            // The peak lies at 0.6, which the scan hits with its sample 600, so the scanned
            // maximum and the direct evaluation below must agree.
            EXPECT_NEAR(e.highest, 1.1f, 1e-3) << "swings 10 % past the end";
            EXPECT_NEAR(curve->Evaluate(0.6f), 1.1f, 1e-5);
        } else {
            EXPECT_LE(e.highest, 1.0f + 1e-6f);
            EXPECT_TRUE(e.rising);
        }
    }
    // An unknown name yields an empty result, not a default curve.
    EXPECT_FALSE(AnimationCurve::Preset("Wobble"));
}

TEST(CurveTest, KeysBlendWithTheirTangents) {
    // Flat tangents between two keys give smoothstep.
    const AnimationCurve flat({{1.0f, 10.0f, 0.0f, 0.0f}, {3.0f, 20.0f, 0.0f, 0.0f}});
    // Time 1.5 is a quarter of the way from 1 to 3. Smoothstep gives 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, so the value is 11.5625.
    EXPECT_NEAR(flat.Evaluate(1.5f), 10.0f + 10.0f * 0.15625f, 1e-4);
    // Tangents equal to the chord's slope give a straight line, whatever the span.
    const AnimationCurve straight = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    // The slope is 4 / 2 = 2, so time 0.5 gives 1 and 1.5 gives 3. With a span of 2 the line would
    // bend if the tangents were not scaled by the span.
    EXPECT_NEAR(straight.Evaluate(0.5f), 1.0f, 1e-5);
    EXPECT_NEAR(straight.Evaluate(1.5f), 3.0f, 1e-5);
    // Keys given out of order are sorted, and added keys land in place.
    AnimationCurve built({{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}});
    built.AddKey({0.5f, 2.0f, 0.0f, 0.0f});
    ASSERT_EQ(built.keys().size(), 3u);
    EXPECT_EQ(built.keys()[1].value, 2.0f);
    // The new key's value of 2 is returned exactly at its time, although it lies above both
    // neighbours.
    EXPECT_FLOAT_EQ(built.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(built.duration(), 1.0f);
}

TEST(CurveTest, EveryEaseEndsExactlyAndOnlyBackGoesPastTheEnds) {
    // Walks the name table and casts the index to the enum, which relies on the values running
    // from 0 in the same order as the names. A new ease is then covered without touching this
    // test, provided its name follows the patterns used below.
    for (size_t i = 0; i < engine::EnumNames<Ease>::names.size(); ++i) {
        const auto ease = static_cast<Ease>(i);
        const std::string name = engine::EnumNames<Ease>::names[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::ApplyEase(ease, 1.0f), 1.0f);
        const Extremes e = Scan([&](float t) { return engine::ApplyEase(ease, t); });
        const bool back = name.find("Back") != std::string::npos;
        // Compares two truths, so it works both ways: InBack and InOutBack must dip below -0.01,
        // and every other ease must not.
        EXPECT_EQ(back && name != "OutBack", e.lowest < -0.01f)
            << "In and InOut Back dip below the start";
        EXPECT_EQ(back && name != "InBack", e.highest > 1.01f) << "Out and InOut Back pass the end";
        if (!back) {
            EXPECT_TRUE(e.rising);
        }
        // The two halves of an InOut ease mirror each other, so the middle is 0.5 even for the
        // ones that leave the range.
        if (name.starts_with("InOut")) {
            EXPECT_NEAR(engine::ApplyEase(ease, 0.5f), 0.5f, 1e-5);
        }
    }
    EXPECT_NEAR(engine::ApplyEase(Ease::InQuad, 0.5f), 0.25f, 1e-6);
    // An Out ease is its In form turned round: 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_NEAR(engine::ApplyEase(Ease::OutCubic, 0.5f), 0.875f, 1e-6);
}

}  // namespace
}  // namespace animationtest
