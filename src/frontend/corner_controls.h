#pragma once
// The corner controls: Save, Help, Music and Quit, and the cash and stash labels. They are made once and
// live for the whole run; each screen shows or hides them as it opens.
#include <string>
#include <string_view>

#include "ui/screen_button.h"
#include "state/game_state.h"
#include "ui/ui_label.h"

namespace zv {

class Game;

inline constexpr int corner_button_size = 40;
inline constexpr int corner_frames = 4;

// The stash label: "STASH: 12/40 MAX".
class ui_Label_Stash : public ui_label {
  public:
    explicit ui_Label_Stash(Engine& engine);
};

// A corner button: frames 0 and 1 on most screens, 2 and 3 on the ATM and encounter screens. Its caption
// shows just above it, in yellow, only while the pointer is over it.
class Corner_Button : public Screen_Button {
  public:
    Corner_Button(Game& g, std::string_view kind, const Image& strip, std::string_view hover_caption,
                  double Game_State::*hover_flag);
    void on_step() override;
    void on_enter() override;
    void on_press() override;
    void on_hold() override;
    void on_leave() override;
    void on_release() override;
    void on_draw(Canvas& c) override;

  protected:
    // 0 on most screens, 2 on the ATM and encounter screens.
    int base_frame() const;
    void clear_hover();
    Game& g_;

  private:
    std::string_view hover_caption_;
    double Game_State::*hover_flag_;
};

class But_Save : public Corner_Button {
  public:
    But_Save(Game& g, const Image& strip);

  protected:
    void released() override;
};

class But_Quit : public Corner_Button {
  public:
    But_Quit(Game& g, const Image& strip);

  protected:
    void released() override;
};

// A corner button whose frame shows a state of its own rather than the pointer: pressing does not sink it
// and leaving does not reset it.
class Steady_Corner_Button : public Corner_Button {
  public:
    using Corner_Button::Corner_Button;
    void on_press() override {}
    void on_hold() override {}
    void on_leave() override { clear_hover(); }
};

// Goes to the help screen, remembering where to come back to; keeps its lit frame once pointed at.
class But_Help : public Steady_Corner_Button {
  public:
    But_Help(Game& g, const Image& strip);
    void on_step() override;

  protected:
    void released() override;

  private:
    bool lit_ = false;
};

// Frames 1 (on) and 0 (off); 3 and 2 on the ATM and encounter screens.
class But_Music : public Steady_Corner_Button {
  public:
    But_Music(Game& g, const Image& strip);
    void on_step() override;

  protected:
    void released() override;
};

// Makes the six controls once (they are persistent); later calls find them and do nothing.
void Ensure_Corner_Controls(Game& g);
// Shows all six (the location screens).
void Show_Corner_Controls(Game& g);
// "STASH: 12/40 MAX".
std::string stash_label_text(double stash, double pockets);

// Re-reads Tally.ini for both labels and makes the cash label the game's cash_label. False: the guard
// stopped it.
bool Refresh_Corner_Labels(Game& g);

}  // namespace zv
