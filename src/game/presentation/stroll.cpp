/*
 * Each frame the walk measures the ground distance left and either advances by one step or lands
 * on the point, keeping the object's height.
 */
#include "game/presentation/stroll.h"

#include "platform/engine.h"

#include <cmath>

namespace lifesim {

void Stroll::onEnabled() {
    if (points.empty() || !(speed > 0)) return;
    startSequence(walk(), "walk");
}

Sequence Stroll::walk() {
    for (size_t next = 0;; next = (next + 1) % points.size()) {
        Vec3 to = points[next];
        for (;;) {
            Vec3 at = transform().position();
            float dx = to.x - at.x, dz = to.z - at.z;
            float left = std::sqrt(dx * dx + dz * dz);
            float step = speed * engine().deltaTime();
            // Landing exactly prevents overshoot, and a distance of 0 ends here, before the
            // divisions by `left`.
            if (left <= step) {
                transform().setPosition({to.x, at.y, to.z});
                break;
            }
            // Yaw counts from +z towards +x: dx 1, dz 0 gives 90 degrees.
            transform().setRotation(Quat::euler({0, std::atan2(dx, dz) * 57.2957795f, 0}));
            transform().setPosition({at.x + dx / left * step, at.y, at.z + dz / left * step});
            co_await NextFrame{};
        }
        co_await WaitForSeconds{pause};
    }
}

} // namespace lifesim
