#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/ReleasePool.h"
#include "engine/SmallObjectPool.h"

namespace eng {

/// Intrusive reference count. A new object starts with one reference owned by its creator;
/// autorelease() hands that reference to the release pool, drained once per frame.
class RefCounted {
 public:
  RefCounted() { ++live_; }
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() { --live_; }

  // Game objects come and go by the hundred each move; they live in the small-object pool.
  static void* operator new(size_t bytes) { return smallpool::allocate(bytes); }
  static void operator delete(void* object, size_t bytes) noexcept { smallpool::deallocate(object, bytes); }

  void retain() { ++refs_; }
  /// Drops one reference; deletes the object when it was the last.
  void release() {
    if (--refs_ == 0) delete this;
  }
  /// Moves one reference into the release pool (released at the end of the frame).
  RefCounted* autorelease() {
    ReleasePool::instance().add(this);
    return this;
  }
  uint32_t referenceCount() const { return refs_; }

  /// Objects alive right now; tests use it to find leaks.
  static int64_t liveObjects() { return live_; }

 private:
  static inline int64_t live_ = 0;
  uint32_t refs_ = 1;
};

/// The create() idiom: construct, initialise with the given arguments, hand to the pool.
/// Returns null (and destroys the object) when init() returns false.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

/// Owning smart pointer for RefCounted objects held outside the node tree.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : p_(p) {  // NOLINT: implicit by design, like a raw pointer that retains
    if (p_) p_->retain();
  }
  Ref(const Ref& o) : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Ref() {
    if (p_) p_->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace eng
