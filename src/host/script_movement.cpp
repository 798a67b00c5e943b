/*
 * Helpers shared by the walking and driving commands: they find the driven car, plan a walk, word
 * the failures, watch for lack of progress and step the game. In its loop a command tells the
 * watch its place, asks overTime and progress, holds its keys and then calls movementFrame.
 */
#include "host/script_movement.h"

#include "platform/physics/rigidbody.h"

#include <cstdio>

namespace lifesim {

// Null when no component matches, since a dynamic_cast of null gives null.
CarController* drivenCar(const World& world) {
    return dynamic_cast<CarController*>(world.findComponent([](const Component& c) {
        auto* car = dynamic_cast<const CarController*>(&c);
        return car && car->canControl && car->isActiveAndEnabled();
    }));
}

// Only a full freeze counts: a body with some axes frozen, or a car without a body, is not held.
bool carHeld(const CarController& car) {
    const Rigidbody* body = car.gameObject().getComponent<Rigidbody>();
    return body && body->constraints() == RigidbodyConstraints::FreezeAll;
}

std::string movementNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string movementPlace(Vec3 p) {
    return "(" + movementNumber(p.x) + ", " + movementNumber(p.y) + ", " + movementNumber(p.z) +
           ")";
}

// (3, 7, 4) gives (0.6, 0, 0.8). A vector with almost no flat part gives zero instead of a
// division by nearly nothing, so callers must expect a zero length.
Vec3 flatUnit(Vec3 v) {
    v.y = 0;
    float l = v.length();
    return l > 1e-5f ? v * (1 / l) : Vec3{};
}

std::string noPathReason(const std::string& who, Vec3 at, Vec3 goal, std::optional<float> nearest) {
    std::string why = "no path on the navigation mesh from " + who + " at " + movementPlace(at) +
                      " to it at " + movementPlace(goal);
    if (nearest) why += ": the nearest it reaches is " + movementNumber(*nearest) + " from it";
    return why;
}

Result<PathFollower> walkingPath(const NavMesh& mesh, const std::string& who, Vec3 at, Vec3 goal,
                                 double reach) {
    constexpr float kPartialSlack = 2; // a path may end this much beyond the reach of the goal
    std::vector<Vec3> corners;
    if (!mesh.findPath(at, goal, corners)) return fail(noPathReason(who, at, goal));
    // With a reach of 1, a path ending 2.5 from the goal is taken and one ending 3.5 away is
    // refused. The goal then becomes the last corner, so the final stretch is a straight line to
    // it.
    if (float gap = flatDistance(corners.back(), goal); gap > reach + kPartialSlack)
        return fail(noPathReason(who, at, goal, gap));
    corners.push_back(goal);
    return PathFollower(std::move(corners));
}

double reachArgument(ScriptArgs& args, double fallback) {
    if (!args.acceptKeyword("within")) return fallback;
    return args.seconds("a distance");
}

std::string MoveWatch::where() const {
    return movementNumber(left_) + " units from it, " + who_ + " at " + movementPlace(at_) +
           (world_.timeScale() <= 0 ? " (the game is paused)" : "");
}

// Counts its own calls, so call it once a frame for the seconds to be right.
Status MoveWatch::overTime() {
    const long long frame = frames_++;
    if (frame > limit_)
        return fail("not there after " + movementNumber(double(frame) / fps_) + " s: " + where());
    return {};
}

// Only a gain of over 0.2 on the best counts: from 10, 9.9 does not but 9.75 does, so jitter
// cannot reset the clock. While held, the count stands still. At 60 fps and 8 s, the 481st frame
// without gain fails.
Status MoveWatch::progress(double togo, bool held) {
    if (togo < best_ - 0.2) {
        best_ = togo;
        since_ = 0;
    } else if (!held && ++since_ > stuck_ * fps_) {
        return fail("stuck " + where());
    }
    return {};
}

StepOutcome movementFrame(ScriptSession& s) {
    FrameDriver::Result r = s.driver().advance(1);
    if (r.stop == FrameDriver::Stop::Interrupted) return StepOutcome::interrupted();
    if (r.stop == FrameDriver::Stop::Quit) return StepOutcome::failed("the game quit");
    return StepOutcome::ok();
}

} // namespace lifesim
