#pragma once
#include "engine/Application.h"

namespace eng::web {

/// Opens a WebGL 1 context (with stencil) on the page's #canvas, installs the shared GL ES 2
/// renderer, its textures and OpenAL sound into the director, launches the app and hands the
/// frames to the browser's animation frames. Returns at once; false (logged) when the browser
/// gives no WebGL or the game does not start. `app` must outlive the page.
bool run(Application& app);

}  // namespace eng::web
