/*
 * Small value types for geometry, colour and blending, shared by nodes, sprites and touches. They
 * are passed by value and own nothing. Comparisons are exact, floats included, so values reached
 * by different arithmetic may differ.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr bool operator==(const Size&) const = default;
};

// An origin corner and a size. Where y grows upwards maxY() is the top edge; in a sprite frame's
// pixel rectangle, which counts from the top-left, it is the bottom edge.
struct Rect {
  Vec2 origin;
  Size size;
  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  /// Edges count as inside, so a touch on a cell's border still hits it.
  bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
};

// Defaults to white, which as a tint leaves a picture's colours unchanged.
struct Color3 {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3&) const = default;
};

struct Color4 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4&) const = default;
};

enum class BlendFactor : uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor };

struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  /// Premultiplied-alpha "over": every texture is premultiplied on load.
  static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
  // Adds the source to what is already drawn; premultiplied pixels with zero alpha and zero colour
  // add nothing.
  static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
};

/// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  // The defaults form the identity, so an untouched transform leaves points where they are.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// this after other: apply(other.apply(p)) == (this * other).apply(p).
  Affine operator*(const Affine& o) const {
    // Values follow the field order a, b, c, d, tx, ty. Scaling by 2 after moving by 10 gives a =
    // 2 and tx = 20, so x = 1 lands on 22, the same as 2 * (1 + 10).
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens an axis, such as a scale of 0, cannot be undone; the identity is
    // returned instead.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is itself taken back through the inverted matrix. For scale 2 and tx 10 this
    // gives ia = 0.5 and an offset of -5, which brings 22 back to 6, the x that maps to 22.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float deg) { return deg * kPi / 180.0f; }

}  // namespace eng
