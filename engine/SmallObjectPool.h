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

#if defined(SUGAR_ADDRESS_CHECKED)
void* allocate(size_t bytes);
/// `bytes` is the size given to allocate() for this block.
void deallocate(void* block, size_t bytes) noexcept;
#else
namespace detail {

constexpr size_t kGrain = 16;  // keeps every block aligned as operator new's are
constexpr size_t kClasses = kLargest / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  FreeBlock* free[kClasses] = {};
  char* bump = nullptr;  // the unused rest of the newest chunk
  size_t left = 0;
};

// Constant-initialised and trivially destroyed, so objects released during static destruction
// still come back here. Chunks are never returned to the heap.
inline constinit Pool pool;

// Sizes 1 to 16 share the first class, and so does 0.
constexpr size_t classOf(size_t bytes) { return bytes ? (bytes - 1) / kGrain : 0; }

/// A block the free lists cannot give: a fresh one from the newest chunk, or one from the heap.
void* allocateFresh(size_t bytes);

}  // namespace detail

// Inline: most objects have a size known where they are made, and a reused block is two loads.
inline void* allocate(size_t bytes) {
  if (bytes <= kLargest) {
    detail::FreeBlock*& head = detail::pool.free[detail::classOf(bytes)];
    if (detail::FreeBlock* block = head) {
      head = block->next;
      return block;
    }
  }
  return detail::allocateFresh(bytes);
}

/// `bytes` is the size given to allocate() for this block.
inline void deallocate(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<detail::FreeBlock*>(block);
  detail::FreeBlock*& head = detail::pool.free[detail::classOf(bytes)];
  freed->next = head;
  head = freed;
}
#endif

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
