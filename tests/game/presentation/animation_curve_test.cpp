// Animation curves: Hermite segments through the keys with their tangents, linear segments,
// and the value held outside the keys.
#include "platform/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lifesim::test {
namespace {

TEST(AnimationCurve, EvaluatesItsSegmentsAndHoldsTheEndsOutside) {
    const AnimationCurve flat{{{0, 0, 0, 0}, {1, 1, 0, 0}}, false};
    const AnimationCurve steep{{{0, 0, 0, 2}, {1, 1, 0, 0}}, false};
    const AnimationCurve wide{{{0, 0, 0, 0}, {2, 2, 3, 0}}, false};
    const AnimationCurve lines{{{0, 0, 5, 5}, {1, 10, 5, 5}, {3, -2, 0, 0}}, true};
    const AnimationCurve one{{{2, 5, 1, 1}}, false};
    const AnimationCurve none{};
    struct Case {
        const char* what;
        const AnimationCurve& curve;
        float time, value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"at the first key", flat, 0, 0},
        {"at the last key", flat, 1, 1},
        {"flat tangents ease in and out", flat, 0.25f, 0.15625f},
        {"halfway", flat, 0.5f, 0.5f},
        {"an out-tangent bends the segment", steep, 0.5f, 0.75f},
        // Tangents are slopes per second: over a 2 s segment the in-tangent of 3 weighs twice,
        // 1 - 0.125 x 2 x 3 halfway.
        {"an in-tangent on a longer segment", wide, 1, 0.25f},
        {"before the first key", flat, -3, 0},
        {"after the last key", flat, 7, 1},
        {"linear ignores the tangents", lines, 0.25f, 2.5f},
        {"linear, second segment", lines, 2, 4},
        {"linear, at a middle key", lines, 1, 10},
        {"one key", one, -1, 5},
        {"one key, after it", one, 9, 5},
        {"no keys", none, 1, 0},
        {"a time that is no number", lines, nan, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.value, 1e-5f) << c.what;
}

} // namespace
} // namespace lifesim::test
