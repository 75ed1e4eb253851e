// The software rasteriser's driver is unloaded when a test closes its last EGL display. The leak checker then sees
// the driver's caches without a module to name them by, and reports them. Keeping the driver loaded for the whole
// test program keeps its caches reachable. It is looked for beside the EGL vendor library, where Mesa installs it.
#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {

std::string library_folder(void* library) {
    link_map* map = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    const std::string path = map->l_name;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

const bool driver_kept = [] {
    void* vendor = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    const std::string folder = library_folder(vendor);
    if (folder.empty()) return false;
    for (const char* driver : {"/dri/swrast_dri.so", "/dri/kms_swrast_dri.so"}) {
        dlopen((folder + driver).c_str(), RTLD_NOW | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace
