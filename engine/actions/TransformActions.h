#pragma once
#include <cstdint>

#include "engine/Action.h"

namespace eng {

/// Scales the target from its scale at start to a fixed scale, per axis.
class ScaleTo : public FiniteAction {
 public:
  static ScaleTo* create(double duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(double duration, float scaleX, float scaleY);
  void start(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 private:
  ScaleTo(double duration, float sx, float sy) : FiniteAction(duration), endX_(sx), endY_(sy) {
    setSets(property::kScale);
  }
  float fromX_ = 1, fromY_ = 1;
  float endX_, endY_;
};

/// Turns the target to an angle (degrees, clockwise) the short way round, like a dial; it
/// ends on exactly the angle given, not on an equivalent one.
class RotateTo : public FiniteAction {
 public:
  static RotateTo* create(double duration, float degrees);
  void start(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  RotateTo(double duration, float degrees) : FiniteAction(duration), end_(degrees) {
    setSets(property::kRotation);
  }
  float from_ = 0;
  float turn_ = 0;
  float end_;
};

/// Turns the target by an angle (degrees, clockwise) from its rotation at start.
class RotateBy : public FiniteAction {
 public:
  static RotateBy* create(double duration, float degrees);
  void start(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  RotateBy* reverse() const override;

 private:
  RotateBy(double duration, float degrees) : FiniteAction(duration), turn_(degrees) {
    setSets(property::kRotation);
  }
  float turn_;
  float from_ = 0;
};

/// Fades the target from its opacity at start to fully transparent.
class FadeOut : public FiniteAction {
 public:
  static FadeOut* create(double duration);
  void start(Node* target) override;
  void update(float t) override;
  FadeOut* clone() const override;

 private:
  explicit FadeOut(double duration) : FiniteAction(duration) { setSets(property::kOpacity); }
  uint8_t from_ = 255;
};

}  // namespace eng
