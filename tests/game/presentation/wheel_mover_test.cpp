// WheelMover: the turn of every frame, about which local axes, in which order, paused or not.
#include "game/presentation/wheel_mover.h"
#include "support/test_world.h"

#include <algorithm>
#include <cmath>

namespace lifesim::test {
namespace {

// q and -q are the same rotation.
float rotationGap(Quat a, Quat b) {
    // A negative dot product means a and b sit on opposite halves of the quaternion sphere, so b
    // is negated before comparing. The result is the largest difference of one component, not an
    // angle.
    float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    return std::max({std::fabs(a.x - sign * b.x), std::fabs(a.y - sign * b.y),
                     std::fabs(a.z - sign * b.z), std::fabs(a.w - sign * b.w)});
}

TEST(WheelMover, TurnsAboutItsLocalAxesInOrderByAFixedAnglePerFrame) {
    struct Case {
        const char* what;
        const char* fields;
        float timeScale;
        Quat perFrame; // the turn of one frame, after the start rotation
    };
    auto about = [](Vec3 axis, float degrees) { return Quat::angleAxis(degrees, axis); };
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // Rows without turnSpeed still expect 10 degrees a frame, so they pin the default speed; 4 x
    // 2.5 reaches the same 10 from explicit values. Quaternion products do not commute, so the
    // rows with several axes also pin the order.
    const Case cases[] = {
        {"X and Z backwards", R"("X": true, "Z": true, "direction": -1)", 1,
         about(x, -10) * about(z, -10)},
        {"every axis, X first", R"("X": true, "Y": true, "Z": true)", 1,
         about(x, 10) * about(y, 10) * about(z, 10)},
        {"speed times direction", R"("Y": true, "turnSpeed": 4, "direction": 2.5)", 1,
         about(y, 10)},
        {"paused", R"("X": true)", 0, about(x, 10)},
        {"no axis", R"("turnSpeed": 45)", 1, Quat::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw{{{"Scene", R"({"objects": [{"name": "Wheel", "rotation": [20, 30, 0],
            "components": [{"type": "WheelMover", )" +
                                    std::string(c.fields) + "}]}]}"}}};
        tw.with<WheelMover>().start("Scene");
        tw.world().setTimeScale(c.timeScale);
        Transform& wheel = tw.object("Wheel").transform();
        // The start rotation is tilted, so turning about world axes instead of local ones would
        // give a different result.
        Quat expected = wheel.localRotation();
        for (int frame = 1; frame <= 5; ++frame) {
            tw.frames(1);
            // Multiplying on the right applies the turn in the wheel's own, already turned frame.
            expected = expected * c.perFrame;
            EXPECT_LT(rotationGap(wheel.localRotation(), expected), 1e-4f) << "frame " << frame;
        }
    }
}

} // namespace
} // namespace lifesim::test
