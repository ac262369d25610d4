/*
 * Checks what the controls share and how they refer to one another: the engine's toolkit with its
 * named routines, and references that notice a control's destruction. Two further tests press and
 * release an animated button and an image, and compare what is drawn and which owner is called.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

TEST_F(Ui_Test, OneToolkitPerEngineThatOutlivesAScreen) {
    engine.runtime.add_screen("other", [](Runtime&) {});
    // Holding the pointer keeps this toolkit alive, so a replacement could not reuse its address
    // and pass the comparisons below.
    auto tk = ui_toolkit(engine);
    EXPECT_EQ(ui_toolkit(engine), tk);
    tk->routines.add_action("Ping", [] {});
    auto& b = make<ui_button>(0, 0);
    EXPECT_EQ(&b.toolkit(), tk.get());

    engine.runtime.goto_screen("other");
    frames();
    EXPECT_EQ(ui_toolkit(engine), tk);
    EXPECT_NE(tk->routines.action("Ping"), nullptr);
}

TEST_F(Ui_Test, TheInstalledToolkitKeepsItsRoutinesOverAProgramRestart) {
    auto mine = std::make_shared<Ui_Toolkit>(engine.canvas);
    mine->routines.add_action("New_Game", [] {});
    install_ui_toolkit(engine, mine);
    EXPECT_EQ(ui_toolkit(engine), mine);
    // The pointer alone would not show a toolkit that was kept but emptied, so the registered
    // action is looked up again too.
    engine.runtime.restart_program();
    frames();
    EXPECT_EQ(ui_toolkit(engine), mine);
    EXPECT_NE(ui_toolkit(engine)->routines.action("New_Game"), nullptr);
}

TEST(Ui_Routines, ANameNobodyRegisteredFindsNothing) {
    Ui_Routines r;
    r.add_sound("Click", [](int) {});
    EXPECT_NE(r.sound("Click"), nullptr);
    EXPECT_EQ(r.sound("click"), nullptr);
    EXPECT_EQ(r.sound(""), nullptr);
    EXPECT_EQ(r.ext_line_draw("Click"), nullptr);  // each kind of routine has its own names
    // An empty function reads the same as a missing name, so one null check covers both.
    r.add_sound("Empty", nullptr);
    EXPECT_EQ(r.sound("Empty"), nullptr);
}

TEST_F(Ui_Test, AReferenceToADestroyedControlReadsEmpty) {
    auto& b = make<ui_button>(0, 0);
    Ui_Ref ref = &b;
    Owner_Ref owner_ref = &b;
    EXPECT_EQ(ref.get(), &b);
    EXPECT_EQ(owner_ref.get(engine.runtime), &b);
    // From here only the two references are read; b itself dangles once the frame has ended.
    b.destroy();
    EXPECT_FALSE(ref);  // at once, though the runtime frees it only at the end of the frame
    EXPECT_EQ(owner_ref.get(engine.runtime), nullptr);
    frames();
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Ui_Test, AnAnimatedButtonShowsAKeyTopWhileHeldDown) {
    auto& key = make<ui_button_ani>(200, 300);
    key.set_size(60, 50);
    key.uiTextValue = "Q";
    key.uiTouchKey = 1;
    down(230, 320);
    bool top = false;
    // The key top is 5 wider than the key on each side (200 - 5 to 260 + 5) and 70 high, its
    // bottom edge resting on the key's top at y 300.
    for (const auto& s : drawn().shapes)
        top = top || (s.what == "round_rect" && s.color == key.uiDownColor && s.x1 == 195 && s.x2 == 265 &&
                      s.y1 == 230 && s.y2 == 300);
    EXPECT_TRUE(top);
    int big = 0;
    // Only the enlarged letter counts, so a "Q" drawn at another scale does not upset the total.
    for (const auto& t : drawn().drawn_texts) big += t.text == "Q" && t.style.xscale == 1.5;
    EXPECT_EQ(big, 1);
    up(230, 320);
    frames();
    for (const auto& s : drawn().shapes) EXPECT_FALSE(s.y2 == 300 && s.y1 == 230);
}

TEST_F(Ui_Test, AnImageControlHasNoPlateNoPressedLookAndReportsReleases) {
    auto& boss = owner();
    auto& im = make<ui_image>(100, 100);
    // The owner is found by its kind, which is the name owner() gives by default.
    im.uiEventObject = "Test_Owner";
    im.uiEventNum = 1;
    EXPECT_EQ(im.uiHoverMode, 0);
    down(120, 120);
    EXPECT_FALSE(im.pressed_look());
    EXPECT_TRUE(drawn().shapes.empty());
    up(120, 120);
    frames();
    // One call for the whole press and release; a control that reported both would leave two.
    ASSERT_EQ(boss.calls.size(), 1u);
    EXPECT_EQ(boss.calls[0].caller, &im);
}

}  // namespace
}  // namespace zv
