/*
 * Moves an object along a path of corners over the walkers' navigation mesh, a little each frame.
 * An update plans when there is no plan yet or the destination has shifted, then spends the
 * frame's travel distance corner by corner. Corners are dropped as they are reached, so the front
 * of the list is the next one to walk to. Velocity and heading come from the distance really
 * covered.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "engine/engine_internals.h"
#include "engine/nav/nav_world.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr float kReplanDistance = 0.1f; // a destination moved further than this is planned anew
} // namespace

float NavMeshAgent::remainingDistance() const {
    float total = 0;
    Vec3 at = transform().position();
    for (Vec3 corner : path_) {
        total += Vec3::distance(at, corner);
        at = corner;
    }
    return total;
}

void NavMeshAgent::onUpdate() {
    velocity_ = {};
    if (!hasDestination_) return;
    Transform& t = transform();
    Vec3 at = t.position();
    if (!planned_ || Vec3::distance(plannedFor_, destination_) > kReplanDistance) {
        // Noted before the search, so a failed one is not repeated every frame for the same
        // destination.
        planned_ = true;
        plannedFor_ = destination_;
        path_.clear();
        const NavMesh* mesh = internalsOf(*this).navigation().mesh();
        if (mesh && mesh->findPath(at, destination_, path_) && !path_.empty())
            path_.erase(path_.begin()); // where it stands
    }
    float dt = engine().deltaTime();
    float budget = std::max(speed, 0.0f) * dt;
    if (path_.empty() || budget <= 0 || remainingDistance() <= stoppingDistance) return;
    Vec3 start = at;
    while (budget > 0 && !path_.empty()) {
        Vec3 to = path_.front() - at;
        float d = to.length();
        // With 0.5 to spend and a corner 0.3 away, it takes the corner and carries 0.2 into the
        // next leg.
        if (d <= budget) {
            at = path_.front();
            budget -= d;
            path_.erase(path_.begin());
        } else {
            at = at + to * (budget / d);
            budget = 0;
        }
    }
    t.setPosition(at);
    Vec3 moved = at - start;
    velocity_ = dt > 0 ? moved * (1 / dt) : Vec3{};
    if (std::hypot(moved.x, moved.z) > 1e-5f) {
        float current = t.eulerAngles().y;
        float wanted = std::atan2(moved.x, moved.z) * kDegrees;
        float most = std::max(angularSpeed, 0.0f) * dt;
        // The remainder picks the short way round: from 350 to 10 degrees the difference is -340,
        // which becomes a turn of 20.
        float delta = std::clamp(std::remainder(wanted - current, 360.0f), -most, most);
        t.setRotation(Quat::euler({0, current + delta, 0}));
    }
}

} // namespace lifesim
