#pragma once
#include "engine/gles2/Gl.h"

namespace eng::web {

/// Fills the table with Emscripten's WebGL functions, linked in directly: the browser has them
/// all, so nothing is looked up at run time.
void loadWebGl(gles2::Gl& gl);

}  // namespace eng::web
