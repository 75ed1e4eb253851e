// Starting EGL, and presenting through it.
#include "Engine/Gfx/Gles/EglContext.h"

#include <cstring>
#include <string_view>

#include "Engine/Core/Log.h"

namespace eng {
namespace {

// From EGL_ANGLE_platform_angle, which the Khronos headers do not have.
constexpr EGLenum platform_angle = 0x3202;
// These go to ANGLE as attribute and value pairs: the type attribute, followed by one of the three
// renderer values below.
constexpr EGLint platform_angle_type = 0x3203;
constexpr EGLint angle_type_d3d11 = 0x3208;
constexpr EGLint angle_type_opengl = 0x320D;
constexpr EGLint angle_type_vulkan = 0x3450;

// eglChooseConfig writes no more answers than this, so matches past the 64th are not looked at.
constexpr int max_configs = 64;
constexpr EGLint channel_bits = 8;

// A name other than "d3d11" or "vulkan" selects OpenGL.
EGLint angle_type(std::string_view backend) {
    if (backend == "d3d11") return angle_type_d3d11;
    return backend == "vulkan" ? angle_type_vulkan : angle_type_opengl;
}

// Client extensions are asked for without a display, so this works before one is opened. An EGL
// that has no client extensions answers null, which counts as not ANGLE.
bool libraries_are_angle() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions && std::strstr(extensions, "EGL_ANGLE_platform_angle");
}

}  // namespace

// display_ is set only once eglInitialize has succeeded, so without it there is nothing to
// release. The order matters: objects that are still current are only marked for deletion, so the
// context is released first, and the display goes last because the other calls need it.
EglContext::~EglContext() {
    if (display_ == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (has_surface()) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

// A null back end means "opengl". The display must be open before a configuration can be chosen,
// and the context is made from that configuration. After a failure the destructor releases what
// was opened.
bool EglContext::create(const char* angle_backend) {
    if (!open_display(angle_backend ? angle_backend : "opengl")) return false;
    eglBindAPI(EGL_OPENGL_ES_API);
    return choose_config() && create_context();
}

// Leaves display_ alone on failure, so that open_display() can go on to the default display.
bool EglContext::open_angle_display(const char* backend) {
    const auto get_display = find_gles_extension<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
    if (!get_display) return false;
    const EGLint attributes[] = {platform_angle_type, angle_type(backend), EGL_NONE};
    const EGLDisplay display = get_display(platform_angle, EGL_DEFAULT_DISPLAY, attributes);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major_, &minor_)) {
        log_print(LogLevel::warn, "ANGLE: its %s back end did not start (0x%x); trying its default", backend,
                  eglGetError());
        return false;
    }
    display_ = display;
    return true;
}

bool EglContext::open_display(const char* angle_backend) {
    if (libraries_are_angle()) {
        const bool started = open_angle_display(angle_backend);
        // "default" records that the libraries are ANGLE's but the renderer asked for did not
        // start, so the display opened below uses ANGLE's own choice.
        backend_name_ = started ? angle_backend : "default";
        if (started) return true;
    }
    const EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major_, &minor_)) {
        log_print(LogLevel::error, "EGL: no display (0x%x)", eglGetError());
        return false;
    }
    display_ = display;
    return true;
}

// The sizes asked for are minimums, so the plain 8-bit configuration has to be picked from the answers.
bool EglContext::choose_config() {
    // clang-format off
    constexpr EGLint wanted[] = {
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
        EGL_RED_SIZE, channel_bits, EGL_GREEN_SIZE, channel_bits, EGL_BLUE_SIZE, channel_bits,
        EGL_ALPHA_SIZE, 0, EGL_DEPTH_SIZE, 0, EGL_STENCIL_SIZE, 0, EGL_NONE};
    // clang-format on
    EGLConfig configs[max_configs];
    EGLint count = 0;
    if (!eglChooseConfig(display_, wanted, configs, max_configs, &count) || count < 1) {
        log_print(LogLevel::error, "EGL: no OpenGL ES 3 configuration");
        return false;
    }

    // EGL sorts deeper colours first, so a 10-bit configuration can precede the 8-bit ones. The
    // first answer stays only when none of them is plain.
    config_ = configs[0];
    for (const EGLConfig config : std::span(configs, static_cast<size_t>(count))) {
        const auto bits = [&](EGLint attribute) {
            EGLint value = 0;
            eglGetConfigAttrib(display_, config, attribute, &value);
            return value;
        };
        const bool plain = bits(EGL_RED_SIZE) == channel_bits && bits(EGL_GREEN_SIZE) == channel_bits &&
                           bits(EGL_BLUE_SIZE) == channel_bits && bits(EGL_DEPTH_SIZE) == 0;
        if (!plain) continue;
        config_ = config;
        // A plain configuration without alpha ends the search; one with alpha is kept in the
        // meantime. From plain ones with alpha sizes 8, 8, 0 the third is taken, from 8, 8 the
        // second.
        if (bits(EGL_ALPHA_SIZE) == 0) break;
    }
    return true;
}

bool EglContext::create_context() {
    // Asks for ES 3.2, then 3.1, then 3.0, and keeps the first context that is granted.
    for (const EGLint minor : {2, 1, 0}) {
        const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, minor, EGL_NONE};
        context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, version);
        if (context_ != EGL_NO_CONTEXT) return true;
    }
    // An EGL that does not know the minor version's attribute.
    constexpr EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, version);
    if (context_ != EGL_NO_CONTEXT) return true;
    log_print(LogLevel::error, "EGL: no OpenGL ES 3 context (0x%x)", eglGetError());
    return false;
}

// Needs a successful create(). A surface already attached is destroyed first, since a window can
// have only one EGL window surface at a time. After a failure no surface is left.
bool EglContext::attach(NativeWindow window, bool vsync) {
    if (has_surface()) detach();
    surface_ = eglCreateWindowSurface(display_, config_, window, nullptr);
    if (!has_surface()) {
        log_print(LogLevel::error, "eglCreateWindowSurface failed (0x%x)", eglGetError());
        return false;
    }
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        log_print(LogLevel::error, "eglMakeCurrent failed (0x%x)", eglGetError());
        detach();  // a surface that was never current would only be swapped in vain
        return false;
    }
    // The interval applies to the surface that is current, so it is set after eglMakeCurrent, and
    // again for each new surface.
    set_swap_interval(vsync);
    return true;
}

void EglContext::detach() {
    // A surface that is still current would outlive eglDestroySurface, so it is let go first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    if (has_surface()) eglDestroySurface(display_, surface_);
    surface_ = EGL_NO_SURFACE;
}

void EglContext::read_surface_size(int& width, int& height) const {
    if (!has_surface()) return;
    EGLint surface_width = 0;
    EGLint surface_height = 0;
    eglQuerySurface(display_, surface_, EGL_WIDTH, &surface_width);
    eglQuerySurface(display_, surface_, EGL_HEIGHT, &surface_height);
    if (surface_width <= 0 || surface_height <= 0) return;
    width = surface_width;
    height = surface_height;
}

bool EglContext::swap(bool vsync) {
    // Only a lost context makes this return false. After another error the frame is dropped and
    // the caller carries on; a bad window or surface is taken as a window that is closing, and is
    // not logged.
    if (!eglSwapBuffers(display_, surface_)) {
        const EGLint error = eglGetError();
        if (error == EGL_CONTEXT_LOST) {
            log_print(LogLevel::error, "The graphics device was lost (EGL_CONTEXT_LOST)");
            return false;
        }
        const bool window_is_closing = error == EGL_BAD_NATIVE_WINDOW || error == EGL_BAD_SURFACE;
        if (!window_is_closing) log_print(LogLevel::warn, "eglSwapBuffers failed (0x%x)", error);
    }
    // Comes after the swap, so a changed setting takes hold from the next frame. swap_waits_
    // spares the call while nothing changes.
    if (vsync != swap_waits_) set_swap_interval(vsync);
    return true;
}

void EglContext::set_swap_interval(bool vsync) {
    eglSwapInterval(display_, vsync ? 1 : 0);
    swap_waits_ = vsync;
}

}  // namespace eng
