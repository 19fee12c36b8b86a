// Emscripten links the GL ES 2 functions in; their prototypes give us their addresses.
#define GL_GLES_PROTOTYPES 1
#include "engine/web/WebGl.h"

namespace eng::web {

void loadWebGl(gles2::Gl& gl) {
#define SUGAR_GL_LINK(name, upper) gl.name = &gl##name;
  SUGAR_GL_FUNCTIONS(SUGAR_GL_LINK)
#undef SUGAR_GL_LINK
  gl.es = true;
}

}  // namespace eng::web
