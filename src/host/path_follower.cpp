/*
 * Tracks a mover along a polyline of corners. update projects the mover's position onto the path
 * and stores the segment, the place on it and the distance strayed; aim and remaining then measure
 * from that stored place, so update has to run first after each move. Lengths ignore height, but
 * the points returned keep the heights of the corners they lie between.
 */
#include "host/path_follower.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// The point of segment a-b nearest to p, as a fraction along it.
float along(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = flat(b - a);
    float l2 = Vec3::dot(ab, ab);
    // A segment shorter than 0.0001 on the ground counts as already passed, which also avoids
    // dividing by almost zero.
    if (l2 < 1e-8f) return 1;
    return std::clamp(Vec3::dot(flat(p - a), ab) / l2, 0.0f, 1.0f);
}

} // namespace

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

PathFollower::PathFollower(std::vector<Vec3> corners) : corners_(std::move(corners)) {
    // A single corner is doubled, so that there is one segment, of zero length, to be on.
    if (corners_.size() == 1) corners_.insert(corners_.begin(), corners_.front());
    place_ = corners_.empty() ? Vec3{} : corners_.front();
}

void PathFollower::update(Vec3 at) {
    if (corners_.size() < 2) return;
    // The nearest point on this segment or one of the next few (a mover may skip a short one).
    std::size_t best = segment_;
    float bestT = along(corners_[segment_], corners_[segment_ + 1], at);
    Vec3 bestPoint = corners_[segment_] + (corners_[segment_ + 1] - corners_[segment_]) * bestT;
    float bestDistance = flatDistance(at, bestPoint);
    // Looks at most three segments ahead and never behind segment_. On a tie the earlier segment
    // wins, so a path that crosses itself is not cut short needlessly.
    for (std::size_t s = segment_ + 1; s + 1 < corners_.size() && s <= segment_ + 3; ++s) {
        float t = along(corners_[s], corners_[s + 1], at);
        Vec3 p = corners_[s] + (corners_[s + 1] - corners_[s]) * t;
        float d = flatDistance(at, p);
        if (d < bestDistance) {
            best = s;
            bestT = t;
            bestPoint = p;
            bestDistance = d;
        }
    }
    segment_ = best;
    place_ = bestPoint;
    offPath_ = bestDistance;
    // At the very end of a segment the mover is on the next one.
    if (bestT >= 1 && segment_ + 2 < corners_.size()) ++segment_;
}

Vec3 PathFollower::aim(float ahead) const {
    if (corners_.empty()) return {};
    Vec3 from = place_;
    for (std::size_t c = segment_ + 1; c < corners_.size(); ++c) {
        float d = flatDistance(from, corners_[c]);
        // With corners at (0,0), (3,0) and (3,4), the place at the first and ahead = 5, the first
        // leg uses up 3 and the point lies 2 into the second, at (3,2).
        if (d >= ahead) return from + (corners_[c] - from) * (ahead / std::max(d, 1e-6f));
        ahead -= d;
        from = corners_[c];
    }
    return corners_.back();
}

float PathFollower::remaining() const {
    float total = 0;
    Vec3 from = place_;
    for (std::size_t c = segment_ + 1; c < corners_.size(); ++c) {
        total += flatDistance(from, corners_[c]);
        from = corners_[c];
    }
    return total;
}

float PathFollower::length() const {
    float total = 0;
    for (std::size_t c = 1; c < corners_.size(); ++c)
        total += flatDistance(corners_[c - 1], corners_[c]);
    return total;
}

float PathFollower::turnAt(std::size_t corner) const {
    // The first and last corners have no segment on one side, so there is no turn to measure.
    if (corner == 0 || corner + 1 >= corners_.size()) return 0;
    Vec3 in = flat(corners_[corner] - corners_[corner - 1]);
    Vec3 out = flat(corners_[corner + 1] - corners_[corner]);
    float li = in.length(), lo = out.length();
    if (li < 1e-4f || lo < 1e-4f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    float c = std::clamp(Vec3::dot(in, out) / (li * lo), -1.0f, 1.0f);
    return std::acos(c) * kDegrees;
}

} // namespace lifesim
