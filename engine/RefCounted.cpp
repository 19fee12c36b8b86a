#include "engine/RefCounted.h"

#include "engine/ReleasePool.h"

namespace eng {

namespace {
int64_t g_live = 0;
}  // namespace

RefCounted::RefCounted() { ++g_live; }
RefCounted::~RefCounted() { --g_live; }

void RefCounted::release() {
  if (--refs_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
  ReleasePool::instance().add(this);
  return this;
}

int64_t RefCounted::liveObjects() { return g_live; }

ReleasePool& ReleasePool::instance() {
  static ReleasePool pool;
  return pool;
}

void ReleasePool::drain() {
  std::vector<RefCounted*> batch;
  batch.swap(objects_);
  for (RefCounted* object : batch) object->release();
}

}  // namespace eng
