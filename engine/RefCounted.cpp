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
  // The batch is released from a buffer kept between frames, so that draining allocates nothing.
  std::vector<RefCounted*> batch;
  batch.swap(spare_);
  batch.swap(objects_);
  for (RefCounted* object : batch) object->release();
  batch.clear();
  if (spare_.capacity() < batch.capacity()) spare_.swap(batch);
}

}  // namespace eng
