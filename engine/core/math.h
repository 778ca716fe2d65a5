/*
 * Provides the value types for positions, rotations, colours and rectangles, along with scalar
 * helpers. The types are plain floats passed by value, and operators return new values except for
 * the compound assignments. Angles are in degrees at the interface and turned into radians inside
 * the quaternion code. Equality on these types is exact, so computed floats are better compared
 * with Mathf::Approximately.
 */
#pragma once
// Small vector, quaternion and colour types in world units (y up).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A vector of length 1e-6 or less gives zero, which avoids dividing by almost nothing;
        // callers must expect a result that is not of unit length.
        return l > 1e-6f ? *this / l : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped, so t = 2 lands as far beyond b as b is from a. Mathf::Lerp does clamp.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Vec2 and Vec3 convert into each other implicitly, so a Vec3 passed through a Vec2 comes back
    // with z = 0 and no cast to show it.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vec2() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments matters: Cross(Right, Up) is Forward, and swapping them negates the
    // result.
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, unlike operator*, which takes one factor for all three
    // axes.
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

struct Quat {
    // w = 1 makes a default Quat the identity, a rotation that changes nothing.
    float x = 0, y = 0, z = 0, w = 1;
    static Quat Identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y (the usual engine order).
    static Quat Euler(Vec3 deg);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat AngleAxis(float deg, Vec3 axis);
    // Euler angles in degrees, each normalised to [0, 360).
    Vec3 EulerAngles() const;
    // The right-hand rotation applies first: (a * b) * v equals a * (b * v) for unit quaternions.
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    // Negating the vector part gives the inverse only at unit length; normalise first if the value
    // may have drifted.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(Quat a, Quat b);
    // Compares components, so q and -q differ here although they rotate alike; Angle treats them
    // as equal.
    bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color RGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Maps 0..255 onto 0..1, so 255 gives exactly 1 and 128 about 0.502.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; white when malformed.
    static Color Hex(const char* hex);
    constexpr Color WithAlpha(float na) const { return {r, g, b, na}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour channels; to change opacity alone, use WithAlpha.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Sums are not clamped, so a channel may exceed 1.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    // With no subtraction operator on Color, b - a is written as b + a * -1. t is not clamped.
    static Color Lerp(Color a, Color b, float t) { return a + (b + a * -1.0f) * t; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    // Points on any edge count as inside, so two rectangles that share an edge both contain the
    // points on it.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Strict comparisons mean that touching is not overlapping: spans 0 to 10 and 10 to 20 do not
    // overlap.
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

struct Mathf {
    // lo must not be greater than hi, as std::clamp requires.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) {
        // Equal ends would divide by zero, so they give 0. Falling ranges work too: from 20 to 10,
        // a value of 15 gives 0.5.
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    static float MoveTowards(float c, float t, float d) {
        // Lands on the target once it is within d, so a non-negative step does not overshoot: from
        // 0 towards 10 by 3 gives 3, 6, 9, 10.
        return std::abs(t - c) <= d ? t : c + (t > c ? d : -d);
    }
    static float Repeat(float t, float len) {
        // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp
        // absorbs rounding at the ends; len must be positive.
        return Clamp(t - std::floor(t / len) * len, 0.0f, len);
    }
    static float PingPong(float t, float len) {
        // Folds a period of twice len into a rise and a fall: with len 3, t = 4 gives 3 - |4 - 3|
        // = 2.
        t = Repeat(t, len * 2);
        return len - std::abs(t - len);
    }
    static float DeltaAngle(float a, float b) {
        // Finds the shorter signed turn: from 350 to 10 gives 20, from 10 to 350 gives 340 and
        // then -20. Exactly half a turn stays at +180.
        float d = Repeat(b - a, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static bool Approximately(float a, float b) {
        // The tolerance is 1e-5 for small values and grows with larger ones, to about 0.01 at
        // 1000.
        return std::abs(a - b) < 1e-5f * std::max({1.0f, std::abs(a), std::abs(b)});
    }
    // Zero counts as positive, so the result is never 0.
    static int Sign(float v) { return v >= 0 ? 1 : -1; }
};

}  // namespace engine
