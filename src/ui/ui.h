#pragma once
// The whole toolkit. A screen places a control and then sets its properties:
//
//     auto& list = rt.create<ui_listbox_ext_Diner>(40, 120, engine);
//     list.set_size(420, 300);
//     list.uiCustomDrawScript = "Products_listbox_drawlist";
//     list.uiEventObject = "Obj_Market";  // its live instances hear user handler uiEventNum on a pick
//
// and the game registers the routines that controls name, once per program start:
//
//     ui_toolkit(engine)->routines.add_ext_line_draw("Products_listbox_drawlist", draw_row);
//     ui_toolkit(engine)->routines.add_action("New_Game", [&] { New_Game(game); });
#include "ui/ease.h"
#include "ui/ui_ani_control.h"
#include "ui/ui_bubble.h"
#include "ui/ui_button.h"
#include "ui/ui_checkbox.h"
#include "ui/ui_checkgroup.h"
#include "ui/ui_defaults.h"
#include "ui/ui_editbox.h"
#include "ui/ui_gauge.h"
#include "ui/ui_image.h"
#include "ui/ui_images.h"
#include "ui/ui_keyboard.h"
#include "ui/ui_label.h"
#include "ui/ui_label_score.h"
#include "ui/ui_listbox.h"
#include "ui/ui_listbox_ext_diner.h"
#include "ui/ui_listbox_horz.h"
#include "ui/ui_panel.h"
#include "ui/ui_particle.h"
#include "ui/ui_routines.h"
#include "ui/ui_slider.h"
#include "ui/ui_swipe.h"
#include "ui/ui_text.h"
#include "ui/ui_textani.h"
#include "ui/ui_toolkit.h"
