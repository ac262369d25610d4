#include "engine/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>

#include "engine/backend/sdl/mute_sound_device.h"
#include "engine/backend/sdl/renderer_choice.h"

namespace zv {

namespace {

// A signal (Ctrl+C in a terminal, a shutdown) ends the program at once; SDL would have made it look like the
// window's close, which asks the player first.
std::atomic<bool> signalled{false};
extern "C" void on_end_signal(int) { signalled = true; }

// Left and right modifiers, and the two Enter keys, become one key each. A key without a name here
// is still reported, as Key::other.
Key key_of(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::enter;
        case SDLK_ESCAPE: return Key::escape;
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_TAB: return Key::tab;
        case SDLK_DELETE: return Key::del;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_UP: return Key::up;
        case SDLK_DOWN: return Key::down;
        case SDLK_HOME: return Key::home;
        case SDLK_END: return Key::end;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::ctrl;
        case SDLK_LALT:
        case SDLK_RALT: return Key::alt;
        case SDLK_SPACE: return Key::space;
        case SDLK_F11: return Key::f11;
        case SDLK_PAGEUP: return Key::page_up;
        case SDLK_PAGEDOWN: return Key::page_down;
        default: return Key::other;
    }
}

// The GL behind an "opengl..." renderer is one of Mesa's CPU rasterizers.
bool gl_without_a_gpu(SDL_Renderer* r) {
    // A renderer that is not GL, or one that will not name itself, counts as having a GPU and is
    // kept.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    using Get_String = const unsigned char* (*)(unsigned int);
    // Fetched through SDL, so GL need not be linked. glGetString answers only while a GL context
    // is current, which is why this is asked right after the renderer is made.
    auto get_string = reinterpret_cast<Get_String>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* raw = get_string ? get_string(0x1F01 /* GL_RENDERER */) : nullptr;
    return raw && drawn_by_the_cpu(reinterpret_cast<const char*>(raw));
}

bool is_fullscreen_toggle(const SDL_Keysym& k) {
    return k.sym == SDLK_F11 || ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT));
}

// The window icon, painted here like every other picture: a night-blue plate, a neon green ring and
// a yellow Z.
SDL_Surface* make_icon() {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Distance from a point to a line segment: t is how far along the segment the nearest point
    // lies, held to 0..1 so that the ends come out round. The segment must have a length, or the
    // division is by zero.
    auto seg_dist = [](double px, double py, double ax, double ay, double bx, double by) {
        double vx = bx - ax, vy = by - ay;
        double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        return std::hypot(px - ax - t * vx, py - ay - t * vy);
    };
    // Share of a pixel covered by a shape reaching `half` from its middle line, fading over one
    // pixel for smooth edges: with half = 2, a distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives
    // 0.
    auto cover = [](double d, double half) { return std::clamp(half + 0.5 - d, 0.0, 1.0); };
    for (int y = 0; y < n; ++y) {
        // Rows are found by pitch, which may be more than n * 4 bytes.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < n; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double r = std::hypot(px - 32, py - 32);
            double t = py / n;
            double cr = 20 + 50 * t, cg = 10 + 10 * t, cb = 60 + 40 * t;  // navy to purple
            double plate = cover(r, 30);
            // Centred on radius 27 and reaching 2 to each side, so the ring lies between 25 and
            // 29, inside the plate's 30.
            double ring = cover(std::fabs(r - 27), 2);
            cr += (57 - cr) * ring, cg += (255 - cg) * ring, cb += (20 - cb) * ring;
            // The three strokes of the Z are joined by the largest cover, not the sum, so the
            // corners where they meet stay within 0..1.
            double z = std::max({cover(seg_dist(px, py, 19, 19, 45, 19), 3.5), cover(seg_dist(px, py, 45, 19, 19, 45), 3.5),
                                 cover(seg_dist(px, py, 19, 45, 45, 45), 3.5)});
            // Blended after the ring, so that the Z lies on top of it.
            cr += (255 - cr) * z, cg += (240 - cg) * z, cb += (40 - cb) * z;
            Uint8* p = row + x * 4;
            // RGBA32 names the order of the bytes in memory, so writing them one by one is right
            // on either endianness.
            p[0] = static_cast<Uint8>(cr);
            p[1] = static_cast<Uint8>(cg);
            p[2] = static_cast<Uint8>(cb);
            p[3] = static_cast<Uint8>(255 * plate);
        }
    }
    return s;
}

}  // namespace

SDL_Renderer* open_renderer(SDL_Window* window) {
    constexpr Uint32 first = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    constexpr Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    // Without a GPU the software renderer's pixels go straight to the X server; SDL would otherwise show
    // them through a GL renderer of its own, drawn by the CPU too. Other window systems (Wayland) take
    // them only through that GL. A player's SDL_FRAMEBUFFER_ACCELERATION still decides.
    auto no_gpu = [] {
        const char* video = SDL_GetCurrentVideoDriver();
        if (video && std::string_view(video) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    };
    // The devices are read before any renderer exists, because making an accelerated one may
    // already load GL.
    Gpu_Devices devices = gpu_devices(list_devices());
    if (devices == Gpu_Devices::none) no_gpu();
    SDL_Renderer* r = nullptr;
    switch (plan_renderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr, devices)) {
        case Renderer_Plan::as_named: r = SDL_CreateRenderer(window, -1, first); break;
        case Renderer_Plan::software: r = SDL_CreateRenderer(window, -1, software); break;
        case Renderer_Plan::ask_gl:
            r = SDL_CreateRenderer(window, -1, first);
            // The GL renderer has to be destroyed before the software one is made for the same
            // window. With "llvmpipe" as its name, for example, it is swapped.
            if (r && gl_without_a_gpu(r)) {
                SDL_DestroyRenderer(r);
                no_gpu();
                r = SDL_CreateRenderer(window, -1, software);
            }
            break;
    }
    // Whatever the plan was, a failure tries the accelerated renderer and then the software one;
    // null comes back only when both fail.
    if (!r) r = SDL_CreateRenderer(window, -1, first);
    if (!r) r = SDL_CreateRenderer(window, -1, software);
    return r;
}

// A null sound device is replaced by a mute one, so sound_ always points to something.
Sdl_Backend::Sdl_Backend(std::unique_ptr<Sound_Device> sound)
    : sound_(sound ? std::move(sound) : std::make_unique<Mute_Sound_Device>()) {
    if (!open_window()) {
        // The renderer goes before its window. Both pointers return to null because present() and
        // set_fullscreen() tell by them that there is no window.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        fallback_ = std::make_unique<Software_Renderer>(screen_width, screen_height);
    }
    // Made last, since it draws with whichever renderer was settled on above.
    canvas_ = std::make_unique<Sdl_Canvas>(fallback_ ? fallback_->get() : renderer_, screen_width, screen_height,
                                           find_font_dir());
    // An error from opening the window is kept, being the earlier cause.
    if (error_.empty() && !canvas_->ok()) error_ = "cannot draw: " + canvas_->error();
}

bool Sdl_Backend::open_window() {
    // Touch arrives as mouse events from SDL; the mouse should not also pose as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    video_ = true;
    std::signal(SIGINT, on_end_signal);
    std::signal(SIGTERM, on_end_signal);

    // Start at the full size, or smaller to fit the desktop, keeping the screen's shape.
    int w = screen_width, h = screen_height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double fit = std::min({1.0, usable.w * 0.95 / screen_width, usable.h * 0.9 / screen_height});
        w = std::max(160, static_cast<int>(screen_width * fit));
        h = std::max(107, static_cast<int>(screen_height * fit));
    }
    window_ = SDL_CreateWindow("Zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    renderer_ = open_renderer(window_);
    if (!renderer_) {
        error_ = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return false;
    }
    // Before the canvas picks its own target: the logical size belongs to the window.
    SDL_RenderSetLogicalSize(renderer_, screen_width, screen_height);
    if (SDL_Surface* icon = make_icon()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    SDL_ShowWindow(window_);
    SDL_StartTextInput();
    return true;
}

// The order matters: the canvas's textures belong to a renderer, the renderer to its window, and
// all of them need SDL's video, which is shut down last and only if it was started.
Sdl_Backend::~Sdl_Backend() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    fallback_.reset();
    if (video_) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Without a window the wish is simply remembered. With one, the flag changes only when SDL has
// made the switch, so it keeps telling the window's real state.
void Sdl_Backend::set_fullscreen(bool on) {
    if (!window_) {
        fullscreen_ = on;
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

double Sdl_Backend::finger_reach() const {
    float sx = 1, sy = 1;
    if (renderer_) SDL_RenderGetScale(renderer_, &sx, &sy);
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const double pixels_per_point = ww > 0 && ow > 0 ? static_cast<double>(ow) / ww : 1.0;
    float dpi = 0;
    if (!window_ || SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
        dpi = static_cast<float>(96 * pixels_per_point);
    return 22.0 / 96.0 * dpi / (sx > 0 ? sx : 1.0f);
}

void Sdl_Backend::pointer_at(int x, int y, std::vector<Event>& out) {
    // With a logical size set, SDL has already turned window pixels into screen pixels; the bars of
    // the letterbox give positions off the screen, which are pulled back onto its edge.
    double lx = std::clamp(x, 0, screen_width - 1);
    // Examples on a screen of 960 by 640: x = -12 becomes 0 and y = 700 becomes 639. A position
    // that is unchanged after this sends no move event.
    double ly = std::clamp(y, 0, screen_height - 1);
    if (lx == pointer_x_ && ly == pointer_y_) return;
    pointer_x_ = lx;
    pointer_y_ = ly;
    out.emplace_back(std::in_place_type<Ev_Pointer_Move>, Ev_Pointer_Move{lx, ly});
}

void Sdl_Backend::translate(const SDL_Event& e, std::vector<Event>& out) {
    switch (e.type) {
        // The last window's close (its button, Alt+F4): the game asks before it ends.
        case SDL_QUIT: out.emplace_back(std::in_place_type<Ev_Quit>, Ev_Quit{}); break;
        case SDL_MOUSEMOTION: pointer_at(e.motion.x, e.motion.y, out); break;
        case SDL_MOUSEBUTTONDOWN:
            // A touch screen can deliver one tap twice (as the window system's pointer and as SDL's
            // own from the finger): a press while pressed, or a release while released, is the echo.
            if (e.button.button != SDL_BUTTON_LEFT || pointer_down_) break;
            pointer_at(e.button.x, e.button.y, out);
            pointer_down_ = true;
            // SDL's own pointer from a finger, or the window system's echo of a finger that is down.
            {
                const bool finger = e.button.which == SDL_TOUCH_MOUSEID || fingers_ > 0;
                out.emplace_back(std::in_place_type<Ev_Pointer_Down>,
                                 Ev_Pointer_Down{pointer_x_, pointer_y_, finger, finger ? finger_reach() : 0.0});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !pointer_down_) break;
            pointer_at(e.button.x, e.button.y, out);
            pointer_down_ = false;
            out.emplace_back(std::in_place_type<Ev_Pointer_Up>, Ev_Pointer_Up{pointer_x_, pointer_y_});
            break;
        case SDL_MOUSEWHEEL: {
            int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (dy != 0) out.emplace_back(std::in_place_type<Ev_Wheel>, Ev_Wheel{dy});
            break;
        }
        // Already seen as mouse events; only counted, so a press can say it was a finger's.
        case SDL_FINGERDOWN: ++fingers_; break;
        case SDL_FINGERUP: fingers_ = std::max(0, fingers_ - 1); break;
        case SDL_FINGERMOTION: break;
        case SDL_KEYDOWN:
            if (is_fullscreen_toggle(e.key.keysym)) {
                if (!e.key.repeat) {
                    set_fullscreen(!fullscreen_);
                    picture_lost_ = true;
                    out.emplace_back(std::in_place_type<Ev_Toggle_Fullscreen>, Ev_Toggle_Fullscreen{});
                }
                break;
            }
            out.emplace_back(std::in_place_type<Ev_Key_Down>, Ev_Key_Down{key_of(e.key.keysym.sym), (e.key.keysym.mod & KMOD_SHIFT) != 0,
                                      (e.key.keysym.mod & KMOD_ALT) != 0, e.key.repeat != 0});
            break;
        case SDL_KEYUP:
            if (is_fullscreen_toggle(e.key.keysym)) break;
            out.emplace_back(std::in_place_type<Ev_Key_Up>, Ev_Key_Up{key_of(e.key.keysym.sym)});
            break;
        case SDL_TEXTINPUT: out.emplace_back(std::in_place_type<Ev_Text>, Ev_Text{e.text.text}); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: picture_lost_ = true; break;
                default: break;
            }
            // A release outside a window that lost the focus never arrives; let go now instead.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointer_down_) {
                pointer_down_ = false;
                out.emplace_back(std::in_place_type<Ev_Pointer_Up>, Ev_Pointer_Up{pointer_x_, pointer_y_});
            }
            break;
        default: break;
    }
}

std::vector<Event> Sdl_Backend::poll_events() {
    std::vector<Event> out;
    if (!video_) return out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
    if (signalled.exchange(false)) out.emplace_back(std::in_place_type<Ev_Quit>, Ev_Quit{true});
    canvas_->reselect_target();
    return out;
}

void Sdl_Backend::present(const Image& overlay) {
    // The renderer in memory has no window to show its frames on.
    if (!window_ || !renderer_) return;
    canvas_->show_on_window(overlay);
    SDL_RenderPresent(renderer_);
    // Cleared only after showing, so a frame skipped by the caller leaves the loss on record.
    picture_lost_ = false;
}

void Sdl_Backend::wait_frame() {
    using namespace std::chrono;
    // At 30 frames a second this is 33,333,333 nanoseconds.
    constexpr auto frame = nanoseconds(1'000'000'000 / frames_per_second);
    auto now = steady_clock::now();
    // The first call has no earlier deadline, so it starts from now and waits one whole frame.
    if (next_frame_ == steady_clock::time_point{}) next_frame_ = now;
    // Counted from the last deadline rather than from now, so small delays do not add up: a frame
    // that ends 10 ms late makes the next wait about 10 ms shorter.
    next_frame_ += frame;
    // Far behind (a long load, a dragged window): start counting afresh rather than race to catch up.
    if (now > next_frame_ + 3 * frame) {
        // Reached when more than three frames, about 100 ms, past the new deadline; this call then
        // does not wait at all.
        next_frame_ = now;
        return;
    }
    // Cut down to whole milliseconds for SDL_Delay. With 20.7 ms left it waits 20, and sleep_until
    // takes up the rest, returning at once if the time has already passed.
    auto left = duration_cast<milliseconds>(next_frame_ - now).count();
    if (left > 0) SDL_Delay(static_cast<Uint32>(left));
    std::this_thread::sleep_until(next_frame_);
}

}  // namespace zv
