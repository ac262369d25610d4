#include "engine/backend/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zv {

namespace {

bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// Device nodes of GPUs that draw GL without a DRM node of their own: NVIDIA's driver, WSL's GPU, and the
// vendor drivers of some ARM boards.
bool gpu_node(std::string_view name) {
    for (std::string_view head : {"nvidia", "dxg", "mali", "kgsl", "galcore", "pvrsrvkm"})
        if (starts_with(name, head)) return true;
    return false;
}

std::vector<std::string> names_in(const std::filesystem::path& dir, bool& listed) {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    listed = !ec;
    for (; !ec && it != end; it.increment(ec)) out.push_back(it->path().filename().string());
    return out;
}

}  // namespace

Gpu_Devices gpu_devices(const Device_Listing& found) {
    if (!found.listed || found.indirect_gl) return Gpu_Devices::unknown;
    // Any DRM node may be a GPU (a display-only one shows as llvmpipe when asked).
    if (!found.dri.empty()) return Gpu_Devices::some;
    if (std::any_of(found.dev.begin(), found.dev.end(), [](const std::string& n) { return gpu_node(n); }))
        return Gpu_Devices::some;
    return Gpu_Devices::none;
}

Device_Listing list_devices() {
    Device_Listing found;
#ifdef __linux__
    found.dev = names_in("/dev", found.listed);
    bool dri_listed = false;
    found.dri = names_in("/dev/dri", dri_listed);
    // A /dev/dri that exists but cannot be read says nothing either way.
    if (!dri_listed && std::find(found.dev.begin(), found.dev.end(), "dri") != found.dev.end()) found.listed = false;
    found.indirect_gl = std::getenv("LIBGL_ALWAYS_INDIRECT") != nullptr;
#endif
    return found;
}

Renderer_Plan plan_renderer(bool driver_named, Gpu_Devices devices) {
    if (driver_named) return Renderer_Plan::as_named;
    return devices == Gpu_Devices::none ? Renderer_Plan::software : Renderer_Plan::ask_gl;
}

bool drawn_by_the_cpu(std::string_view gl_renderer) {
    std::string who(gl_renderer);
    for (char& ch : who) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (who.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace zv
