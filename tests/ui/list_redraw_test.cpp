// A list drawn row by row by a routine, on a screen whose picture does not change: the routine still runs
// every frame (it may set what a screen reads), the unchanged picture is not shown again, and a changed
// row, selection or scroll is drawn and shown at once.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/null_sound_device.h"
#include "engine/engine.h"
#include "ui/ui.h"

namespace zv {
namespace {

bool same(const std::vector<RGBA_Pixel>& a, const std::vector<RGBA_Pixel>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(RGBA_Pixel)) == 0;
}

class Counting_Backend : public Headless_Backend {
  public:
    explicit Counting_Backend(Clock& c) : Headless_Backend(std::make_unique<Null_Sound_Device>(c)) {}
    void present(const Image&) override { ++presents; }
    int presents = 0;
    // Pictures made again at another resolution, as a resized web page does.
    bool remade = false;
    bool take_redraw() override { return std::exchange(remade, false); }
};

struct List_Redraw : ::testing::Test {
    Clock clock;
    Counting_Backend backend{clock};
    Engine engine{backend, clock, false};
    ui_listbox_ext_Diner* list = nullptr;
    int calls = 0;
    int last_row = -1;  // what a screen's routine would leave in a variable of the game

    List_Redraw() {
        clock.set_micros(1'000'000);
        ui_toolkit(engine)->routines.add_ext_line_draw(
            "Rows", [this](ui_listbox_ext_Diner& l, int i, double x, double y, double th, double w,
                           const std::string& text, int selected) -> double {
                ++calls;
                last_row = i;
                Canvas& c = l.canvas();
                if (selected) c.rect(x, y, x + w, y + th, make_color(0, 160, 80));
                c.text(x + 8, y + 2, l.cell(i, 0), l.row_style());
                return th;
            });
        engine.runtime.add_screen("rm_list", [this](Runtime& rt) {
            list = &rt.create<ui_listbox_ext_Diner>(100, 100, engine);
            list->set_size(300, 200);
            list->uiFont = 16;
            list->uiCustomDrawScript = "Rows";
            list->table = {{"Humboldt Kush"}, {"Purple Haze"}, {"Blue Dream"}};
            list->items = {"1", "2"};
            list->itemindex = 0;
        });
        engine.runtime.start();
        for (int i = 0; i < 3; ++i) frame();
    }
    void frame() {
        engine.frame();
        clock.advance_micros(33'333);
    }
    std::vector<RGBA_Pixel> picture() { return engine.canvas.read_screen(); }
};

TEST_F(List_Redraw, AStillScreenRunsTheRoutineEachFrameButIsShownOnce) {
    int presents = backend.presents, before = calls;
    auto still = picture();
    for (int i = 0; i < 10; ++i) {
        last_row = -1;
        frame();
        EXPECT_GE(last_row, 0) << "frame " << i << " skipped the rows' routine";
    }
    EXPECT_GE(calls - before, 10 * 2);
    EXPECT_EQ(backend.presents, presents) << "an unchanged picture was shown again";
    EXPECT_TRUE(same(picture(), still));
}

TEST_F(List_Redraw, AChangedRowSelectionOrScrollIsDrawnAndShown) {
    struct Change {
        const char* what;
        std::function<void(ui_listbox_ext_Diner&)> make;
    } changes[] = {
        {"a row's text", [](ui_listbox_ext_Diner& l) { l.table[1][0] = "Sour Diesel"; }},
        {"the selection", [](ui_listbox_ext_Diner& l) { l.itemindex = 1; }},
        {"the scroll", [](ui_listbox_ext_Diner& l) { l.set_scroll_offset(-6); }},
    };
    for (const Change& c : changes) {
        frame();
        auto old = picture();
        int presents = backend.presents;
        c.make(*list);
        list->uiCredits = 0;
        frame();
        EXPECT_EQ(backend.presents, presents + 1) << c.what;
        EXPECT_FALSE(same(picture(), old)) << c.what << " left the list as it was";
    }
}

// The backend remade its pictures (and lost what the screen showed): the still frame is drawn in full again
// once, not found unchanged and skipped.
TEST_F(List_Redraw, AStillScreenIsDrawnAgainOnceTheBackendRemadeItsPictures) {
    const auto still = picture();
    backend.canvas().clear(make_color(0, 0, 0));
    frame();
    EXPECT_FALSE(same(picture(), still)) << "an unchanged frame is not drawn";
    const int presents = backend.presents;
    backend.remade = true;
    frame();
    EXPECT_TRUE(same(picture(), still));
    EXPECT_EQ(backend.presents, presents + 1);
    frame();
    EXPECT_EQ(backend.presents, presents + 1) << "drawn once, then still again";
}

}  // namespace
}  // namespace zv
