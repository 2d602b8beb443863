// SPDX-License-Identifier: MIT
#pragma once
// Small value types shared by every platform kind: 2D vectors and colours.
#include <cmath>
#include <cstdint>

namespace ka {

// Provides vector, colour and scalar arithmetic as plain values with no shared state. Operators
// return new values, except the compound assignments, which change their left side. Range checks
// are left to the caller: interpolation and colour channels go unclamped unless Clamp or Clamp01
// is applied.
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xv, float yv) : x(xv), y(yv) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison per component, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero for a (near) zero vector.
    Vec2 normalized() const {
        float m = magnitude();
        // {3, 4} has length 5 and gives {0.6, 0.8}; the cutoff avoids dividing by zero or by a
        // tiny length.
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a: {1, 0} with {0, 1} gives 1, and swapped gives
    // -1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    // t is not clamped: 1.1 between 0 and 10 lands at 11, which the BackOut ease relies on to
    // overshoot.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    /// Turns v by `degrees` counter-clockwise.
    static Vec2 Rotate(Vec2 v, float degrees) {
        float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// Colour with channels 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float rv, float gv, float bv, float av = 1.0f) : r(rv), g(gv), b(bv), a(av) {}
    /// From 0..255 channels.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        // 51 becomes 0.2; inputs outside 0..255 are not clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// Angle wrapped to (-180, 180].
inline float WrapAngle(float degrees) {
    // 270 becomes 450, then 90 here, and -90 in the end.
    float a = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its dividend, so -190 arrives as -10 and ends as 170. The <= also
    // lifts 0 to 360, so both -180 and 180 come out as 180.
    if (a <= 0.0f) a += 360.0f;
    return a - 180.0f;
}

}  // namespace ka
