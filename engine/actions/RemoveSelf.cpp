/*
 * Makes an instant action that detaches its target from the parent.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::fire() { target_->removeFromParent(true); }

}  // namespace eng
