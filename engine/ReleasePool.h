#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class RefCounted;

/// Holds the references handed over by autorelease() until drain(), once per frame.
class ReleasePool {
 public:
  // Inline: every create() hands its object over through here.
  static ReleasePool& instance() {
    static ReleasePool pool;
    return pool;
  }
  void add(RefCounted* object) { objects_.push_back(object); }
  /// Releases every pooled reference; objects pooled while draining wait for the next drain.
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<RefCounted*> objects_;
  std::vector<RefCounted*> spare_;  // an empty buffer for the next batch
};

}  // namespace eng
