#include "engine/RefCounted.h"

#include "engine/ReleasePool.h"
#include "engine/SmallObjectPool.h"

namespace eng {

namespace {
int64_t g_live = 0;
}  // namespace

RefCounted::RefCounted() { ++g_live; }
RefCounted::~RefCounted() { --g_live; }

void* RefCounted::operator new(size_t bytes) { return smallpool::allocate(bytes); }
void RefCounted::operator delete(void* object, size_t bytes) noexcept {
  smallpool::deallocate(object, bytes);
}

RefCounted* RefCounted::autorelease() {
  ReleasePool::instance().add(this);
  return this;
}

int64_t RefCounted::liveObjects() { return g_live; }

void ReleasePool::drain() {
  if (objects_.empty()) return;  // most frames of play make nothing
  // The batch is released from one buffer while releases may add to the other; the larger one
  // collects next, so that draining allocates nothing once warm.
  std::vector<RefCounted*> batch;
  batch.swap(objects_);
  objects_.swap(spare_);
  for (RefCounted* object : batch) object->release();
  batch.clear();
  if (objects_.empty() && objects_.capacity() < batch.capacity()) objects_.swap(batch);
  spare_.swap(batch);
}

}  // namespace eng
