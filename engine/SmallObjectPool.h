#pragma once
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SUGAR_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUGAR_ADDRESS_CHECKED 1
#endif
#endif

namespace eng {

/// Storage for the small objects made and dropped by the hundred every move (actions, sprites,
/// their child lists): freed blocks go on a list per size and are handed out again, newest
/// first, so steady play neither calls malloc nor scatters them over the heap. Blocks larger
/// than kLargest come from the ordinary heap. The engine runs on one thread, and so does this.
namespace smallpool {

constexpr size_t kLargest = 512;
#if defined(SUGAR_ADDRESS_CHECKED)
// The address checker sees every block on its own, so that a use after free is still caught.
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

void* allocate(size_t bytes);
/// `bytes` is the size given to allocate() for this block.
void deallocate(void* block, size_t bytes) noexcept;

/// An allocator for standard containers, drawing from the pool.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}  // NOLINT: rebinding, as the standard allocators do
  T* allocate(size_t n) { return static_cast<T*>(smallpool::allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { smallpool::deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const {
    return true;
  }
};

}  // namespace smallpool
}  // namespace eng
