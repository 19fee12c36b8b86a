#include "engine/gles2/Gl.h"

#include "engine/Log.h"

namespace eng::gles2 {

// Keeps going after a missing function, so one run logs every absent name.
bool Gl::load(ProcAddress find) {
  bool ok = true;
// `name` is assigned to and pasted, never an expression.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SUGAR_GL_LOAD(name, upper)                               \
  name = reinterpret_cast<PFNGL##upper##PROC>(find("gl" #name)); \
  if (!name) {                                                   \
    log("renderer: GL function gl%s is missing", #name);         \
    ok = false;                                                  \
  }
  SUGAR_GL_FUNCTIONS(SUGAR_GL_LOAD)
#undef SUGAR_GL_LOAD
  // NOLINTEND(bugprone-macro-parentheses)
  return ok;
}

}  // namespace eng::gles2
