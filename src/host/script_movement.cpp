#include "host/script_movement.h"

#include <cstdio>

namespace lifesim {

CarController* drivenCar(const World& world) {
    return dynamic_cast<CarController*>(world.findComponent([](const Component& c) {
        auto* car = dynamic_cast<const CarController*>(&c);
        return car && car->canControl && car->isActiveAndEnabled();
    }));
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

double reachArgument(ScriptArgs& args, double fallback) {
    if (!args.acceptKeyword("within")) return fallback;
    return args.seconds("a distance");
}

StepOutcome movementFrame(ScriptSession& s) {
    FrameDriver::Result r = s.driver().advance(1);
    if (r.stop == FrameDriver::Stop::Interrupted) return StepOutcome::interrupted();
    if (r.stop == FrameDriver::Stop::Quit) return StepOutcome::failed("the game quit");
    return StepOutcome::ok();
}

} // namespace lifesim
