// Asking the context for its version, extensions and maker.
#include "Engine/Gfx/Gles/Capabilities.h"

#include <set>
#include <span>

#include "Engine/Gfx/GpuVendor.h"

namespace eng {
namespace {

struct VendorWord {
    const char* word;
    uint32_t id;
};

constexpr VendorWord vendor_words[] = {
    {"Qualcomm", vendor::qualcomm}, {"ARM", vendor::arm}, {"Google", vendor::google}};
constexpr VendorWord renderer_words[] = {
    {"Intel", vendor::intel}, {"NVIDIA", vendor::nvidia}, {"AMD", vendor::amd}, {"Radeon", vendor::amd}};

// Rasterisers that run on the processor, by a word of their renderer's text.
constexpr const char* software_words[] = {"llvmpipe", "softpipe", "SwiftShader"};

bool is_software(const std::string& renderer) {
    for (const char* word : software_words) {
        if (renderer.find(word) != std::string::npos) return true;
    }
    return false;
}

uint32_t find_vendor(const std::string& text, std::span<const VendorWord> words) {
    for (const VendorWord& known : words) {
        if (text.find(known.word) != std::string::npos) return known.id;
    }
    return 0;
}

int get_integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

std::string text_or(const GLubyte* text, const char* fallback) {
    return text ? reinterpret_cast<const char*>(text) : fallback;
}

std::set<std::string> list_extensions() {
    std::set<std::string> names;
    const int count = get_integer(GL_NUM_EXTENSIONS);
    for (int i = 0; i < count; ++i) {
        names.insert(text_or(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)), ""));
    }
    return names;
}

}  // namespace

GlesCapabilities GlesCapabilities::query() {
    const std::set<std::string> extensions = list_extensions();
    const auto has = [&](const char* name) { return extensions.contains(name); };

    GlesCapabilities found;
    found.glsl_version = 100 * get_integer(GL_MAJOR_VERSION) + 10 * get_integer(GL_MINOR_VERSION);
    const bool version_3_2 = found.glsl_version >= 320;
    found.s3tc = has("GL_EXT_texture_compression_s3tc") ||
                 (has("GL_EXT_texture_compression_dxt1") && has("GL_ANGLE_texture_compression_dxt3") &&
                  has("GL_ANGLE_texture_compression_dxt5"));
    found.float_linear = has("GL_OES_texture_float_linear");
    found.float_targets = version_3_2 || has("GL_EXT_color_buffer_float") || has("GL_EXT_color_buffer_half_float");
    found.border_clamp = version_3_2 || has("GL_EXT_texture_border_clamp") || has("GL_OES_texture_border_clamp");
    found.renderer = text_or(glGetString(GL_RENDERER), "OpenGL ES");
    found.software = is_software(found.renderer);
    // A software rasteriser's anisotropic filter walks every texel under the footprint's ellipse. Where a face is seen
    // nearly edge on, as from a camera low over a floor or against a stair, that is thousands of texels a pixel, and
    // one of its threads spends tens of seconds to minutes on a single frame.
    found.anisotropic = has("GL_EXT_texture_filter_anisotropic") && !found.software;
    if (found.glsl_version >= 310) {
        found.multisample_storage = find_gles_extension<PFNGLTEXSTORAGE2DMULTISAMPLEPROC>("glTexStorage2DMultisample");
        found.max_samples = get_integer(GL_MAX_SAMPLES);
    }
    if (has("GL_EXT_buffer_storage")) {
        found.buffer_storage = find_gles_extension<PFNGLBUFFERSTORAGEEXTPROC>("glBufferStorageEXT");
    }

    found.vendor = text_or(glGetString(GL_VENDOR), "?");
    found.version = text_or(glGetString(GL_VERSION), "?");
    found.vendor_id = find_vendor(found.vendor, vendor_words);
    // ANGLE calls itself the vendor and names the card in the renderer's text.
    if (found.vendor_id == 0 || found.vendor_id == vendor::google) {
        found.vendor_id = find_vendor(found.renderer, renderer_words);
    }
    return found;
}

}  // namespace eng
