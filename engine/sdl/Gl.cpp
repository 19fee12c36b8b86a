/*
 * Looks up each listed GL function by name through SDL, logging one that is absent and carrying
 * on, so a single run reports the whole gap before it returns false.
 */
#include "engine/sdl/Gl.h"

#include <SDL.h>

#include "engine/Log.h"

namespace eng::sdl {

bool Gl::load() {
  bool ok = true;
#define SUGAR_GL_LOAD(name, upper)                                                \
  name = reinterpret_cast<PFNGL##upper##PROC>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                                    \
    log("renderer: GL function gl%s is missing", #name);                          \
    ok = false;                                                                   \
  }
  SUGAR_GL_FUNCTIONS(SUGAR_GL_LOAD)
#undef SUGAR_GL_LOAD
  return ok;
}

}  // namespace eng::sdl
