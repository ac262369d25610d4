#pragma once
// The buttons and figures of the surplus store and the car lot (the location screens place the
// "Store" and "Car Lot" buttons that lead here). The trade buttons act on the counter of the
// screen they are on, so one kind serves the clothing, the weapons and the lot.
#include <string>
#include <string_view>

#include "services/street.h"
#include "ui/screen_button.h"
#include "ui/ui_refs.h"

namespace zv {

class Game;

// "Threads" on the weapons screen.
class But_Store_Threads : public Screen_Button {
  public:
    But_Store_Threads(Game& g, const Image& strip);

  protected:
    void released() override;
    Game& g_;
};

// "Weapons" on the clothing screen: the door with the keypad.
class But_Store_Weapons : public Screen_Button {
  public:
    But_Store_Weapons(Game& g, const Image& strip);

  protected:
    void released() override;
    Game& g_;
};

class But_Store_Buy : public Screen_Button {
  public:
    But_Store_Buy(Game& g, const Image& strip);

  protected:
    void released() override;
    Game& g_;
};

// "Return" on the clothing screen, "Sell Back" on the weapons screen, "Trade In" on the lot.
class But_Store_Return : public Screen_Button {
  public:
    But_Store_Return(Game& g, const Image& strip, std::string caption);

  protected:
    void released() override;
    Game& g_;
};

class But_Store_Toss : public Screen_Button {
  public:
    But_Store_Toss(Game& g, const Image& strip);

  protected:
    void released() override;
    Game& g_;
};

// The store's owner; a click on her starts her chatter.
class Granny : public Instance {
  public:
    Granny(Game& g, const Image& figure);
    void on_release() override;

  private:
    Game& g_;
};

// The lot's salesman: his greeting shows in `label` while the pointer is over him; a click gets his answer.
class Salesman : public Instance {
  public:
    Salesman(Game& g, const Image& figure, ui_defaults* label);
    void on_enter() override;
    void on_leave() override;
    void on_release() override;

  private:
    Game& g_;
    Ui_Ref label_;
};

// A picture of one vehicle of the strip that follows a number field every frame.
class Vehicle_Picture : public Instance {
  public:
    void on_step() override;

  protected:
    Vehicle_Picture(Game& g, const Image& strip, std::string_view kind);
    virtual double shown() const = 0;
    Game& g_;
};

// The vehicle in use (transport_id).
class Wheels : public Vehicle_Picture {
  public:
    Wheels(Game& g, const Image& strip);

  protected:
    double shown() const override;
};

// The vehicle of the line chosen last (itemIndex).
class Wheels_ForSale : public Vehicle_Picture {
  public:
    Wheels_ForSale(Game& g, const Image& strip);

  protected:
    double shown() const override;
};

}  // namespace zv
