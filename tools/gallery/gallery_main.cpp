// zorvane-gallery: every control of the toolkit in its looks, in a window.
//   zorvane-gallery [--page NAME]            opens the window (Left / Right turn the pages)
//   zorvane-gallery --shot DIR [--page NAME]  draws each page (or one) without a window into DIR/gallery_NAME.png
//   zorvane-gallery --pages                   lists the pages
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_session.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_sound_device.h"
#include "gallery.h"

namespace {

using namespace zv;

// The status 2 marks a command line that cannot be used; main gives the same for an unknown page
// name, while a failed window or picture gives 1.
int usage() {
    std::cerr << "usage: zorvane-gallery [--page NAME] | --shot DIR [--page NAME] | --pages\n";
    return 2;
}

// Letters and digits are lowered and each other character becomes an underscore, so "Buttons"
// gives gallery_buttons.png. Names that differ only in case or punctuation would share one file.
std::string file_name(std::string page) {
    for (char& ch : page) ch = std::isalnum(static_cast<unsigned char>(ch)) ? static_cast<char>(std::tolower(ch)) : '_';
    return "gallery_" + page + ".png";
}

// The match is exact, case included. A negative result means no such page, which main tests before
// going on.
int page_index(const std::string& name) {
    const auto pages = gallery::gallery_pages();
    for (std::size_t k = 0; k < pages.size(); ++k)
        if (pages[k] == name) return static_cast<int>(k);
    return -1;
}

// A negative `only` draws each page. The first picture that cannot be written ends the run,
// leaving the earlier ones on disk.
int shoot(const std::filesystem::path& dir, int only) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto pages = gallery::gallery_pages();
    for (std::size_t k = 0; k < pages.size(); ++k) {
        if (only >= 0 && static_cast<int>(k) != only) continue;
        // A new session for each page, so no control or pointer state carries over from the page
        // before.
        Headless_Session s;
        gallery::add_gallery_screen(*s.engine, static_cast<int>(k));
        s.engine->runtime.start();
        // The pointer is parked in the far corner before the frames run, away from the live
        // controls it could hover.
        s.harness->point(screen_width - 2, screen_height - 2);
        s.harness->frames(30);  // fades, pops and the open list settle
        std::string path = (dir / file_name(pages[k])).string();
        if (!s.harness->screenshot(path)) {
            std::cerr << "zorvane-gallery: cannot write " << path << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}

int show(int page) {
    Clock clock;
    Sdl_Backend backend(std::make_unique<Sdl_Sound_Device>());
    if (!backend.ok()) {
        std::fprintf(stderr, "zorvane-gallery: cannot open a window: %s\n", backend.error().c_str());
        return 1;
    }
    // Declared after the clock and the backend, so it is destroyed before them.
    Engine engine(backend, clock, true);
    gallery::add_gallery_screen(engine, page);
    engine.runtime.start();
    return engine.run();
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot_dir, page_name;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pages") {
            for (const std::string& p : gallery::gallery_pages()) std::cout << p << "\n";
            return 0;
        }
        // A flag that comes last without its value fails this test and falls through to the usage
        // text. A repeated flag keeps its last value.
        if ((a == "--shot" || a == "--page") && i + 1 < argc) {
            (a == "--shot" ? shot_dir : page_name) = argv[++i];
            continue;
        }
        return usage();
    }
    int page = page_name.empty() ? 0 : page_index(page_name);
    if (page < 0) {
        std::cerr << "zorvane-gallery: no page \"" << page_name << "\"; --pages lists them\n";
        return 2;
    }
    // Without a page name `page` is 0, which would draw the first page alone, so -1 is passed to
    // ask for the whole set.
    if (!shot_dir.empty()) return shoot(shot_dir, page_name.empty() ? -1 : page);
    return show(page);
}
