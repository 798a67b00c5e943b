#include "platform/animation_curve.h"

#include <cstddef>

namespace lifesim {

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    // Written so that a time that is not a number reads the first key rather than no segment.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The first key after the time; every key before it is at or before the time, so the
    // segment has a positive span whatever order a hand-made curve has its keys in.
    std::size_t next = 1;
    while (keys[next].time <= time) ++next;
    const CurveKey& a = keys[next - 1];
    const CurveKey& b = keys[next];
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    if (linear) return a.value + (b.value - a.value) * s;

    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace lifesim
