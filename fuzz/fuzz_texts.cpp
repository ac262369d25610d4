// Quotes.txt and Help.txt as the screens read and lay them out: every line a quotation, shown in its font
// and wrapped to its label; every line of the help a row of the help list, wrapped to the list.
// Built twice: ZORVANE_FUZZ_HELP picks the help text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/dialogs/dialog_box.h"
#include "frontend/rm_help.h"
#include "fuzz_game.h"
#include "market/location_screens.h"
#include "state/game_files.h"
#include "ui/ui_text.h"
#include "ui/ui_textbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zv;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Game& g = fuzz::fresh_game();
    Canvas& c = g.canvas();
#ifdef ZORVANE_FUZZ_HELP
    g.store.write(help_txt, input);
    for (const auto& row : Help_Rows(g))
        for (const std::string& cell : row) wrap_memo(c, cell, 18, 780);
#else
    g.store.write(quotes_txt, input);
    if (auto lines = g.store.read_lines(quotes_txt))
        for (const std::string& quote : *lines) {
            const int font = quote_font(quote);
            wrap_memo(c, quote, font, 600);
            wrap_text(c, literal_text(quote), font, 600);
            fit_text(c, quote, font, 1, 300, 3, true);
        }
#endif
    return 0;
}
