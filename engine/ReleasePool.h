#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class RefCounted;

/// Holds the references handed over by autorelease() until drain(), once per frame.
class ReleasePool {
 public:
  // Inline, and made before any other static: every create() hands its object over through
  // here, with no check that the pool exists.
  static ReleasePool& instance() { return pool_; }
  void add(RefCounted* object) { objects_.push_back(object); }
  /// Releases every pooled reference; objects pooled while draining wait for the next drain.
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<RefCounted*> objects_;
  std::vector<RefCounted*> spare_;  // an empty buffer for the next batch
  static ReleasePool pool_;
};

constinit inline ReleasePool ReleasePool::pool_;

}  // namespace eng
