/*
 * Builds, combines and applies rotations held as quaternions. Angles are degrees in every argument
 * and result and radians only inside the functions. euler() is made from angleAxis() and the
 * quaternion product, and eulerAngles() undoes it, so the order of the axes must stay the same in
 * both.
 */
#include "platform/math.h"

#include <algorithm>

namespace lifesim {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float wrapDegrees(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. A tiny negative such as
    // -0.000001 rounds to exactly 360 when 360 is added, and the last test turns that into 0.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
} // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    float len = axis.length();
    if (len == 0) return identity();
    float half = degrees * kDegToRad * 0.5f;
    // Dividing by the length lets callers pass an axis of any length but zero.
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 degrees) {
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) *
           angleAxis(degrees.z, {0, 0, 1});
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): rotation = Ry(yaw) * Rx(pitch) * Rz(roll).
    float sinPitch = 2.0f * (w * x - y * z);
    // Rounding can carry the sine just past 1, where asin would return NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Reached from about 89.2 degrees of pitch, where yaw and roll turn about nearly the same
    // axis. Pitch 90, yaw 30 and roll 10 come back as yaw 20 and roll 0.
    if (std::fabs(sinPitch) > 0.9999f) { // looking straight up or down: roll folds into yaw
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0;
    } else {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg),
            wrapDegrees(roll * kRadToDeg)};
}

Quat Quat::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0) return identity();
    return {x / len, y / len, z / len, w / len};
}

float Quat::angle(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation; the absolute value makes their angle 0
    // instead of 360.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    // Rotates with two cross products instead of two quaternion products. The shortcut holds only
    // for a q of unit length.
    Vec3 t = 2.0f * Vec3::cross(u, v);
    return v + q.w * t + Vec3::cross(u, t);
}

} // namespace lifesim
