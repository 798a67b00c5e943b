// What the walk and drive commands share: the driven car, their messages, their frame.
#pragma once

#include "engine/nav/nav_mesh.h"
#include "engine/world.h"
#include "host/path_follower.h"
#include "host/script.h"
#include "host/script_args.h"
#include "host/script_session.h"
#include "platform/vehicle/car_controller.h"

#include <optional>
#include <string>

namespace lifesim {

// The car obeying the player's input: an active CarController with canControl; null when none.
CarController* drivenCar(const World& world);

// Whether the car's Rigidbody is held still on every axis (a stop volume holds it a while).
bool carHeld(const CarController& car);

// "12.34"
std::string movementNumber(double v);
// "(1.00, 0.00, -3.50)"
std::string movementPlace(Vec3 p);

// The direction of v on the ground, of length 1 (zero for a vertical or zero v).
Vec3 flatUnit(Vec3 v);

// Why no path serves: none at all (nearest empty), or one that ends `nearest` short of the goal.
std::string noPathReason(const std::string& who, Vec3 at, Vec3 goal,
                         std::optional<float> nearest = std::nullopt);

// A walker's path on the navigation mesh from `at` to the goal, the goal itself its last point;
// why none serves when the mesh has no path or its path ends further than `reach` plus the slack a
// walk allows (2) from the goal.
Result<PathFollower> walkingPath(const NavMesh& mesh, const std::string& who, Vec3 at, Vec3 goal,
                                 double reach);

// The optional "within DISTANCE" of walk and drive.
double reachArgument(ScriptArgs& args, double fallback);

// Runs one frame: ok, interrupted, or failed when the game has quit.
StepOutcome movementFrame(ScriptSession& s);

// The watch every walk and drive keeps over its mover, frame by frame: a time limit, and how long
// it has come no nearer. Each frame the command says where the mover is (place), then asks the
// watch when its own steps allow: overTime() past the limit, progress() with what counts as the
// way still to go. Both fail with the same words in every command: "not there after 12.5 s: ..."
// and "stuck 3.00 units from it, Boy at (1.00, 0.00, 2.00)".
class MoveWatch {
public:
    MoveWatch(const World& world, std::string who, int fps, long long limitFrames,
              double stuckSeconds)
        : world_(world), who_(std::move(who)), fps_(fps), limit_(limitFrames),
          stuck_(stuckSeconds) {}

    // Where the mover stands this frame and how far the goal is, for the messages.
    void place(Vec3 at, double left) { at_ = at, left_ = left; }
    // Fails past the time limit; counts the frame.
    [[nodiscard]] Status overTime();
    // The way still to go: nearer by 0.2 or more starts the count again; fails after stuckSeconds
    // no nearer, which are not counted while the mover is held still by the mission.
    [[nodiscard]] Status progress(double togo, bool held = false);
    bool cameNearer() const { return since_ == 0; }
    long long sinceNearer() const { return since_; }
    void startOver() { best_ = 1e30; } // a new plan: its progress counts from here

private:
    std::string where() const;

    const World& world_;
    std::string who_;
    int fps_;
    long long limit_;
    double stuck_;
    long long frames_ = 0, since_ = 0;
    double best_ = 1e30;
    Vec3 at_{};
    double left_ = 0;
};

} // namespace lifesim
