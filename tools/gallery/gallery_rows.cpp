// Every row of the gallery. A builder makes its kind in the look of its cell; the table at the end says
// which page each row is on, in order. A new control kind is one more builder and one more line there.
#include <cmath>

#include "engine/runtime/number_text.h"
#include "gallery.h"
#include "ui/screen_button.h"
#include "ui/ui.h"
#include "ui/ui_combobox.h"
#include "ui/ui_textbox.h"

namespace zv::gallery {

namespace {

using namespace ui_palette;

const Color text_dim = make_color(176, 168, 220);

// Controls report here; the status line shows what it heard.
constexpr const char* desk = "Gallery_Desk";

// A control of size w x h centred in its cell.
template <class T>
T& centred(Cell& c, double w, double h) {
    // Half the spare room goes on each side: a 136 wide control in a 150 wide cell starts 7 in. A
    // control larger than its cell gets a negative offset and hangs over both edges equally.
    auto& k = c.rt().create<T>(c.x + (c.w - w) / 2, c.y + (c.h - h) / 2, c.engine);
    k.set_size(w, h);
    return k;
}

// Sets colours, font and owner but neither size nor caption. A builder that wants another font
// must set it after this call, as hover_modes does, or the 16 here replaces it.
void night_plate(Button_Base& b) {
    b.uiBackColor = navy;
    b.uiBackColor2 = make_color(40, 70, 200);
    b.uiDownColor = make_color(0, 140, 60);
    b.uiShadowColor = ink;
    b.uiTextColor = neon_yellow;
    b.uiFont = 16;
    b.uiEventObject = desk;
}

// --- Buttons ---

Shown new_game_button(Cell& c) {
    auto& b = centred<ui_button>(c, 136, 44);
    night_plate(b);
    b.uiTextValue = "New Game";
    // The picture comes from the toolkit's shared icons, the same strip the horizontal list uses,
    // and both pick index 4.
    b.uiButtonSprite = ui_toolkit(c.engine)->images.icons;
    b.uiSpriteIndex = 4;
    b.uiSpriteScale = 0.6;
    b.uiSpriteAlign = 0;
    b.uiAlign = 2;
    return {&b};
}

Shown animated_button(Cell& c) {
    auto& b = centred<ui_button_ani>(c, 136, 44);
    night_plate(b);
    b.uiTextValue = "Buy Weed";
    b.uiControlName = "But_Buy";
    return {&b};
}

Shown toggle_button(Cell& c) {
    auto& b = centred<ui_button_ani>(c, 136, 44);
    night_plate(b);
    b.uiTextValue = "Music";
    b.uiIsToggle = 1;
    if (c.look == Look::pressed) {
        // The latched state is set once, and the result is marked as a look of its own so that the
        // standard pressed hold is not laid over it. The other looks of the toggle leave the hold
        // empty and get the standard one.
        b.uiButtonState = 1;
        return {&b, {}, true};
    }
    return {&b};
}

Shown touch_key(Cell& c) {
    // The key sits near the foot of the cell instead of its middle: in a cell 130 high it starts
    // at 70 and ends at 124. The room above is for the magnified key top that shows while it is
    // held.
    auto& b = c.rt().create<ui_button_ani>(c.x + (c.w - 54) / 2, c.y + c.h - 60, c.engine);
    b.set_size(54, 54);
    b.uiFont = 22;
    b.uiTextValue = "Q";
    b.uiControlName = "key";
    b.uiTouchKey = 1;
    b.uiBackScale = 0.85;
    // Both back colours are equal, which makes the key flat where the other buttons blend two
    // colours.
    b.uiBackColor = b.uiBackColor2 = make_color(192, 192, 192);
    b.uiTextColor = c_black;
    b.uiDownColor = c_yellow;
    b.uiShadowColor = ink;
    b.uiRadiusX = b.uiRadiusY = 8;
    b.uiEnforceFocus = 0;
    b.canfocus = 0;
    b.uiEventObject = desk;
    return {&b};
}

Shown image_control(Cell& c) {
    auto& i = centred<ui_image>(c, 96, 64);
    i.uiSprite = ui_toolkit(c.engine)->images.picture;
    i.uiEventObject = desk;
    return {&i};
}

// The other buttons here name their owner in a field; this kind reports by overriding `released`,
// so it needs a small class to reach the same desk.
class Gallery_Screen_Button : public Screen_Button {
  public:
    Gallery_Screen_Button(const Image& strip, Engine& engine)
        : Screen_Button("But_Gallery", strip, "Humboldt"), engine_(engine) {}

  protected:
    // Sends the release through the runtime with the button itself as the sender, so the status
    // line hears it like the rest.
    void released() override { engine_.runtime.notify(desk, 0, this); }

  private:
    // A reference, not a copy: the engine must outlive the button.
    Engine& engine_;
};

Shown screen_button(Cell& c) {
    // The strip is painted anew for each cell on the engine's canvas, at the same 136 by 44 that
    // the centring below assumes. Change the size in both places.
    Image strip = make_plate_strip(c.engine.canvas, 136, 44, make_color(70, 40, 140));
    auto& b = c.rt().create<Gallery_Screen_Button>(c.x + (c.w - 136) / 2, c.y + (c.h - 44) / 2, strip, c.engine);
    // Marked as the builder's own look in each column, so the standard hold is left out even where
    // `hold` stays empty.
    Shown s{&b, {}, true};
    // The frame is written again on each call, because a single write would last only until the
    // button next chose its own. The lambda refers to the button directly, so it may run only
    // while the button exists.
    if (c.look == Look::pressed) s.hold = [&b] { b.frame = Screen_Button::pressed_frame; };
    // Selection is set once here, with no hold to repeat it.
    if (c.look == Look::focused) b.set_selected(true);
    return s;
}

// --- Text ---

Shown wrapped_label(Cell& c) {
    auto& l = c.rt().create<ui_label>(c.x + 4, c.y + 4, c.engine);
    l.set_size(c.w - 8, c.h - 8);
    l.uiFont = 14;
    l.uiTextColor = neon_yellow;
    l.uiTextValue = "The fog rolls in off the Pacific#and the prices are low.";
    return {&l};
}

Shown cash_label(Cell& c) {
    auto& l = centred<ui_Label_Cash>(c, c.w - 8, 30);
    l.uiFont = 18;
    l.uiTextColor = neon_yellow;
    l.uiDrawOutlines = 1;
    l.uiAlign = 1;
    l.uiTextValue = "CASH: $20,000";
    return {&l};
}

Shown one_line_labels(Cell& c) {
    // Three kinds share one scene, each 10 units after the last: 10 to 310, 320 to 550 and 560 to
    // 760. The row therefore needs a cell at least 760 wide.
    auto& splash = c.rt().create<ui_Label_Splash>(c.x + 10, c.y + 4, c.engine);
    splash.set_size(300, 44);
    splash.uiTextColor = neon_yellow;
    splash.uiTextValue = "ZORVANE";
    auto& quote = c.rt().create<ui_Label_Quotes>(c.x + 320, c.y + 4, c.engine);
    quote.set_size(230, 44);
    quote.uiFont = 14;
    quote.uiTextColor = make_color(230, 230, 255);
    quote.uiTextValue = "\"Buy low, drive north.\"";
    auto& sw = c.rt().create<ui_Label_Switch>(c.x + 560, c.y + 4, c.engine);
    sw.set_size(200, 44);
    sw.uiFont = 16;
    sw.uiTextColor = neon_green;
    sw.uiTextValue = "Go to N. California";
    // Only one control can be returned, so the first label stands for the scene; the other two
    // live on in the runtime without a hold.
    return {&splash, {}, true};
}

// Takes the common base, so one function dresses each box type that night_text_box is used with.
void night_box(ui_defaults& b) {
    b.uiFont = 16;
    b.uiBackColor = make_color(230, 230, 245);
    b.uiTextColor = ink;
    b.uiRadiusX = b.uiRadiusY = 8;
}

template <class Box>
Shown night_text_box(Cell& c, const char* value, const char* label, const char* mask = "") {
    // Box must offer the caption, mask and value fields set below, as the template assigns them
    // directly. The box leaves 6 units free at each side of the cell.
    auto& b = centred<Box>(c, c.w - 12, 34);
    night_box(b);
    b.uiTextValue = value;
    b.uiPasswordChar = mask;
    b.uiTextLabel = label;
    return {&b};
}

Shown text_box(Cell& c) { return night_text_box<ui_textbox>(c, "Emerald Triangle", "Where to?"); }
// The value is stored as plain text and only the mask differs from the other boxes, whose mask is
// the empty default.
Shown password_box(Cell& c) { return night_text_box<ui_textbox>(c, "Pin", "Code", "*"); }
Shown player_name_box(Cell& c) { return night_text_box<ui_textbox_Playername>(c, "Lefty", "Your name"); }

// Pale plates with ink, a purple ground and yellow text while focused, a green caret.
void night_edit(ui_editbox& b) {
    b.uiBackColor = make_color(230, 230, 245);
    b.uiTextColor = ink;
    b.uiFocusColor = make_color(60, 40, 120);
    b.uiFocusTextColor = neon_yellow;
    b.uiCursorColor = neon_green;
}

Shown edit_box(Cell& c, bool password) {
    // The box starts 50 in, which leaves room for its caption at the left, and is 54 narrower than
    // the cell, so 4 units remain at the right.
    auto& b = c.rt().create<ui_editbox>(c.x + 50, c.y + (c.h - 32) / 2, c.engine);
    b.set_size(c.w - 54, 32);
    b.uiFont = 15;
    b.uiRadiusX = b.uiRadiusY = 8;
    night_edit(b);
    b.uiLabelTextColor = text_dim;
    b.uiTextLabel = password ? "Code" : "Name";
    b.uiTextValue = password ? "Thorn" : "Lefty Malone";
    b.uiPasswordChar = password ? "*" : "";
    // The sample name is 12 characters long, so 8 more can be typed into the live box before the
    // limit stops it.
    b.uiTextLimit = 20;
    // The normal and disabled boxes leave here unchanged, which keeps the normal one ready for
    // typing. The two settings below must stay limited to the focused column.
    if (c.look != Look::focused) return {&b};
    // Held in focus for the picture only: it takes no keys and calls up no keyboard.
    b.uiPopupOnly = 1;
    b.uiPopupKeyboard = 0;
    return {&b};
}

Shown plain_edit_box(Cell& c) { return edit_box(c, false); }
Shown password_edit_box(Cell& c) { return edit_box(c, true); }

// --- Lists ---

// A list of the night look filling its cell below the caption.
template <class List>
List& night_list(Cell& c) {
    // The 22 units skipped at the top are taken off the height as well, so the list still ends at
    // the foot of the cell: 118 high gives a list of 96.
    auto& l = c.rt().create<List>(c.x, c.y + 22, c.engine);
    l.set_size(c.w, c.h - 22);
    // Colours come first and the font after them. Callers may still change either on the returned
    // list, as the memo does with its text colour and the horizontal list with its font.
    night_list_look(l);
    l.uiFont = 14;
    l.uiEventObject = desk;
    return l;
}

Shown plain_list(Cell& c) {
    auto& l = night_list<ui_listbox>(c);
    l.uiTextLabel = "Stash";
    l.items = {"Humboldt Kush", "Purple Haze", "Blue Dream", "Sour Diesel", "Acapulco Gold", "Northern Lights"};
    // Rows count from zero, so the pressed column shows the second one, "Purple Haze", as picked.
    if (c.look == Look::pressed) l.itemindex = 1;
    return {&l};
}

Shown memo_box(Cell& c) {
    auto& m = night_list<ui_listbox>(c);
    m.uiTextColor = make_color(230, 230, 255);
    m.uiDrawLines = 0;
    m.uiTextLabel = "Officer Daly";
    // The text goes in whole through the memo field and `items` is left alone; the list breaks it
    // into rows by itself.
    m.uiMemo = "\"License and registration.\"##He looks at the blanket on the back seat for a long moment.";
    return {&m};
}

void add_gallery_routines(Engine& e) {
    auto tk = ui_toolkit(e);
    // Each cell with an extended list calls this, and the routine is kept by name in the toolkit.
    // The lookup makes the second and later calls do nothing.
    if (tk->routines.ext_line_draw("Gallery_Market_Rows")) return;
    // The routine draws one row and returns the height it used. With `th` of 16 an ordinary row
    // takes 16, a section heading 18, and a row without a kind 0. The lambda captures nothing, so
    // it stays valid after the builder's cell is gone.
    tk->routines.add_ext_line_draw(
        "Gallery_Market_Rows", [](ui_listbox_ext_Diner& l, int i, double x, double y, double th, double w,
                                  const std::string&, int selected) -> double {
            Canvas& c = l.canvas();
            // The first cell of a table row is a tag that chooses the drawing and is not shown
            // itself. Text starts in the second cell and a price, if there is one, is in the
            // third.
            const std::string& kind = l.cell(i, 0);
            if (kind.empty()) return 0;
            // A local copy, so the colour, weight and alignment changed below do not carry over to
            // the next row.
            Text_Style st = l.row_style();
            // Headings are handled before the selection is looked at, so a heading keeps its
            // purple band even when its index is the selected one.
            if (kind == "section") {
                c.rect4(x, y + 2, x + w, y + th, purple, deep_purple, deep_purple, purple);
                st.color = c_white;
                st.bold = true;
                c.text(x + 6, y + 3, l.cell(i, 1), st);
                return th + 2;
            }
            if (selected)
                c.rect4(x, y, x + w, y + th, neon_green, make_color(0, 120, 60), make_color(0, 120, 60), neon_green);
            // Dark ink is used on the green highlight, where yellow would be hard to read.
            st.color = selected ? ink : neon_yellow;
            c.text(x + 8, y + 2, l.cell(i, 1), st);
            // The name must be drawn before this line. From here on the x given is the right edge
            // of the text, which lines the prices up 6 units inside the row.
            st.halign = align_right;
            c.text(x + w - 6, y + 2, l.cell(i, 2), st);
            return th;
        });
}

Shown extended_list(Cell& c) {
    // The routine is registered before the list that names it is made, so the name can be found at
    // the first draw.
    add_gallery_routines(c.engine);
    auto& l = night_list<ui_listbox_ext_Diner>(c);
    l.uiTextLabel = "Market";
    l.uiCustomDrawScript = "Gallery_Market_Rows";
    // Each row carries its tag first, as the drawing routine expects. Heading rows have two cells
    // because the routine does not read a third one for them.
    l.table = {{"section", "Indica"}, {"row", "Kush", "$1,450"}, {"row", "Purps", "$2,100"},
               {"section", "Sativa"}, {"row", "Haze", "$3,300"},  {"row", "Diesel", "$1,875"}};
    l.items.clear();
    // One item for each table row, "0" to "5" here, keeps both lists the same length. The visible
    // text comes from the table, so these numbers are only placeholders.
    for (std::size_t i = 0; i < l.table.size(); ++i) l.items.push_back(std::to_string(i));
    // Index 2 is the "Purps" row. Indexes 0 and 3 are headings and would show no highlight.
    if (c.look == Look::pressed) l.itemindex = 2;
    return {&l};
}

Shown horizontal_list(Cell& c) {
    auto& h = night_list<ui_listbox_horz>(c);
    h.uiFont = 12;
    h.uiItemWidth = 70;
    h.uiTextLabel = "Clothing";
    h.items = {"Hoodie", "Trench", "Cargo", "Fanny pack"};
    Image icons = ui_toolkit(c.engine)->images.icons;
    // One picture for each item in the same order, so a fifth item needs a fifth entry here.
    h.sprites = {icons, icons, icons, icons};
    h.uiSpriteIndex = 4;
    h.uiSpriteScale = 0.7;
    if (c.look == Look::pressed) h.itemindex = 1;
    return {&h};
}

Shown combo_box(Cell& c) {
    auto& b = c.rt().create<ui_combobox>(c.x + 4, c.y + 4, c.engine);
    b.set_size(c.w - 18, 30);
    b.uiFont = 14;
    b.uiBackColor = make_color(230, 230, 245);
    b.uiTextColor = ink;
    b.uiHiliteBackColor = make_color(0, 90, 200);
    b.items = {"30 days", "60 days", "90 days", "180 days", "365 days"};
    b.itemindex = 1;
    // The shown text is copied from the picked item, "60 days", so that the field and the index
    // agree from the start.
    b.uiTextValue = b.items[1];
    b.uiEventObject = desk;
    // The other looks return with an empty hold and get the standard one; only the pressed column
    // needs the opening step below.
    if (c.look != Look::pressed) return {&b};
    // Opened once it has been drawn, as a press would open it.
    Ui_Ref ref(&b);
    // The flag is on the heap because the hold is a std::function and may be copied; each copy
    // then sees the same flag.
    auto opened = std::make_shared<bool>(false);
    return {&b, [ref, opened] {
                auto* k = static_cast<ui_combobox*>(ref.get());
                // The current width is zero or less until the box has been drawn, so the hold
                // waits for it. Once the flag is set it does nothing more, and a list the user
                // closes stays closed.
                if (!k || *opened || k->uiCurWidth <= 0) return;
                *opened = true;
                // Pressing an open box could close it again, so the press is sent only to a closed
                // one.
                if (!k->is_open()) k->on_press();
            },
            true};
}

// --- Panels ---

ui_panel& night_panel(Cell& c, double px, double py, double w, double h) {
    // The place is given by the caller and not taken from the cell, which serves only to reach the
    // runtime and the engine. That lets one wide cell hold several panels.
    auto& p = c.rt().create<ui_panel>(px, py, c.engine);
    p.set_size(w, h);
    p.uiBackColor = deep_purple;
    p.uiBackColor2 = purple;
    p.uiRadiusX = p.uiRadiusY = 12;
    return p;
}

Shown panel_with_children(Cell& c) {
    // The panel is made before its children, because their places are worked out from its position
    // and width.
    auto& p = night_panel(c, c.x + 2, c.y + 2, c.w - 4, c.h - 4);
    auto& l = c.rt().create<ui_label>(p.x + 8, p.y + 6, c.engine);
    l.set_size(p.width() - 16, 24);
    l.uiFont = 14;
    l.uiTextColor = neon_yellow;
    l.uiTextValue = "Glovebox";
    // The anchor ties the label to the panel. The position above is still a page position, so it
    // has to include the panel's own x and y.
    l.uiAnchor = &p;
    auto& b = c.rt().create<ui_button_ani>(p.x + 10, p.y + 40, c.engine);
    b.set_size(p.width() - 20, 36);
    night_plate(b);
    b.uiTextValue = "Open";
    b.uiAnchor = &p;
    Ui_Ref ref(&p);
    // Both columns are marked as looks of their own. The disabled one switches off the panel
    // alone, on each frame, and leaves the children's own flags untouched; they follow through
    // their anchor.
    if (c.look != Look::disabled) return {&p, {}, true};
    return {&p, [ref] {
                if (ui_defaults* k = ref.get()) k->uiEnabled = 0;
            },
            true};
}

Shown modal_and_picture_panels(Cell& c) {
    // The three panels take 10 to 370, 400 to 570 and 600 to 750 across the cell. A wider panel
    // here needs the later ones moved.
    auto& modal = night_panel(c, c.x + 10, c.y + 4, 360, c.h - 8);
    auto& note = c.rt().create<ui_label>(modal.x + 12, modal.y + 8, c.engine);
    note.set_size(200, 60);
    note.uiFont = 13;
    note.uiTextColor = c_white;
    note.uiTextValue = "While modal, only this panel takes the pointer.";
    note.uiAnchor = &modal;
    auto& t = c.rt().create<ui_button_ani>(modal.x + 226, modal.y + 16, c.engine);
    t.set_size(120, 40);
    night_plate(t);
    t.uiTextValue = "Modal";
    t.uiIsToggle = 1;
    // The toggle has to belong to this panel. While the panel is modal nothing outside it takes
    // the pointer, so a toggle elsewhere could not be pressed to end it.
    t.uiAnchor = &modal;

    auto& pic = night_panel(c, c.x + 400, c.y + 4, 170, c.h - 8);
    pic.uiPanelSprite = ui_toolkit(c.engine)->images.picture;
    pic.uiSpriteScale = 0;
    auto& frame = night_panel(c, c.x + 600, c.y + 4, 150, c.h - 8);
    frame.uiDrawRectangle = 1;
    frame.uiDrawOutline = 1;
    // Replaces the second back colour that night_panel set, so it has to come after that call.
    frame.uiBackColor2 = neon_green;

    // The hold needs both controls, so it keeps a reference to each and acts only while both
    // exist.
    Ui_Ref mref(&modal), tref(&t);
    return {&modal, [mref, tref] {
                auto* p = static_cast<ui_panel*>(mref.get());
                auto* b = static_cast<ui_button_ani*>(tref.get());
                // Copied on each frame, so releasing the latch ends the modal state as directly as
                // setting it starts it.
                if (p && b) p->uiSetModal = b->uiButtonState;
            },
            true};
}

Shown swipe_pad(Cell& c) {
    // Placed at the page's origin and given no size, because it listens to the whole page and not
    // to its cell. The label below is what fills the row.
    auto& s = c.rt().create<ui_swipe>(0, 0, c.engine);
    s.uiEventObject = desk;
    s.uiControlName = "swipe";
    auto& l = c.rt().create<ui_label>(c.x + 10, c.y + 6, c.engine);
    l.set_size(c.w - 20, c.h - 12);
    l.uiFont = 14;
    l.uiTextColor = text_dim;
    l.uiTextValue = "Drag quickly anywhere on the page: the status line names the direction.";
    return {&s, {}, true};
}

// --- Check marks, sliders and gauges ---

Shown check_box(Cell& c) {
    auto& b = centred<ui_checkbox>(c, c.w - 10, 34);
    b.uiFont = 15;
    b.uiTextColor = neon_yellow;
    b.uiTextValue = "Music";
    b.uiEventObject = desk;
    // The mark is a value of the control and is set once, before the hold of the look is applied.
    if (c.look == Look::pressed) b.checked = 1;
    return {&b};
}

ui_checkgroup& night_group(Cell& c, const std::string& caption) {
    const double band = 22;
    // The caption band is 22 high and 2 more units are kept free below, so a cell 112 high gives a
    // group of 88.
    auto& g = c.rt().create<ui_checkgroup>(c.x + 4, c.y + band, c.engine);
    g.set_size(c.w - 8, c.h - band - 2);
    g.uiFont = 14;
    g.uiTextLabel = caption;
    g.uiBackColor = navy;
    g.uiBorderBackColor = purple;
    g.uiBorderColor = c_white;
    g.uiTextColor = neon_green;
    g.uiRadiusX = g.uiRadiusY = 8;
    g.uiEventObject = desk;
    return g;
}

Shown one_choice_group(Cell& c) {
    auto& g = night_group(c, "Game Length");
    g.items = {"30 days", "60 days", "90 days"};
    // A single choice is held as one index: "90 days" in the pressed column and "30 days" in the
    // others.
    g.itemindex = c.look == Look::pressed ? 2 : 0;
    return {&g};
}

Shown several_choice_group(Cell& c) {
    auto& g = night_group(c, "Packing");
    g.uiMultiSelect = 1;
    g.items = {"Pistol", "Shotgun", "Body armor"};
    // With several choices the state is one number for each item, 1 for checked, in the order of
    // `items`. The two vectors have to keep the same length.
    g.itemschecked = c.look == Look::pressed ? std::vector<int>{1, 1, 1} : std::vector<int>{1, 0, 1};
    return {&g};
}

Shown slider(Cell& c) {
    // The label is made first because the slider is handed its address below.
    auto& value = c.rt().create<ui_label>(c.x + 4, c.y + 2, c.engine);
    value.set_size(c.w - 8, 18);
    value.uiFont = 13;
    value.uiAlign = 1;
    value.uiTextColor = text_dim;
    auto& s = c.rt().create<ui_slider>(c.x + 6, c.y + 20, c.engine);
    s.set_size(c.w - 12, 28);
    s.uiBackColor = purple;
    s.uiBackColor2 = deep_purple;
    s.uiBorderColor = neon_yellow;
    s.uiHiliteColor2 = neon_green;
    // The range is left as the control has it, and 100 is its upper end, so the pressed column
    // shows the slider full.
    s.uiValue = c.look == Look::pressed ? 100 : 65;
    // A plain pointer: the label has to stay alive as long as the slider writes its value there.
    s.uiUpdateLabel = &value;
    s.uiControlName = "volume";
    s.uiEventObject = desk;
    return {&s};
}

// Gauges at rest at each level, one with the bar picture, and one that drains and fills again.
Shown gauges(Cell& c) {
    // Gauges start 22 below the cell's top, clear of the 18 high captions.
    const double w = 130, h = 20, top = c.y + 22;
    // Captures by reference, which is fine only because it is called inside this builder and not
    // stored in the hold.
    auto note = [&](double x, const std::string& text) {
        auto& l = c.rt().create<ui_label>(x, c.y, c.engine);
        l.set_size(w, 18);
        l.uiFont = 12;
        l.uiAlign = 1;
        l.uiTextColor = text_dim;
        l.uiTextValue = text;
    };
    ui_gauge* first = nullptr;
    const double levels[] = {100, 50, 20, 6};
    for (int k = 0; k < 4; ++k) {
        // Each column is 144 wide, gauge and gap together, so the four start at 10, 154, 298 and
        // 442.
        const double x = c.x + 10 + k * (w + 14);
        auto& g = c.rt().create<ui_gauge>(x, top, c.engine);
        g.set_size(w, h);
        g.uiValue = levels[k];
        // The last level gets a caption of its own that tells what the low value does; the others
        // show just their number.
        note(x, k == 3 ? "6: red, blinking" : num_text(levels[k]));
        // The picture version hangs 32 lower, which leaves 12 units between it and the plain gauge
        // above. Both get the same level so they can be compared.
        auto& b = c.rt().create<ui_gauge>(x, top + 32, c.engine);
        b.set_size(w, h);
        b.uiBarSprite = ui_toolkit(c.engine)->images.bar;
        b.uiBackColor = ink;
        b.uiBorderColor = purple;
        b.uiValue = levels[k];
        if (!first) first = &g;
    }
    const double x = c.x + 10 + 4 * (w + 14);
    note(x, "draining, filling");
    auto& live = c.rt().create<ui_gauge>(x, top, c.engine);
    // The moving gauge starts at 586 and takes what is left, less 10 at the right edge. The cell
    // has to be wider than 596 for it to have any width.
    live.set_size(c.x + c.w - x - 10, h);
    live.uiAniSpeed = 1.5;
    Ui_Ref ref(&live);
    auto frame = std::make_shared<int>(0);
    return {first, [ref, frame] {
                auto* g = static_cast<ui_gauge*>(ref.get());
                if (!g) return;
                // The count is read before it goes up, so the first call already gives 0 and the
                // gauge starts draining at once. It fills again at 90 and the cycle repeats after
                // 180 frames.
                int f = (*frame)++ % 180;
                // The level is set as a target and not written to `uiValue`, which lets the bar
                // slide there.
                if (f == 0) g->uiSetValue = 3;
                if (f == 90) g->uiSetValue = 100;
            },
            true};
}

// A long slider over a range of money, with its value beside it.
Shown wide_slider(Cell& c) {
    // The label takes the last 130 units of the cell, and the slider, which ends 150 before the
    // edge, leaves a gap of 20 beside it.
    auto& value = c.rt().create<ui_label>(c.x + c.w - 130, c.y + 6, c.engine);
    value.set_size(120, c.h - 12);
    value.uiFont = 18;
    value.uiTextColor = neon_yellow;
    value.uiAlign = 2;
    auto& s = c.rt().create<ui_slider>(c.x + 10, c.y + 8, c.engine);
    s.set_size(c.w - 160, c.h - 16);
    s.uiMin = 0;
    s.uiMax = 10000;
    // Steps of 500 from 0 to 10000 give 21 stops. The starting 2500 is one of them, and a new
    // start value should be a multiple of 500 too.
    s.uiInterval = 500;
    s.uiValue = 2500;
    s.uiLineWidth = 8;
    s.uiBackColor = make_color(0, 90, 40);
    s.uiBackColor2 = make_color(0, 40, 20);
    s.uiBorderColor = neon_green;
    s.uiHiliteColor = neon_yellow;
    s.uiHiliteColor2 = make_color(200, 120, 0);
    s.uiUpdateLabel = &value;
    s.uiControlName = "deposit";
    s.uiEventObject = desk;
    return {&s, {}, true};
}

// Square corners, a slow slide and a quick blink, each going down and up again.
Shown gauge_options(Cell& c) {
    // Three gauges with four gaps of 10 fill the cell: one at each edge and two between, which is
    // where the 40 comes from. A cell 790 wide gives each 250.
    const double w = (c.w - 40) / 3;
    std::vector<Ui_Ref> made;
    for (int k = 0; k < 3; ++k) {
        auto& g = c.rt().create<ui_gauge>(c.x + 10 + k * (w + 10), c.y + (c.h - 20) / 2, c.engine);
        g.set_size(w, 20);
        // Each gauge changes one option and gets the plain value for the other two, so a
        // difference on the screen comes from that option alone.
        g.uiDrawSquare = k == 0 ? 1 : 0;
        g.uiAniSpeed = k == 1 ? 0.4 : 1;
        g.uiBarFlash = k == 2 ? 4 : 15;
        g.uiBackColor = ink;
        g.uiBorderColor = k == 0 ? neon_green : purple;
        made.emplace_back(&g);
    }
    auto frame = std::make_shared<int>(0);
    // The references are copied into the hold, since the vector itself ends with the builder.
    return {made[0].get(), [made, frame] {
                // A cycle of 240 frames: down to 8 at the start, up to 90 at 120. The slow gauge
                // gets the same half cycle as the others to finish its slide.
                int f = (*frame)++ % 240;
                for (const Ui_Ref& r : made) {
                    auto* g = static_cast<ui_gauge*>(r.get());
                    if (g && f == 0) g->uiSetValue = 8;
                    if (g && f == 120) g->uiSetValue = 90;
                }
            },
            true};
}

// --- Lettering: counting, animated text, bubbles ---

Shown counting_labels(Cell& c) {
    auto& up = c.rt().create<ui_label_score>(c.x + 10, c.y + 4, c.engine);
    up.set_size(260, c.h - 8);
    up.uiFont = 28;
    up.uiTextColor = neon_yellow;
    up.uiDrawOutlines = 1;
    up.uiBackColor2 = deep_purple;
    // Counting from 0 to 20000 takes 80 steps of 250.
    up.uiScoreInc = 250;
    up.uiEffectAbove = 0;
    up.uiEffectColor = neon_yellow;
    up.uiPulse = 0.08;
    up.uiAnimated = 1;
    auto& down = c.rt().create<ui_label_score>(c.x + 300, c.y + 4, c.engine);
    down.set_size(260, c.h - 8);
    down.uiFont = 22;
    down.uiTextColor = neon_green;
    // A fractional step for the label with one decimal: the 86.1 between 12.5 and 98.6 takes about
    // 58 steps.
    down.uiScoreInc = 1.5;
    down.uiScoreLength = 6;
    down.uiScoreDec = 1;
    down.uiEffectBelow = 0;
    down.uiEffectColor = neon_green;
    Ui_Ref up_ref(&up), down_ref(&down);
    auto frame = std::make_shared<int>(0);
    return {&up, [up_ref, down_ref, frame] {
                // Both labels turn round every 150 frames, starting with the first call.
                int f = (*frame)++ % 150;
                auto* u = static_cast<ui_label_score*>(up_ref.get());
                auto* d = static_cast<ui_label_score*>(down_ref.get());
                // The choice looks at the target and not at the number on show, so the direction
                // changes even if the count has not arrived yet. The test at 10000 only has to
                // tell 0 from 20000.
                if (u && f == 0) u->uiSetScore = u->target() < 10000 ? 20000 : 0;
                if (d && f == 0) d->uiSetScore = d->target() > 50 ? 12.5 : 98.6;
            },
            true};
}

// Sets place, size, font and text but starts nothing. The builders add their effects and then set
// `uiAnimated`, apart from the typewriters, whose hold does it.
ui_textani& gallery_text(Cell& c, double x, double w, const std::string& text, Color col) {
    auto& t = c.rt().create<ui_textani>(x, c.y + 4, c.engine);
    t.set_size(w, c.h - 8);
    t.uiFont = 20;
    t.uiTextColor = col;
    t.uiTextValue = text;
    return t;
}

Shown text_effects(Cell& c) {
    // Four margins of 5 make up the 20. They stand before, between and after the three texts,
    // which is why the x offsets below grow by 5 as well as by the width.
    const double w = (c.w - 20) / 3;
    auto& all = gallery_text(c, c.x + 5, w, "All alike", neon_yellow);
    all.uiWobble = 3;
    all.uiWobbleSpeed = 0.4;
    all.uiPulse = 0.15;
    auto& alt = gallery_text(c, c.x + 10 + w, w, "Every other one", neon_green);
    alt.uiTextEffect = 1;
    alt.uiWobble = 12;
    alt.uiPulse = 0.25;
    alt.uiFading = 0.5;
    auto& words = gallery_text(c, c.x + 15 + 2 * w, w, "Word by word by word", neon_pink);
    words.uiTextEffect = 2;
    words.uiWobble = 10;
    words.uiPulse = 0.2;
    words.uiPulseSpeed = 0.02;
    // Started together and last, when each text has its effect and amounts.
    for (ui_textani* t : {&all, &alt, &words}) t->uiAnimated = 1;
    return {&all, {}, true};
}

Shown typewriters(Cell& c) {
    const double w = (c.w - 15) / 2;
    // No typing speed is set here, so this text shows the control's own speed, while the other one
    // asks for 40.
    auto& slow = gallery_text(c, c.x + 5, w, "Three a second...", neon_yellow);
    slow.uiTextEffect = 3;
    slow.uiAlignAni = 0;
    auto& fast = gallery_text(c, c.x + 10 + w, w, "Forty a second, faster than the frames", neon_green);
    fast.uiFont = 16;
    fast.uiTextEffect = 3;
    // Frames come about 30 a second, so at 40 some frames have to add more than one letter.
    fast.uiTypeSpeed = 40;
    fast.uiAlignAni = 0;
    Ui_Ref slow_ref(&slow), fast_ref(&fast);
    auto frame = std::make_shared<int>(0);
    return {&slow, [slow_ref, fast_ref, frame] {
                // Typed again every ten seconds.
                if ((*frame)++ % 300 != 0) return;
                // Setting the flag starts the typing from the first letter. It also happens on the
                // first call, when the count is 0, so the builder does not have to start the texts
                // itself.
                for (const Ui_Ref& r : {slow_ref, fast_ref})
                    if (ui_defaults* t = r.get()) t->uiAnimated = 1;
            },
            true};
}

Shown path_texts(Cell& c) {
    // A loop round a block, and a winding road that loses a letter every time it reaches its end.
    auto& loop = gallery_text(c, c.x + 20, 260, "around the block, around the block, ", neon_yellow);
    // A smaller font than gallery_text gives, set after it, for a sentence that has to run round
    // the block.
    loop.uiFont = 15;
    // Points are measured from the text's own corner. The closing flag joins the last point to the
    // first, so four corners make the whole block; in a cell 96 high its lower side lies at 78.
    loop.uiPath = Path{{{0, 10}, {250, 10}, {250, c.h - 18}, {0, c.h - 18}}, true};
    loop.uiPathSpeed = 1.5;
    auto& road = gallery_text(c, c.x + 320, c.w - 340, "Highway 101 northbound", neon_green);
    road.uiFont = 18;
    const double rw = c.w - 350, rh = c.h - 30;
    // The bends are fractions of the road's width and height, so it keeps its shape when the cell
    // changes. The road is left open, which gives it an end where letters can drop.
    road.uiPath = Path{{{0, rh}, {rw * 0.25, 15}, {rw * 0.5, rh * 0.7}, {rw * 0.75, 10}, {rw, rh * 0.5}}, false};
    road.uiPathSpeed = -3;
    Ui_Ref road_ref(&road);
    for (ui_textani* t : {&loop, &road}) t->uiAnimated = 1;
    return {&loop, [road_ref] {
                // Only the road needs looking after. The loop is closed and keeps going once
                // started.
                auto* r = static_cast<ui_textani*>(road_ref.get());
                if (r && !r->moving()) r->uiAnimated = 1;  // every letter dropped: the trip starts again
            },
            true};
}

// Bubbles in each direction from the points their tails touch, a plain box, and one that a release closes and
// that comes back.
Shown bubbles(Cell& c) {
    const double mid = c.y + c.h / 2, w = 150;
    struct Placed {
        double x;
        const char* says;
    } placed[] = {{c.x + 20, "Up and right"}, {c.x + 20, "Down and right"}, {c.x + 360, "Down and left"},
                  {c.x + 360, "Up and left"}};
    ui_bubble* first = nullptr;
    for (int d = 0; d < 4; ++d) {
        // The loop index is also the direction handed to the bubble, so the order of the table
        // above has to match the order of directions. Each tail touches the middle line of the
        // row.
        ui_bubble& b = bubble(c.engine, placed[d].x, mid, placed[d].says, w, d, 0);
        // These four stay on the page: a press does not close them, and they appear without
        // popping up. The live bubble below keeps what `bubble` gave it, so it can be closed.
        b.uiKillPress = 0;
        b.uiPopUp = 0;
        if (!first) first = &b;
    }
    // Made directly and not through `bubble`, so width, position, font and lifetime have to be set
    // by hand.
    auto& plain = c.rt().create<ui_bubble>(c.x + 400, mid, c.engine);
    plain.uiBubbleWidth = 150;
    plain.uiBubblePos = 1;
    plain.uiAutoDestroy = 0;
    plain.uiKillPress = 0;
    plain.uiFont = 14;
    plain.uiTextValue = "A plain box, no picture";
    auto live = std::make_shared<Ui_Ref>();
    auto since = std::make_shared<int>(30);  // the first comes at once
    // The hold makes new bubbles long after the builder has returned, so it keeps the engine's
    // address and plain numbers and does not reach through the cell.
    Engine* e = &c.engine;
    const double lx = c.x + c.w - 10, ly = mid - 4;
    return {first, [e, live, since, lx, ly] {
                // While the bubble exists the count stands still; waiting begins only when the
                // reference turns null.
                if (live->get()) return;
                // Gone (a release closed it): back a second later.
                if ((*since)++ < 30) return;
                *since = 0;
                *live = Ui_Ref(&bubble(*e, lx, ly, "Release me, I come back", 160, 3, 0));
            },
            true};
}

// --- Keyboard ---

Shown keyboard_over_fields(Cell& c) {
    struct Field {
        const char* label;
        const char* text;
        double top;
    };
    // The tops are offsets in the row, which is 470 high. The third field at 420 is placed low on
    // purpose, so that the board covers it and has to push it up.
    const Field fields[] = {{"Name", "Lefty Malone", 10}, {"City", "Eureka", 70}, {"Note", "", 420}};
    int order = 1;
    for (const Field& f : fields) {
        auto& b = c.rt().create<ui_editbox>(c.x + 90, c.y + f.top, c.engine);
        b.set_size(360, 40);
        b.uiFont = 18;
        b.uiRadiusX = b.uiRadiusY = 10;
        night_edit(b);
        b.uiLabelTextColor = neon_green;
        b.uiTextLabel = f.label;
        b.uiTextValue = f.text;
        // The fields get 1, 2 and 3 in table order, which is the way Tab and Enter walk through
        // them.
        b.uiTabOrder = order++;
        b.uiControlName = f.label;
    }
    auto& hint = c.rt().create<ui_label>(c.x + 480, c.y + 10, c.engine);
    hint.set_size(260, 140);
    hint.uiFont = 13;
    hint.uiTextColor = text_dim;
    hint.uiTextValue =
        "Press a field and the keyboard slides in; the low field is pushed up above it. Shift once for a "
        "capital, twice quickly to lock them; ?123 for symbols. Tab and Enter go to the next field.";
    // The board gets neither place nor size from the cell. It is returned as the scene's control,
    // with the fields and the hint standing beside it.
    auto& k = c.rt().create<ui_keyboard>(0, 0, c.engine);
    k.uiBackColor = make_color(74, 52, 138);
    k.uiBackColor2 = make_color(24, 18, 58);
    // Equal pairs of colours make flat keys, here and for the special keys below, while the board
    // itself blends two.
    k.uiKeyBackColor = k.uiKeyBackColor2 = make_color(205, 205, 222);
    k.uiKeyTextColor = ink;
    k.uiKeyDownColor = neon_yellow;
    k.uiSKeyBackColor = k.uiSKeyBackColor2 = make_color(60, 44, 110);
    k.uiSKeyTextColor = neon_yellow;
    k.uiSKeyDownColor = make_color(0, 140, 120);
    k.uiEventObject = desk;
    k.uiControlName = "keyboard";
    return {&k, {}, true};
}

// --- Animation ---

ui_button_ani& effect_button(Cell& c, int slot, const std::string& caption) {
    // Slots are 150 apart and a button is 124 wide, so 26 units stay free between two. The fifth
    // slot starts at 620 and ends at 744.
    auto& b = c.rt().create<ui_button_ani>(c.x + 20 + slot * 150, c.y + (c.h - 44) / 2, c.engine);
    b.set_size(124, 44);
    night_plate(b);
    b.uiTextValue = caption;
    return b;
}

Shown looping_effects(Cell& c) {
    auto& w = effect_button(c, 0, "wobble");
    w.uiWobble = 8;
    auto& p = effect_button(c, 1, "pulse");
    p.uiPulse = 0.12;
    auto& f = effect_button(c, 2, "fading");
    f.uiFading = 0.6;
    auto& g = effect_button(c, 3, "glow");
    g.uiGlowing = 0.8;
    auto& s = effect_button(c, 4, "sparkle");
    s.uiSparkle = 10;
    // Each button has just one effect, and they start together once the amounts are set.
    for (ui_button_ani* b : {&w, &p, &f, &g, &s}) b->uiAnimated = 1;
    return {&w, {}, true};
}

Shown hover_modes(Cell& c) {
    const char* names[] = {"tint", "shrink", "glow"};
    ui_button_ani* first = nullptr;
    // One hold for each held button; the returned hold runs them in turn, since a row can give
    // back only one.
    std::vector<std::function<void()>> holds;
    for (int m = 1; m <= 3; ++m) {
        // Each mode twice: held in its hover, and live for the pointer.
        for (int held = 1; held >= 0; --held) {
            // Made in slot 0 for its looks and then moved, because six buttons do not fit at the
            // usual spacing of 150.
            auto& b = effect_button(c, 0, std::string(names[m - 1]) + (held ? " (held)" : ""));
            // The held and the live button of a mode stand side by side, 124 apart: mode 2 live is
            // place 3 and starts at 392. The starting x is moved along with the current one, so
            // the two do not disagree.
            b.x = b.xstart = c.x + 20 + ((m - 1) * 2 + (1 - held)) * 124;
            b.set_size(112, 44);
            b.uiHoverMode = m;
            b.uiFont = 13;
            if (held) {
                std::function<void()> h;
                // A wide row has no look of its own to hold, so the hover is asked for by hand.
                // `h` has to be filled here, because calling an empty std::function throws.
                standard_hold(b, Look::hovered, h);
                holds.push_back(std::move(h));
            }
            if (!first) first = &b;
        }
    }
    // The holds are copied into the lambda, as the vector ends with the builder.
    return {first, [holds] {
                for (const auto& h : holds) h();
            },
            true};
}

Shown pops_and_moves(Cell& c) {
    auto& pop = effect_button(c, 0, "pop");
    auto& move = effect_button(c, 1, "move");
    // The move lasts 40 and a new one is ordered every 45 frames, so each is finished before the
    // next begins.
    move.uiEaseMoveDur = 40;
    Ui_Ref pop_ref(&pop), move_ref(&move);
    auto frame = std::make_shared<int>(0);
    // Home is the second slot, 170 in. The far place leaves 36 units between the 124 wide button
    // and the cell's right edge.
    const double home = move.x, away = c.x + c.w - 160;
    return {&pop, [pop_ref, move_ref, frame, home, away] {
                // In each 90 frames the first button pops up at 0 and down at 60, which leaves it
                // away for the last 30. The move is ordered at 0 and at 45.
                int f = (*frame)++ % 90;
                if (ui_defaults* p = pop_ref.get()) {
                    if (f == 0) p->uiPopUp = 1;
                    if (f == 60) p->uiPopDown = 1;
                }
                if (ui_defaults* m = move_ref.get(); m && f % 45 == 0) {
                    // The next place is chosen by where the button stands, not by a flag. The
                    // tolerance of 2 allows for an eased move that ends slightly off home.
                    m->uiMoveX = std::fabs(m->x - home) < 2 ? away : home;
                    m->uiMoveY = m->y;
                    // Set after both coordinates, so the move starts with its goal complete. The y
                    // is the button's own, which keeps it in its row.
                    m->uiAniMove = 1;
                }
            },
            true};
}

}  // namespace

// Changes colours only. Font, caption and owner are left to the caller, so it can be laid over a
// list that already has them.
void night_list_look(List_Base& l) {
    using namespace ui_palette;
    l.uiBackColor = navy;
    l.uiTextColor = neon_yellow;
    l.uiBorderBackColor = purple;
    l.uiBorderColor = c_white;
    l.uiHiliteBackColor = make_color(0, 90, 200);
    l.uiHiliteBackColor2 = deep_purple;
    l.uiScrollColor = neon_green;
}

// The table is built at the first call and kept until the program ends, so the reference and the
// rows in it stay valid.
const std::vector<Gallery_Row>& gallery_rows() {
    using enum Look;
    // As bits, `button` is 1 + 2 + 4 + 8 = 15, `still` is 1 + 8 = 9 and `picked` is 1 + 4 + 8 =
    // 13. The memo row's `picked & still` is therefore 9, the same two looks as `still`.
    const Looks button = only(normal, hovered, pressed, disabled), still = only(normal, disabled),
                picked = only(normal, pressed, disabled);
    // Each entry gives page, title, note, height, looks and builder in that order. Rows of one
    // page stand together, and a page takes its place from its first row. The heights are tied to
    // the offsets in the builders, so a lower row may cut its scene.
    static const std::vector<Gallery_Row> rows = {
        {"Buttons", "ui_button", "starts a new game on release", 56, only(normal, pressed, disabled), new_game_button},
        {"Buttons", "ui_button_ani", "reports to its owner", 56, button, animated_button},
        {"Buttons", "toggle", "pressed column: latched", 56, button, toggle_button},
        {"Buttons", "keyboard key", "magnified key top while held", 130, button, touch_key},
        {"Buttons", "ui_image", "a picture that clicks", 70, still, image_control},
        {"Buttons", "Screen_Button", "focused column: the selected picture", 56, only(normal, pressed, focused),
         screen_button},

        {"Text", "ui_label", "wraps what does not fit", 64, still, wrapped_label},
        {"Text", "ui_Label_Cash", "outlined", 44, still, cash_label},
        {"Text", "one-line labels", "splash, quotation, region switch", 52, wide_row, one_line_labels},
        {"Text", "ui_textbox", "a press opens the text box", 44, still, text_box},
        {"Text", "password", "ten stars at least", 44, still, password_box},
        {"Text", "ui_textbox_Playername", "the title's name box", 44, still, player_name_box},
        {"Text", "ui_editbox", "typed into; the normal one is live", 44, only(normal, disabled, focused),
         plain_edit_box},
        {"Text", "ui_editbox, password", "a star for each character", 44, only(normal, disabled, focused),
         password_edit_box},

        {"Lists", "ui_listbox", "pressed column: a row picked", 118, picked, plain_list},
        {"Lists", "memo", "a text wrapped into rows", 118, picked & still, memo_box},
        {"Lists", "ui_listbox_ext_Diner", "rows drawn by a routine", 118, picked, extended_list},
        {"Lists", "ui_listbox_horz", "cells with pictures", 100, picked, horizontal_list},

        {"Choices", "ui_checkbox", "pressed column: checked", 40, picked, check_box},
        {"Choices", "ui_checkgroup", "one choice; pressed: another", 112, picked, one_choice_group},
        {"Choices", "several choices", "pressed column: all checked", 112, picked, several_choice_group},
        {"Choices", "ui_combobox", "pressed column: the list open", 50, picked, combo_box},

        {"Panels", "ui_panel", "disabled: so are its children", 90, only(normal, disabled), panel_with_children},
        {"Panels", "modal, picture, outline", "the toggle makes its panel modal", 84, wide_row,
         modal_and_picture_panels},
        {"Panels", "ui_swipe", "an invisible detector", 40, wide_row, swipe_pad},
        {"Values", "ui_slider", "the normal one is live; pressed: the maximum", 52, picked, slider},
        {"Values", "ui_gauge", "by level: green, yellow, red and blinking", 80, wide_row, gauges},
        {"Values", "a range of money", "0 to 10,000 by 500, told to the status line", 44, wide_row, wide_slider},
        {"Values", "gauge options", "square corners, a slow slide, a quick blink", 44, wide_row, gauge_options},

        {"Lettering", "ui_label_score", "counts to a new value, with sparks", 56, wide_row, counting_labels},
        {"Lettering", "ui_textani", "effects 0, 1 and 2", 52, wide_row, text_effects},
        {"Lettering", "typewriter", "at 3 and at 40 characters a second", 44, wide_row, typewriters},
        {"Lettering", "along a path", "a closed loop; a road that drops a letter a lap", 96, wide_row,
         path_texts},
        {"Lettering", "ui_bubble", "four directions, a plain box, one a release closes", 200, wide_row,
         bubbles},

        {"Keyboard", "ui_keyboard", "over three edit boxes; the last lies under the board", 470, wide_row,
         keyboard_over_fields},

        {"Animation", "looping effects", "uiAnimated with each effect", 70, wide_row, looping_effects},
        {"Animation", "hover modes", "point at the live ones", 70, wide_row, hover_modes},
        {"Animation", "pop and move", "pop up, pop down, eased move", 70, wide_row, pops_and_moves},
    };
    return rows;
}

}  // namespace zv::gallery
