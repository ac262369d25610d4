// The game in a web page: the page's canvas, Web Audio, files kept in the browser's IndexedDB, boxes
// answered on screen. A touch device plays the phone build.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_screens.h"
#include "app/game_start.h"
#include "engine/backend/web/web_backend.h"
#include "engine/dialogs/dialog_box.h"
#include "engine/engine.h"
#include "state/game.h"

namespace {

// The running game, for the page's questions below (the browser test asks them); null before and after.
zv::Game* page_game = nullptr;

constexpr const char* writable_folder = "/zorvane";

// The preloaded data is shipped data: nothing may write it.
void make_read_only(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::replace, ec);
}

}  // namespace

extern "C" {

// The current screen's name, "" while no game runs.
EMSCRIPTEN_KEEPALIVE const char* zv_page_screen() {
    static std::string s;
    s = page_game ? page_game->rt().screen() : "";
    return s.c_str();
}

// A game field as text, "" for an unknown one.
EMSCRIPTEN_KEEPALIVE const char* zv_page_field(const char* name) {
    static std::string s;
    s.clear();
    if (page_game && name)
        if (auto v = page_game->field(name)) s = *v;
    return s.c_str();
}

// Where the k-th (from 1) active instance of a kind lies on the screen, as "x y w h", or "".
EMSCRIPTEN_KEEPALIVE const char* zv_page_find(const char* kind, int k) {
    static std::string s;
    s.clear();
    if (!page_game || !kind || k < 1) return s.c_str();
    auto list = page_game->rt().instances_of(kind);
    if (static_cast<int>(list.size()) < k) return s.c_str();
    zv::Rect r = list[static_cast<std::size_t>(k - 1)]->bounds();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f", r.x, r.y, r.w, r.h);
    s = buf;
    return s.c_str();
}

// How many modal boxes have been shown, then the last one, as "N|kind: text".
EMSCRIPTEN_KEEPALIVE const char* zv_page_boxes() {
    static std::string s;
    s.clear();
    if (!page_game) return s.c_str();
    const auto& log = page_game->dialogs().log();
    s = std::to_string(log.size()) + "|" + (log.empty() ? "" : log.back());
    return s.c_str();
}

// The box on screen as "kind|keys|selected|field" (keys: amount, text or none), or "" for none.
EMSCRIPTEN_KEEPALIVE const char* zv_page_box() {
    static std::string s;
    s.clear();
    const zv::Dialog_Box* b = page_game ? page_game->dialogs().showing() : nullptr;
    if (!b) return s.c_str();
    static const char* const kinds[] = {"message", "question", "text", "number"};
    const char* keys = !b->keys() ? "none" : b->keys()->layout() == zv::Entry::amount ? "amount" : "text";
    s = std::string(kinds[static_cast<int>(b->kind())]) + "|" + keys + "|" + (b->selected() ? "1" : "0") + "|" +
        b->field();
    return s.c_str();
}

// Where the button or key of the box on screen that shows `label` lies, as "x y w h", or "".
EMSCRIPTEN_KEEPALIVE const char* zv_page_box_key(const char* label) {
    static std::string s;
    s.clear();
    const zv::Dialog_Box* b = page_game ? page_game->dialogs().showing() : nullptr;
    if (!b || !label) return s.c_str();
    if (auto r = b->place_of(label)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f", r->x, r->y, r->w, r->h);
        s = buf;
    }
    return s.c_str();
}

// The next whole-number draws, as the script runner's force does (each is checked against the range asked).
EMSCRIPTEN_KEEPALIVE void zv_page_force(const char* numbers) {
    if (!page_game || !numbers) return;
    std::vector<std::int64_t> draws;
    for (const char* p = numbers; *p;) {
        char* end = nullptr;
        const long long v = std::strtoll(p, &end, 10);
        if (end == p) break;
        draws.push_back(v);
        p = end;
    }
    page_game->engine.random.force(draws);
}

}  // extern "C"

int main() {
    using namespace zv;
    Clock clock;
    Web_Backend backend;
    Engine engine(backend, clock, true);

    const bool kept = mount_web_files(writable_folder);
    std::filesystem::path shipped = find_shipped_data();
    make_read_only(shipped);
    Game game(engine, Game_Paths{writable_folder, shipped});
    if (!game.store.ok()) {
        engine.dialogs.message("Zorvane cannot write its files in " + literal_text(writable_folder) + "#" +
                               literal_text(game.store.error()));
        return 1;
    }
    if (!kept)
        engine.dialogs.message("This browser keeps no files for Zorvane (a private window?), so a saved game "
                               "will be lost when the page closes.");
    game.desktop = !Web_Backend::touch_device();
    go_somewhere_safe_from_unknown_screens(game);
    page_game = &game;
    start_game(game);
    int status = engine.run();
    page_game = nullptr;
    // The end of the program removed the working copies; the browser's copy follows.
    flush_web_files();
    web_page_ended();
    return status;
}
