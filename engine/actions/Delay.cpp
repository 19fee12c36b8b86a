/*
 * Makes an action that takes time but changes nothing on its target.
 */
#include "engine/actions/Delay.h"

namespace eng {

DelayTime* DelayTime::create(double duration) { return autoreleased(new DelayTime(duration)); }

}  // namespace eng
