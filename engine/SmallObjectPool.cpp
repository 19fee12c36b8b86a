#include "engine/SmallObjectPool.h"

#include <new>

namespace eng::smallpool {

#if defined(SUGAR_ADDRESS_CHECKED)
void* allocate(size_t bytes) { return ::operator new(bytes); }
void deallocate(void* block, size_t) noexcept { ::operator delete(block); }
#else
namespace {

constexpr size_t kGrain = 16;  // keeps every block aligned as operator new's are
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kChunk = 64 * 1024;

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
constinit Pool g_pool;

size_t classOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* allocate(size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  Pool& p = g_pool;
  const size_t c = classOf(bytes);
  if (FreeBlock* block = p.free[c]) {
    p.free[c] = block->next;
    return block;
  }
  const size_t size = (c + 1) * kGrain;
  if (p.left < size) {
    // What is left of the old chunk is smaller than this block and stays unused.
    p.bump = static_cast<char*>(::operator new(kChunk));
    p.left = kChunk;
  }
  void* block = p.bump;
  p.bump += size;
  p.left -= size;
  return block;
}

void deallocate(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  Pool& p = g_pool;
  const size_t c = classOf(bytes);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = p.free[c];
  p.free[c] = freed;
}
#endif

}  // namespace eng::smallpool
