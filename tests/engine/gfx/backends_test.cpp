/*
 * Runs a headless backend and an SDL backend through their event queue, canvas and sound. The SDL
 * tests push raw events into SDL's own queue, then poll the backend and compare the translated
 * events, turned into text, with the expected lines. Environment variables steer SDL while the
 * backend is being constructed, so a test has to set them before it makes the backend. Other
 * checks cover several backends living side by side, a display that cannot be opened, and
 * presenting in the middle of drawing.
 */
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <type_traits>
#include <variant>

#include "engine/backend/sdl/sdl_backend.h"
#include "gfx_fixture.h"

namespace zv::gfx_test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class Env_Guard {
  public:
    // A null value unsets the variable, which is not the same as setting it to an empty string.
    // The old value is copied before the change because setenv may invalidate the pointer getenv
    // returned.
    Env_Guard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is removed again instead of being left
    // behind with an empty value.
    ~Env_Guard() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // A copy would put the old value back a second time, at whatever moment that copy died.
    Env_Guard(const Env_Guard&) = delete;
    Env_Guard& operator=(const Env_Guard&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// Gives an event as one short line, so a failed comparison prints readable text. The branches are
// picked at compile time for the type held. The last branch takes whatever type the others did not
// name, so a newly added event type would also read as "fullscreen" until it gets its own branch.
std::string describe(const Event& e) {
    std::ostringstream os;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Ev_Pointer_Move>) os << "move " << v.x << " " << v.y;
            else if constexpr (std::is_same_v<T, Ev_Pointer_Down>) os << "down " << v.x << " " << v.y;
            else if constexpr (std::is_same_v<T, Ev_Pointer_Up>) os << "up " << v.x << " " << v.y;
            else if constexpr (std::is_same_v<T, Ev_Wheel>) os << "wheel " << v.dy;
            else if constexpr (std::is_same_v<T, Ev_Key_Down>)
                os << "key " << key_name(v.key) << (v.shift ? " shift" : "") << (v.alt ? " alt" : "")
                   << (v.repeat ? " repeat" : "");
            else if constexpr (std::is_same_v<T, Ev_Key_Up>) os << "release " << key_name(v.key);
            else if constexpr (std::is_same_v<T, Ev_Text>) os << "text " << v.text;
            else if constexpr (std::is_same_v<T, Ev_Quit>) os << "quit";
            else os << "fullscreen";
        },
        e);
    return os.str();
}

std::vector<std::string> describe(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(describe(e));
    return out;
}

TEST(GfxHeadless, NeedsNoDisplayAndQueuesEventsInOrder) {
    Env_Guard no_x("DISPLAY", nullptr), no_wayland("WAYLAND_DISPLAY", nullptr);
    // Compared before and after instead of with zero, since another test in the same process may
    // have left SDL's video running.
    Uint32 video_before = SDL_WasInit(SDL_INIT_VIDEO);
    Headless_Backend b(std::make_unique<Stub_Sound>());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), video_before);
    EXPECT_TRUE(b.sdl_canvas().ok());
    EXPECT_FALSE(b.has_window());
    EXPECT_EQ(b.canvas().width(), screen_width);
    EXPECT_EQ(b.canvas().height(), screen_height);
    EXPECT_FALSE(b.sound().available());

    // Polling hands over the queued events and empties the queue, so the poll straight after the
    // first full one finds nothing.
    EXPECT_TRUE(b.poll_events().empty());
    b.push_event(Ev_Pointer_Move{10, 20});
    b.push_event(Ev_Pointer_Down{10, 20});
    b.push_event(Ev_Text{"a"});
    b.push_event(Ev_Quit{});
    EXPECT_EQ(describe(b.poll_events()), (std::vector<std::string>{"move 10 20", "down 10 20", "text a", "quit"}));
    EXPECT_TRUE(b.poll_events().empty());

    b.present(Image{});
    b.wait_frame();
    b.set_fullscreen(true);
    EXPECT_TRUE(b.fullscreen());
}

TEST(GfxHeadless, WithoutASoundDeviceStaysSilent) {
    // With a null device the sound calls must still be usable: a load is accepted, and what play
    // returns counts as not playing.
    Headless_Backend b(nullptr);
    EXPECT_FALSE(b.sound().available());
    b.sound().load(1, Sound_Buffer{});
    EXPECT_FALSE(b.sound().playing(b.sound().play(1, false, 0)));
}

TEST(GfxHeadless, SeveralAtOnceDrawApart) {
    // Both are alive while the drawing alternates between them. With a shared renderer or target
    // the second clear would turn the first one's corner blue. The letters start at (10, 10),
    // clear of the corner pixel that is read.
    Headless_Backend a(std::make_unique<Stub_Sound>()), b(std::make_unique<Stub_Sound>());
    a.canvas().clear(c_red);
    b.canvas().clear(c_blue);
    a.canvas().text(10, 10, "A", Text_Style{});
    b.canvas().text(10, 10, "B", Text_Style{});
    EXPECT_EQ(a.canvas().read_screen()[0].r, 255);
    EXPECT_EQ(b.canvas().read_screen()[0].b, 255);
}

TEST(GfxSdlBackend, NoDisplayIsAnErrorNotACrash) {
    // No SDL driver has this name, so opening the video fails. The guard stands before the backend
    // because the name is read during construction.
    Env_Guard driver("SDL_VIDEODRIVER", "zorvane-no-such-driver");
    Sdl_Backend b(std::make_unique<Stub_Sound>());
    EXPECT_FALSE(b.ok());
    EXPECT_NE(b.error().find("display"), std::string::npos) << b.error();
    EXPECT_FALSE(b.has_window());
    // Whatever holds the canvas can still draw and read it.
    b.canvas().clear(c_green);
    EXPECT_EQ(b.canvas().read_screen()[0].g, 255);
    EXPECT_TRUE(b.poll_events().empty());
    b.present(Image{});
}

class GfxSdlEvents : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the dummy driver is chosen before the backend
    // opens its window.
    GfxSdlEvents() : driver_("SDL_VIDEODRIVER", "dummy"), backend(std::make_unique<Stub_Sound>()) {
        backend.poll_events();  // whatever the window system said on opening
    }

    static void mouse_motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // The default which of 0 stands for an ordinary mouse. SDL_TOUCH_MOUSEID marks the mouse
    // events SDL makes up from a touch.
    static void mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, so 0.5 is the middle.
    static void finger(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static void wheel(int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    }

    // Keep this above backend: it must be set before the backend starts and restored after the
    // backend is gone.
    Env_Guard driver_;
    Sdl_Backend backend;
};

TEST_F(GfxSdlEvents, TranslatesPointerKeysAndWindowEvents) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    EXPECT_TRUE(backend.has_window());

    mouse_motion(100, 200);
    mouse_motion(-50, 9999);  // in a letterbox bar: pulled onto the screen's edge
    mouse_motion(-60, 9000);  // the same clamped spot: no news
    mouse_button(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN);
    mouse_button(SDL_MOUSEBUTTONDOWN, 300, 300);  // the same tap again from the window system
    mouse_button(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT);
    finger(SDL_FINGERUP);
    mouse_button(SDL_MOUSEBUTTONUP, 310, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouse_button(SDL_MOUSEBUTTONUP, 310, 300);
    wheel(2, SDL_MOUSEWHEEL_NORMAL);
    wheel(1, SDL_MOUSEWHEEL_FLIPPED);
    key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LSHIFT);
    key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LSHIFT, 1);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a, KMOD_RALT);
    key(SDL_KEYDOWN, SDLK_KP_ENTER);
    key(SDL_KEYDOWN, SDLK_PAGEDOWN);

    // The move to (-50, 9999) is clamped to (0, 639), and the next one clamps to the same place
    // and is dropped. A press or release away from the last position gives a move first, then the
    // button. The touch gives one down and one up although it arrives as mouse and finger events,
    // and the right button gives nothing. A flipped wheel changes sign, so 1 becomes -1.
    std::vector<std::string> want = {
        "move 100 200", "move 0 639", "move 300 300", "down 300 300", "move 310 300", "up 310 300",
        "wheel 2", "wheel -1", "key Escape shift", "key Escape shift repeat", "release Escape",
        "key Other alt", "key Enter", "key PageDown",
    };
    EXPECT_EQ(describe(backend.poll_events()), want);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xc3\xa9");
    SDL_PushEvent(&text);
    // F11 and Alt+Enter each toggle once. Two toggles cancel out, so the state must end as it
    // began, and neither the held F11 nor the key releases add an event.
    bool was_full = backend.fullscreen();
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_F11, 0, 1);  // held: one toggle only
    key(SDL_KEYUP, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(describe(backend.poll_events()),
              (std::vector<std::string>{"text \xc3\xa9", "fullscreen", "fullscreen", "quit"}));
    EXPECT_EQ(backend.fullscreen(), was_full);
}

TEST_F(GfxSdlEvents, PresentsTheScreenAndKeepsDrawingIntoTheCurrentTarget) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    Canvas& c = backend.canvas();
    Surface s = c.make_surface(10, 10);
    c.clear(c_red);
    c.set_clip(Rect{0, 0, 5, 5});
    // Presenting has to put back the target and the clip. The blue rect then covers x 0 to 4 of
    // the first row, while pixel 10 keeps the red from the clear.
    backend.present(s.image());
    c.rect(0, 0, 960, 640, c_blue);
    auto px = c.read_screen();
    EXPECT_EQ(px[0].b, 255);
    EXPECT_EQ(px[10].r, 255);  // still clipped after presenting
    backend.wait_frame();
    backend.wait_frame();
}

}  // namespace
}  // namespace zv::gfx_test
