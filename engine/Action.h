#pragma once
#include "engine/RefCounted.h"

namespace eng {

class Node;

/// What an action sets on its target, as bits; an action whose parts begin one after another
/// reads, as each begins, what that part sets.
namespace property {
constexpr unsigned kPosition = 1, kScale = 2, kRotation = 4, kOpacity = 8, kPicture = 16;
constexpr unsigned kNone = 0, kAny = ~0u;
}  // namespace property

/// A change of a node over time. An action is started on one target, then stepped: each
/// step consumes the time it needs and hands back the rest, so sequences end exactly on step
/// boundaries and an action always finishes exactly on its end state. An action object runs in
/// one place at a time; clone() it to run the same change elsewhere.
class Action : public RefCounted {
 public:
  static constexpr int kNoTag = -1;
  /// Time within this much of the end counts as the end, so that summed frame steps (1/60 s
  /// thirty times is not exactly 0.5 in binary) finish on the frame they are meant to.
  static constexpr double kTimeEpsilon = 1e-6;

  virtual void start(Node* target);
  /// Called when the action ends or is stopped; the target is forgotten.
  virtual void stop();
  /// Advances by `dt` seconds and returns the part of `dt` not used (0 while still running).
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  /// A fresh copy that has not been started (autoreleased); composites copy their children.
  virtual Action* clone() const = 0;
  /// The action that undoes this one (autoreleased), or null when there is none.
  virtual Action* reverse() const { return nullptr; }
  /// Total length in seconds; negative for an action that never ends.
  virtual double duration() const = 0;

  // Passing over quiet steps. A step is quiet when the action neither ends in it nor fires an
  // instant action: it only moves, turns, scales or fades its target part of the way.
  /// A lower bound on how many of the coming steps of `dt` are quiet and may be passed over
  /// with skip(); 0 when it cannot tell.
  virtual int quietSteps(double /*dt*/) const { return 0; }
  /// True when the whole action may be passed over as a part of another: it fires nothing, and
  /// everything it sets follows from its clock and from what it read of its own target when it
  /// (or a part of it) began.
  bool skippable() const { return skippable_; }
  /// Takes `n` quiet steps of `dt` (at most quietSteps(dt)) leaving every clock exactly where n
  /// step() calls leave it. The target is set only in the steps where a part ends and the next
  /// begins; the next step() sets the rest, as the steps in between would have.
  virtual void skip(int /*n*/, double /*dt*/) {}
  /// step() for a step taken in passing over, which another step() always follows before
  /// anything looks: what ends in it sets its end state, as what begins next starts from there,
  /// but what goes on running only moves its clock, to be set by that step(). Only where skip()
  /// could be taken in its place, or for a step in which a part of it ends.
  virtual double stepUnseen(double dt) { return step(dt); }
  /// The property bits it sets on its target as it runs; all of them when unknown. Two actions
  /// that share none may run on one target without either changing what the other reads.
  unsigned sets() const { return sets_; }
  /// True for an action that reads its target back at every update (a relative move): another
  /// action setting the same property meanwhile changes what it sets.
  bool readsBackTarget() const { return readsBack_; }

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  /// The create() idiom for actions: hands the new object to the release pool, keeping its type.
  template <class T>
  static T* autoreleased(T* action) {
    action->autorelease();
    return action;
  }
  /// skip() for an action made of parts taken one at a time (a sequence, a repeat): the part
  /// running, `part()`, passes over its own quiet steps, and each step in which a part ends and
  /// the next begins is taken as any step.
  template <class Part>
  void skipPartByPart(int n, double dt, Part part) {
    while (n > 0) {
      auto* running = part();
      const int quiet = running->quietSteps(dt);
      if (quiet >= n) {
        running->skip(n, dt);
        return;
      }
      running->skip(quiet, dt);
      n -= quiet + 1;
      step(dt);
    }
  }
  // What the three questions above answer, fixed when the action is made: composites and the
  // manager ask them of every part, often, and an answer kept costs no call.
  void setSets(unsigned sets) { sets_ = sets; }
  void setSkippable(bool skippable) { skippable_ = skippable; }
  void setReadsBackTarget(bool reads) { readsBack_ = reads; }
  /// For wrappers: the answers of the action they run.
  void takeTraitsOf(const Action& inner) {
    sets_ = inner.sets_;
    skippable_ = inner.skippable_;
    readsBack_ = inner.readsBack_;
  }
  Node* target_ = nullptr;

 private:
  int tag_ = kNoTag;
  unsigned sets_ = property::kAny;
  bool skippable_ = false;
  bool readsBack_ = false;
};

/// An action of fixed duration driven by normalised time: update(t) with t from 0 to 1, and
/// update(1) exactly once at the end. Easing wrappers call update() of the action they ease.
class FiniteAction : public Action {
 public:
  void start(Node* target) override;
  double step(double dt) override;
  // Final, so that composites stepping their children ask without a virtual call.
  bool isDone() const final { return done_; }
  double duration() const final { return duration_; }
  FiniteAction* clone() const override = 0;
  FiniteAction* reverse() const override { return nullptr; }
  /// Sets the state for normalised time t (0..1; easings may reach a little beyond).
  virtual void update(float t) = 0;
  double elapsed() const { return elapsed_; }
  /// step() as composites call it on their children: most are plain interpolations, stepped
  /// here without a virtual call.
  double stepChild(double dt) { return plainStep_ ? advance(dt) : step(dt); }
  double stepUnseen(double dt) override { return plainStep_ ? advanceUnseen(dt) : step(dt); }
  double stepChildUnseen(double dt) { return plainStep_ ? advanceUnseen(dt) : stepUnseen(dt); }
  /// For plain interpolations: the steps before the one that ends it, from its clock alone.
  int quietSteps(double dt) const override;
  void skip(int n, double dt) override;
  /// How many parts end within it. Each may end up to kTimeEpsilon early, so that what follows
  /// begins that much ahead of the summed steps.
  int partEnds() const { return partEnds_; }

 protected:
  /// A plain interpolation, which may be passed over, until stepsItself() says otherwise.
  explicit FiniteAction(double duration) : duration_(duration < 0 ? 0 : duration) { setSkippable(true); }
  /// For actions that step themselves (composites): stepChild() then calls their step(), and
  /// they are passed over only where they say so.
  void stepsItself() {
    plainStep_ = false;
    setSkippable(false);
  }
  static bool stepsPlainly(const FiniteAction& action) { return action.plainStep_; }
  void setPartEnds(int ends) { partEnds_ = ends; }
  /// For composites passing over their plain parts' steps: a clock known to be where the part's
  /// own steps would have it.
  static void setClock(FiniteAction& part, double elapsed) { part.elapsed_ = elapsed; }
  /// A clock at `elapsed` after `n` more steps of `dt`, exactly as the steps would leave it.
  static double afterSteps(double elapsed, int n, double dt);
  /// quietSteps() for a clock at `elapsed` that must stay below `stop` less `slack`.
  static int stepsBelow(double elapsed, double stop, double slack, double dt);
  /// Composites that step their children themselves record their progress here.
  void setProgress(double elapsed, bool done) {
    elapsed_ = elapsed;
    done_ = done;
  }
  double duration_;

 private:
  double advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) return end();
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
  }
  double advanceUnseen(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    return elapsed_ + kTimeEpsilon >= duration_ ? end() : 0;
  }
  double end() {
    double rest = elapsed_ > duration_ ? elapsed_ - duration_ : 0;
    elapsed_ = duration_;
    done_ = true;
    update(1);
    return rest;
  }
  double elapsed_ = 0;
  bool done_ = false;
  bool plainStep_ = true;
  int partEnds_ = 1;
};

/// An action that takes no time: it acts once per start, on the first update it gets.
class InstantAction : public FiniteAction {
 public:
  void start(Node* target) override;
  void update(float t) override;
  int quietSteps(double) const override { return 0; }

 protected:
  /// It sets nothing as it runs: it acts once, in a step in which what it may read is brought up
  /// to date. It may not be passed over.
  InstantAction() : FiniteAction(0) {
    setSets(property::kNone);
    setSkippable(false);
  }
  virtual void fire() = 0;

 private:
  bool fired_ = false;
};

}  // namespace eng
