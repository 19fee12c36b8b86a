#pragma once
#include <cstddef>
#include <new>
#include <utility>

#include "engine/SmallObjectPool.h"

namespace eng {

/// The parts of a group action, as many as it is made with: up to kInline of them live inside
/// the group itself, more in one block from the small-object pool. Groups are made by the dozen
/// every move, and most have few parts, so most cost no allocation of their own.
template <class T, size_t kInline>
class PartList {
 public:
  explicit PartList(size_t capacity)
      : data_(capacity <= kInline ? inlineParts()
                                  : static_cast<T*>(smallpool::allocate(capacity * sizeof(T)))),
        capacity_(capacity) {}
  PartList(const PartList&) = delete;
  PartList& operator=(const PartList&) = delete;
  ~PartList() {
    // First to last, as a vector would.
    for (T& part : *this) part.~T();
    if (data_ != inlineParts()) smallpool::deallocate(data_, capacity_ * sizeof(T));
  }

  /// Adds a part; never more than the capacity it was made with.
  void push_back(T part) {
    if (size_ < capacity_) new (data_ + size_++) T(std::move(part));
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  T* inlineParts() { return reinterpret_cast<T*>(inline_); }

  alignas(T) unsigned char inline_[kInline * sizeof(T)];
  T* data_;
  size_t size_ = 0;
  size_t capacity_;
};

}  // namespace eng
