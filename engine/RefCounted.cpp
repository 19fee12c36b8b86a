#include "engine/RefCounted.h"

#include "engine/ReleasePool.h"
#include "engine/SmallObjectPool.h"

namespace eng {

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
