/*
 * Checks the decision on how to render, in the two stages it is made: gpu_devices() turns a
 * listing of device names into none, some or unknown, and plan_renderer() turns that, plus whether
 * a driver was named, into a plan. A third check, drawn_by_the_cpu(), judges a renderer by its
 * name string. The first two run through tables of cases whose text or inputs are printed on
 * failure.
 */
#include "engine/backend/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(RendererChoice, DevicesTellWhetherAGpuCanExist) {
    // Device names that must not count as a GPU, even fb0 and drm_dp_aux0, which look related to
    // graphics.
    const std::vector<std::string> plain = {"null", "tty0", "shm", "snd", "input", "nvme0n1", "fb0", "drm_dp_aux0"};
    // Puts the telling names in front of the plain ones, so a case passes only if they are picked
    // out of a crowded listing.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), plain.begin(), plain.end());
        return more;
    };
    struct Case {
        const char* what;
        Device_Listing found;
        Gpu_Devices want;
    };
    const Case cases[] = {
        {"no GPU device at all", {true, plain, {}, false}, Gpu_Devices::none},
        {"a DRM render node", {true, with({"dri"}), {"by-path", "card0", "renderD128"}, false}, Gpu_Devices::some},
        {"a DRM card without a render node", {true, with({"dri"}), {"card0"}, false}, Gpu_Devices::some},
        {"NVIDIA's own driver", {true, with({"nvidia0", "nvidiactl"}), {}, false}, Gpu_Devices::some},
        {"WSL's GPU", {true, with({"dxg"}), {}, false}, Gpu_Devices::some},
        {"a vendor driver on an ARM board", {true, with({"mali0"}), {}, false}, Gpu_Devices::some},
        {"/dev unreadable", {false, {}, {}, false}, Gpu_Devices::unknown},
        {"GL drawn by the X server", {true, plain, {}, true}, Gpu_Devices::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(gpu_devices(c.found), c.want) << c.what;
}

// Without a named driver only a certain none skips GL; unknown is treated like some.
TEST(RendererChoice, GlIsLoadedOnlyWhereAGpuMayDrawIt) {
    struct Case {
        bool named;
        Gpu_Devices devices;
        Renderer_Plan want;
    };
    const Case cases[] = {
        {false, Gpu_Devices::none, Renderer_Plan::software},
        {false, Gpu_Devices::some, Renderer_Plan::ask_gl},
        {false, Gpu_Devices::unknown, Renderer_Plan::ask_gl},
        // SDL_RENDER_DRIVER is the player's, with or without a GPU.
        {true, Gpu_Devices::none, Renderer_Plan::as_named},
        {true, Gpu_Devices::some, Renderer_Plan::as_named},
        {true, Gpu_Devices::unknown, Renderer_Plan::as_named},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plan_renderer(c.named, c.devices), c.want) << c.named << " " << static_cast<int>(c.devices);
}

TEST(RendererChoice, MesasCpuRasterizersAreKnownByName) {
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa X11 swrast",
                            "zink (llvmpipe (LLVM 15.0.6, 256 bits))"})
        EXPECT_TRUE(drawn_by_the_cpu(cpu)) << cpu;
    // The first name contains LLVM too, so that word alone must not mark a CPU rasterizer. An
    // empty name does not count as one either.
    for (const char* gpu : {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                            "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "virgl", ""})
        EXPECT_FALSE(drawn_by_the_cpu(gpu)) << gpu;
}

}  // namespace
}  // namespace zv
