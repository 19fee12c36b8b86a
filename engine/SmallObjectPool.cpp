#include "engine/SmallObjectPool.h"

#include <new>

namespace eng::smallpool {

#if defined(SUGAR_ADDRESS_CHECKED)
void* allocate(size_t bytes) { return ::operator new(bytes); }
void deallocate(void* block, size_t) noexcept { ::operator delete(block); }
#else
namespace detail {

namespace {
constexpr size_t kChunk = 64 * 1024;
}  // namespace

void* allocateFresh(size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const size_t size = (classOf(bytes) + 1) * kGrain;
  if (pool.left < size) {
    // What is left of the old chunk is smaller than this block and stays unused.
    pool.bump = static_cast<char*>(::operator new(kChunk));
    pool.left = kChunk;
  }
  void* block = pool.bump;
  pool.bump += size;
  pool.left -= size;
  return block;
}

}  // namespace detail
#endif

}  // namespace eng::smallpool
