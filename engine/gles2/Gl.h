#pragma once
// The GL ES 2 entry points the renderer uses, fetched at run time so the same code drives a GL ES
// context, a desktop GL 2.1 one (whichever the machine gives us) or a browser's WebGL 1.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>

namespace eng::gles2 {

#define SUGAR_GL_FUNCTIONS(X)                         \
  X(ActiveTexture, ACTIVETEXTURE)                     \
  X(AttachShader, ATTACHSHADER)                       \
  X(BindAttribLocation, BINDATTRIBLOCATION)           \
  X(BindBuffer, BINDBUFFER)                           \
  X(BindTexture, BINDTEXTURE)                         \
  X(BlendFunc, BLENDFUNC)                             \
  X(BufferData, BUFFERDATA)                           \
  X(Clear, CLEAR)                                     \
  X(ClearColor, CLEARCOLOR)                           \
  X(ClearStencil, CLEARSTENCIL)                       \
  X(ColorMask, COLORMASK)                             \
  X(CompileShader, COMPILESHADER)                     \
  X(CreateProgram, CREATEPROGRAM)                     \
  X(CreateShader, CREATESHADER)                       \
  X(DeleteBuffers, DELETEBUFFERS)                     \
  X(DeleteProgram, DELETEPROGRAM)                     \
  X(DeleteShader, DELETESHADER)                       \
  X(DeleteTextures, DELETETEXTURES)                   \
  X(Disable, DISABLE)                                 \
  X(DrawElements, DRAWELEMENTS)                       \
  X(Enable, ENABLE)                                   \
  X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY) \
  X(Finish, FINISH)                                   \
  X(Flush, FLUSH)                                     \
  X(GenBuffers, GENBUFFERS)                           \
  X(GenTextures, GENTEXTURES)                         \
  X(GetIntegerv, GETINTEGERV)                         \
  X(GetProgramInfoLog, GETPROGRAMINFOLOG)             \
  X(GetProgramiv, GETPROGRAMIV)                       \
  X(GetShaderInfoLog, GETSHADERINFOLOG)               \
  X(GetShaderiv, GETSHADERIV)                         \
  X(GetString, GETSTRING)                             \
  X(GetUniformLocation, GETUNIFORMLOCATION)           \
  X(LinkProgram, LINKPROGRAM)                         \
  X(PixelStorei, PIXELSTOREI)                         \
  X(ReadPixels, READPIXELS)                           \
  X(ShaderSource, SHADERSOURCE)                       \
  X(StencilFunc, STENCILFUNC)                         \
  X(StencilMask, STENCILMASK)                         \
  X(StencilOp, STENCILOP)                             \
  X(TexImage2D, TEXIMAGE2D)                           \
  X(TexParameteri, TEXPARAMETERI)                     \
  X(Uniform1f, UNIFORM1F)                             \
  X(Uniform1i, UNIFORM1I)                             \
  X(Uniform4f, UNIFORM4F)                             \
  X(UseProgram, USEPROGRAM)                           \
  X(VertexAttribPointer, VERTEXATTRIBPOINTER)         \
  X(Viewport, VIEWPORT)

struct Gl {
#define SUGAR_GL_MEMBER(name, upper) PFNGL##upper##PROC name = nullptr;
  SUGAR_GL_FUNCTIONS(SUGAR_GL_MEMBER)
#undef SUGAR_GL_MEMBER
  /// GL ES (true) or desktop GL 2.1 (false): only the shader preamble differs.
  bool es = true;
  /// Where a backend finds an entry point by its name ("glDrawElements") in the current context.
  using ProcAddress = void* (*)(const char* name);
  /// Fetches every entry point; false (logged) when one is missing.
  bool load(ProcAddress find);
};

}  // namespace eng::gles2
