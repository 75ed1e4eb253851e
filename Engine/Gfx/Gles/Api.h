// EGL and OpenGL ES, loaded on demand: a player who draws with Direct3D need not have their libraries.
// Inside namespace eng each function's name is a pointer, which hides the prototype that gives it its type.
#pragma once

#define EGL_NO_PLATFORM_SPECIFIC_TYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl32.h>
// After the core header, whose types it needs.
#include <GLES2/gl2ext.h>

// clang-format off
#define ENG_EGL_FUNCTIONS(X) \
    X(eglBindAPI) X(eglChooseConfig) X(eglCreateContext) X(eglCreateWindowSurface) X(eglDestroyContext) \
    X(eglDestroySurface) X(eglGetConfigAttrib) X(eglGetDisplay) X(eglGetError) X(eglGetProcAddress) X(eglInitialize) \
    X(eglMakeCurrent) X(eglQueryString) X(eglQuerySurface) X(eglSwapBuffers) X(eglSwapInterval) X(eglTerminate)

// With those that Dear ImGui's renderer calls.
#define ENG_GLES_FUNCTIONS(X) \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindBufferBase) X(glBindBufferRange) \
    X(glBindFramebuffer) X(glBindSampler) X(glBindTexture) X(glBindVertexArray) X(glBlendEquation) \
    X(glBlendEquationSeparate) X(glBlendFuncSeparate) X(glBlitFramebuffer) X(glBufferData) X(glBufferSubData) \
    X(glCheckFramebufferStatus) X(glClearBufferfi) X(glClearBufferfv) X(glClientWaitSync) \
    X(glCompileShader) X(glCompressedTexSubImage2D) X(glCompressedTexSubImage3D) X(glCreateProgram) \
    X(glCreateShader) X(glCullFace) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram) \
    X(glDeleteSamplers) X(glDeleteShader) X(glDeleteSync) X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) \
    X(glDepthMask) X(glDetachShader) X(glDisable) X(glDisableVertexAttribArray) X(glDrawArrays) X(glDrawBuffers) \
    X(glDrawElements) X(glEnable) X(glEnableVertexAttribArray) X(glFenceSync) X(glFramebufferTexture2D) \
    X(glFramebufferTextureLayer) X(glFrontFace) X(glGenBuffers) X(glGenFramebuffers) X(glGenSamplers) \
    X(glGenTextures) X(glGenVertexArrays) X(glGetActiveUniform) X(glGetAttribLocation) X(glGetError) \
    X(glGetIntegerv) X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString) \
    X(glGetStringi) X(glGetUniformBlockIndex) X(glGetUniformLocation) X(glIsEnabled) X(glIsProgram) X(glLinkProgram) \
    X(glMapBufferRange) X(glPixelStorei) X(glPolygonOffset) X(glReadPixels) X(glSamplerParameterf) \
    X(glSamplerParameterfv) X(glSamplerParameteri) X(glScissor) X(glShaderSource) X(glTexImage2D) X(glTexParameteri) \
    X(glTexStorage2D) X(glTexStorage3D) X(glTexSubImage2D) X(glTexSubImage3D) X(glUniform1i) X(glUniform4f) \
    X(glUniformBlockBinding) X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttribIPointer) \
    X(glVertexAttribPointer) X(glViewport)
// clang-format on

namespace eng {

// NOLINTNEXTLINE(bugprone-macro-parentheses): name is pasted as an identifier
#define ENG_DECLARE_POINTER(name) inline decltype(&::name) name = nullptr;
ENG_EGL_FUNCTIONS(ENG_DECLARE_POINTER)
ENG_GLES_FUNCTIONS(ENG_DECLARE_POINTER)
#undef ENG_DECLARE_POINTER

// Fills the pointers. False, with an error logged, when a library or one of its functions is missing.
bool load_gles_api();

// A function of an extension or of a later version; null when there is none.
template <class Pointer>
Pointer find_gles_extension(const char* name) {
    return reinterpret_cast<Pointer>(eglGetProcAddress(name));
}

inline void set_enabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

}  // namespace eng
