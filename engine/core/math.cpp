/*
 * Implements the rotation maths of Quat and the parsing of hex colours. Euler builds a rotation
 * from three AngleAxis turns and EulerAngles takes it apart again in the same order, so the two
 * must change together.
 */
#include "engine/core/math.h"

#include <cstdio>
#include <cstring>

namespace engine {

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about y gives y = w = 0.707.
    float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

static float Norm360(float a) {
    float r = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0;  // keep 360 - epsilon from reading back as 360
    if (std::abs(r) < 5e-4f) r = 0;
    return r;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation matrix of yxz order.
    float sx = 2 * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and yaw
    // carries both.
    if (std::abs(sx) > 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    }
    return {Norm360(ex * kRad2Deg), Norm360(ey * kRad2Deg), Norm360(ez * kRad2Deg)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Rotates without building a matrix; the quaternion must have unit length.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) nears zero, so a normalised linear blend replaces the
    // division by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value makes q and -q measure as 0 degrees apart.
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Color Color::Hex(const char* hex) {
    if (!hex) return White();
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    unsigned r, g, b, a = 255;
    if ((n == 6 && std::sscanf(hex, "%2x%2x%2x", &r, &g, &b) == 3) ||
        (n == 8 && std::sscanf(hex, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4))
        return RGBA8(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
    return White();
}

}  // namespace engine
