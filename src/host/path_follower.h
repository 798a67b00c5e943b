// Following a path of corners on the ground, for the walk and drive commands: where along the
// path the mover is, how far it strayed from it, and the point a given distance further on to
// aim at. Heights are ignored: everything is measured on the ground plane.
#pragma once

#include "platform/math.h"

#include <cstddef>
#include <vector>

namespace lifesim {

float flatDistance(Vec3 a, Vec3 b);

class PathFollower {
public:
    PathFollower() = default;
    // corners: from (about) where the mover stands to the goal; at least one.
    explicit PathFollower(std::vector<Vec3> corners);

    // Moves the mover's place on the path on to the point nearest to `at` (never back).
    void update(Vec3 at);
    // How far `at` (given to the last update) is from the path.
    float offPath() const { return offPath_; }
    // The point `ahead` further along the path than the mover's place; the goal at the end.
    Vec3 aim(float ahead) const;
    // Along the path from the mover's place to the goal.
    float remaining() const;
    // The next corner ahead of the mover's place, and how sharply the path turns there
    // (degrees, 0 when it is the goal).
    std::size_t nextCorner() const { return segment_ + 1; }
    float turnAt(std::size_t corner) const;
    const std::vector<Vec3>& corners() const { return corners_; }
    Vec3 place() const { return place_; }
    float length() const;

private:
    std::vector<Vec3> corners_;
    std::size_t segment_ = 0; // the mover is on corners_[segment_] .. corners_[segment_ + 1]
    Vec3 place_;
    float offPath_ = 0;
};

} // namespace lifesim
