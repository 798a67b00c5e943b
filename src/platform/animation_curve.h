// A curve of one value over time, set by keys. Between two keys the value follows a cubic Hermite
// segment through both keys with the first key's out-tangent and the second key's in-tangent
// (slopes in value per second); a linear curve joins its keys with straight lines and ignores the
// tangents. Before the first key the curve holds the first key's value, after the last key the
// last key's value; a curve without keys is 0 everywhere.
//
// Scene data writes a curve inline, each key as [time, value] or [time, value, in, out]:
//   "curve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}
//   "curve": {"keys": [[0, 0], [2, 10]], "linear": true}
#pragma once

#include <vector>

namespace lifesim {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

class AnimationCurve {
public:
    std::vector<CurveKey> keys; // times strictly increasing
    bool linear = false;

    float evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

} // namespace lifesim
