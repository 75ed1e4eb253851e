// The EGL side of the OpenGL ES back end: a display, a context, and the surface of a window.
#pragma once

#include <string>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/Gles/Api.h"

namespace eng {

class EglContext {
public:
    EglContext() = default;
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;
    ~EglContext();

    // Each logs why it fails.
    bool create(const char* angle_backend);
    bool attach(NativeWindow window, bool vsync);
    // The context stays current, without a surface.
    void detach();

    bool has_surface() const { return surface_ != EGL_NO_SURFACE; }
    // Leaves both alone unless the surface has a size.
    void read_surface_size(int& width, int& height) const;
    // Shows the frame. False when the context is lost.
    bool swap(bool vsync);

    int major_version() const { return major_; }
    int minor_version() const { return minor_; }
    // The renderer under ANGLE; empty when the libraries are not ANGLE's.
    const std::string& backend_name() const { return backend_name_; }

private:
    bool open_angle_display(const char* backend);
    bool open_display(const char* angle_backend);
    bool choose_config();
    bool create_context();
    void set_swap_interval(bool vsync);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLint major_ = 0;
    EGLint minor_ = 0;
    std::string backend_name_;
    bool swap_waits_ = false;
};

}  // namespace eng
