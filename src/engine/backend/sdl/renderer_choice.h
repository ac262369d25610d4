#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Which renderer the window gets. Without a GPU, Mesa's GL is drawn by the CPU: a core's worth of work
// for what SDL's software renderer does in a few percent, and loading it only to ask what it is costs
// some 50 ms and 70 MB that never come back. So where the devices show no GPU can exist, GL is never
// loaded; where they cannot tell, GL is asked by its own name. A real GPU keeps SDL's choice.

// What the devices say of a GPU, before any GL is loaded.
enum class Gpu_Devices { none, some, unknown };

// What was found: the names in /dev and in /dev/dri.
struct Device_Listing {
    bool listed = false;  // /dev could be read at all
    std::vector<std::string> dev;
    std::vector<std::string> dri;
    bool indirect_gl = false;  // LIBGL_ALWAYS_INDIRECT: the X server draws GL, on whatever it has
};

Gpu_Devices gpu_devices(const Device_Listing& found);
// This machine's listing; not listed off Linux, where devices say nothing.
Device_Listing list_devices();

enum class Renderer_Plan {
    as_named,  // SDL_RENDER_DRIVER names one: the player's choice, made by SDL
    software,  // straight to SDL's software renderer, GL never loaded
    ask_gl,    // SDL's first choice, swapped for software if its GL is drawn by the CPU
};

Renderer_Plan plan_renderer(bool driver_named, Gpu_Devices devices);

// GL_RENDERER names one of Mesa's CPU rasterizers.
bool drawn_by_the_cpu(std::string_view gl_renderer);

}  // namespace zv
