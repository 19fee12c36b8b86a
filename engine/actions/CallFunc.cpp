/*
 * Makes the action from a callable and refuses an empty one, which would throw when called.
 */
#include "engine/actions/CallFunc.h"

#include "engine/Log.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
  if (!fn) {
    log("CallFunc: empty function");
    return nullptr;
  }
  return autoreleased(new CallFunc(std::move(fn)));
}

}  // namespace eng
